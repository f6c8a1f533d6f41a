// Read marks into the title file, as whole-file rewrites.
#include "browser/title_file_marks.h"

#include "browser/title_file_reader.h"
#include "platform/dosfs/file.h"

namespace {

// The lines of a title file, or false when it cannot be opened.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines) {
  dosfs::TFile file = dosfs::TFile::Open(path, "rb");
  if (!file) return false;
  TTitleFileReader reader(file);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return true;
}

bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
  dosfs::TReplaceFile out(path, false);
  if (!out.IsOpen()) return false;
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return out.File().Write(text) && out.Commit();
}

// Sets the star once: "1234" becomes "*1234" and "*1234" stays, since a second star would stop the
// builder from parsing the offset.
void Mark(std::string& offsetLine) {
  if (offsetLine.empty() || offsetLine[0] != '*') offsetLine = "*" + offsetLine;
}

constexpr std::size_t kMarkSize = 2;

}  // namespace

TTitleStatus WriteReadMarks(std::string_view area, const std::string& titlePath, const TMessageIndex& index) {
  // Other areas return Ok with the file untouched.
  if (area != "PATIO" && area != "MES" && area != "INE" && area != "MAIL") return TTitleStatus::Ok;
  std::vector<std::string> lines;
  if (!ReadAllLines(titlePath, lines)) return TTitleStatus::TitleFailed;
  // Index and file must hold the same records in the same order. Record k has its offset line at k
  // * 3 + 2, so record 1 uses lines[5]; the test leaves out a cut-off last record.
  for (std::size_t k = 0; k * 3 + 2 < lines.size() && k < index.readFlags.size(); ++k) {
    if (index.readFlags[k]) Mark(lines[k * 3 + 2]);
  }
  return WriteAllLines(titlePath, lines) ? TTitleStatus::Ok : TTitleStatus::TitleFailed;
}

TTitleStatus MarkTitleFileByList(const std::string& titlePath, const std::vector<std::string>& listLines,
                                 bool newestFirst) {
  std::vector<std::string> lines;
  if (!ReadAllLines(titlePath, lines)) return TTitleStatus::TitleFailed;
  const std::size_t records = lines.size() / 3;
  std::size_t next = 0;  // first record not yet matched
  auto take = [&](const std::string& listLine) {
    if (listLine.size() < kMarkSize) return;
    std::string_view mark = std::string_view(listLine).substr(0, kMarkSize);
    std::string_view text = std::string_view(listLine).substr(kMarkSize);
    for (std::size_t k = next; k < records; ++k) {
      if (lines[k * 3] != text) continue;
      if (mark == "★" || mark == "・") Mark(lines[k * 3 + 2]);
      // Moving on past each match pairs equal headers in turn: with the same text at records 3 and
      // 7, the first list line takes 3 and the next one 7. A list line without a match leaves the
      // position as it was.
      next = k + 1;
      return;
    }
  };
  // The matching only moves forward through the file, so a newest-first list is walked from its
  // end.
  if (newestFirst) {
    for (auto it = listLines.rbegin(); it != listLines.rend(); ++it) take(*it);
  } else {
    for (const std::string& line : listLines) take(line);
  }
  return WriteAllLines(titlePath, lines) ? TTitleStatus::Ok : TTitleStatus::TitleFailed;
}
