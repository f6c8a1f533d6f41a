// Link records of the reader and the links of the answer blocks.
#include "browser/link_file.h"

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "store/log_store.h"

namespace {
// Writes, reads and retires the link file. LinkRecordText makes the text that AppendLinkRecord
// adds to the file; ReadLinkFile returns all its lines, the empty ones between records included,
// and must run before RetireLinkFile renames the file away.
std::string BackupPath(std::string_view logpath) { return dosfs::Join(logpath, "link.bak"); }
}  // namespace

std::string LinkRecordText(std::string_view forumCode, const TRoomPath& path, std::string_view kind,
                           std::string_view number) {
  std::vector<int> numbers;
  for (short level : path) numbers.push_back(level);
  while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
  std::string text = "{\\" + std::string(forumCode);
  int room = path[0];
  // A second level means a topic room: {5, 2, 7, 0, 0} gives "TPC 5,2" and room 7, while {3, 0, 0,
  // 0, 0} has no TPC part and room 3.
  if (path[1] != 0 && !numbers.empty()) {
    text += "\\TPC ";
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(numbers[i]);
    }
    room = numbers.back();
  }
  text += "\\" + std::string(kind) + " " + std::to_string(room);
  text += "\\" + std::string(number) + "}";
  return text;
}

bool AppendLinkRecord(std::string_view logpath, std::string_view record) {
  dosfs::TFile out = dosfs::TFile::Open(logstore::LinkFilePath(logpath), "at");
  if (!out) return false;
  out.Write(record);
  out.Write("\n\n");
  // A failed close also makes the result false.
  return out.Close();
}

std::optional<std::vector<std::string>> ReadLinkFile(std::string_view logpath) {
  dosfs::TFile in = dosfs::TFile::Open(logstore::LinkFilePath(logpath), "rt");
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(in, line)) lines.push_back(line);
  return lines;
}

void RetireLinkFile(std::string_view logpath) {
  const std::string backup = BackupPath(logpath);
  // Removed first so that the name is free for the rename.
  dosfs::Remove(backup);
  dosfs::Rename(logstore::LinkFilePath(logpath), backup);
}
