// Reading, rewriting and appending to the ID group files of the mail groups.
#include "store/mail_group_file.h"

#include <algorithm>

#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"
#include "helpers/file_ops.h"

namespace mailgroup {

namespace {

// The lines without their line ends (LF or CR LF); an unterminated last line counts. Lines are kept
// whole (not cut at 511 bytes), so a rewrite gives back every byte it read.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // A final line end adds no empty line: "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty
  // one, and an empty file gives none.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a line end, `end` is npos and substr takes the whole rest, so the unterminated last
    // line runs through the same steps before the break.
    std::string_view line = bytes.substr(0, end);
    // Takes off one CR at most; a further CR before it stays part of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

const char* Flag(bool on) { return on ? "TRUE" : "FALSE"; }

}  // namespace

std::optional<TGroupFile> ReadGroupFile(std::string_view path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  const std::vector<std::string> lines = SplitLines(*bytes);
  TGroupFile group;
  // The first line that is exactly the mark ends the signature; the same text further down is read
  // as a header line or an entry.
  const auto mark = std::find(lines.begin(), lines.end(), kSignatureEnd);
  group.signature.assign(lines.begin(), mark);
  if (mark == lines.end()) return group;
  std::size_t i = static_cast<std::size_t>(mark - lines.begin()) + 1;
  // Past the last line this returns an empty string and leaves `i` where it is, so a file cut
  // short inside the header fills the remaining fields with empty text and FALSE.
  auto next = [&]() -> std::string { return i < lines.size() ? lines[i++] : std::string(); };
  group.handle = next();
  group.insertPath = next();
  // The comparison is exact: "true" or "TRUE " reads as false.
  group.insertFile = next() == "TRUE";
  group.writeFrom = next() == "TRUE";
  group.appendSignature = next() == "TRUE";
  // The entries follow the five header lines: with the mark at index 2, `i` starts at 3 and stands
  // at 8 here.
  group.entries.assign(lines.begin() + static_cast<std::ptrdiff_t>(std::min(i, lines.size())), lines.end());
  return group;
}

bool WriteGroupFile(std::string_view path, const TGroupFile& group) {
  dosfs::TReplaceFile out(path, true);
  if (!out.IsOpen()) return false;
  dosfs::TFile& f = out.File();
  for (const std::string& line : group.signature) f.Write(line + "\n");
  f.Write(std::string(kSignatureEnd) + "\n");
  f.Write(group.handle + "\n");
  f.Write(group.insertPath + "\n");
  f.Write(std::string(Flag(group.insertFile)) + "\n");
  f.Write(std::string(Flag(group.writeFrom)) + "\n");
  f.Write(std::string(Flag(group.appendSignature)) + "\n");
  for (const std::string& entry : group.entries) f.Write(entry + "\n");
  // The single writes are not tested one by one; the file's failure state is asked once here, and
  // Commit is not reached when any of them failed.
  return !f.Failed() && out.Commit();
}

std::string EntryId(std::string_view entry) {
  // A line of exactly 21 bytes is a name field without an ID, so it returns an empty ID as well.
  if (entry.size() <= kIdColumn) return {};
  std::string_view id = entry.substr(kIdColumn);
  return std::string(id.substr(0, id.find(' ')));
}

std::string EntryName(std::string_view entry) {
  std::string_view name = cp932::SafeCut(entry, kIdColumn);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

std::string MakeEntry(std::string_view name, std::string_view id) {
  std::string entry(cp932::SafeCut(name, kNameMax));
  // A name has at most 20 bytes here, so at least one blank always stands before the ID. "Taro"
  // gets 17 blanks and its ID begins at byte 21, where EntryId looks for it.
  entry.resize(kIdColumn, ' ');
  entry += id;
  return entry;
}

bool IsInetId(std::string_view id) { return id.starts_with(kInetPrefix); }

bool IsAddressId(std::string_view id) {
  if (!IsInetId(id)) return IsValidMemberId(id);
  const std::string_view address = id.substr(kInetPrefix.size());
  if (address.empty() || address[0] == '*' || address[0] == '#') return false;
  // Bytes from 0x80 up are refused whether char is signed or not: as negative values they fail the
  // first test, as positive ones the second.
  return std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

TAppendStatus AppendEntries(std::string_view logPath, std::string_view groupFile, std::span<const std::string> entries) {
  const std::string swap = dosfs::Join(logPath, kSwapFile);
  const std::string deleted = dosfs::Join(logPath, kDeletedFile);
  {
    dosfs::TFile out = dosfs::TFile::Open(swap, "wb");
    if (!out.IsOpen()) return TAppendStatus::SwapFailed;
    const std::optional<std::string> old = ReadWholeFile(groupFile);
    if (!old) {
      // Closed before the removal, because some systems refuse to delete a file that is still
      // open.
      out.Close();
      dosfs::Remove(swap);
      return TAppendStatus::GroupOpenFailed;
    }
    // The group's own bytes unchanged; an entry never glues onto an unterminated last line.
    out.Write(*old);
    // An old file ending in "x" gets its missing line end first; an empty one needs none, or the
    // list would begin with a blank line.
    if (!old->empty() && old->back() != '\n') out.Write("\r\n");
    for (const std::string& entry : entries) out.Write(entry + "\r\n");
    // The results of the writes above are not looked at, so this test is what keeps an incomplete
    // swap file from taking the group's place. It has to stay ahead of the renames.
    if (!out.Close()) {
      dosfs::Remove(swap);
      return TAppendStatus::SwapFailed;
    }
  }
  // The result is ignored, since deleted.def need not exist. Only the content replaced last is
  // kept under that name.
  dosfs::Remove(deleted);
  if (dosfs::Rename(groupFile, deleted) != dosfs::Error::None) {
    dosfs::Remove(swap);
    return TAppendStatus::RenameFailed;
  }
  if (dosfs::Rename(swap, groupFile) != dosfs::Error::None) {
    // Between the two renames no file bears the group's name, so a failed second one puts the old
    // file back before the swap file is dropped.
    dosfs::Rename(deleted, groupFile);
    dosfs::Remove(swap);
    return TAppendStatus::RenameFailed;
  }
  return TAppendStatus::Appended;
}

TAppendStatus RegisterAddresses(std::string_view logPath, std::string_view groupFile,
                                std::span<const TAddress> addresses) {
  std::vector<std::string> entries;
  for (const TAddress& a : addresses) {
    // Every ID is tested before anything is written, so one bad ID among ten stops all ten. An
    // empty list passes and still sends the file through the swap, which replaces deleted.def.
    if (!IsAddressId(a.id)) return TAppendStatus::BadAddress;
    entries.push_back(MakeEntry(a.name, a.id));
  }
  return AppendEntries(logPath, groupFile, entries);
}

}  // namespace mailgroup
