// The patrol's writes into the log store.
#include "dll/engine/patrol_store.h"

#include <cstdio>
#include <set>

#include "dll/engine/patrol_plan.h"
#include "helpers/file_ops.h"
#include "mok/mok_language.h"
#include "platform/dosfs/file.h"
#include "store/header_lines.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Turns the lines a patrol has collected into CR LF text and writes it below the log folder or the
// download folder. Appends end in AppendBytes or AppendInForum, while files written whole go
// through a TReplaceFile that has to open, take the bytes and commit, in that order. The room
// appends for titles and bodies first call ForumFolderReady, which fills the forumFolders_ cache;
// AppendInForum then writes through the cached folder and drops the entry when a write fails.
// Having nothing to append counts as success.
constexpr const char* kSupplementExtension = ".ﾎｿｸ";

// The last line gets its CR LF too, so the next append to the same file starts on a fresh line.
// {"a", "bc"} reserves and fills 3 + 4 = 7 bytes.
std::string Joined(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// The name before its extension, and the extension with its dot.
std::pair<std::string, std::string> StemAndExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A name whose only dot comes first, like ".cfg", is all stem, so the stem is not empty for a
  // non-empty name. "a.tar.gz" splits at its last dot into "a.tar" and ".gz".
  if (dot == std::string::npos || dot == 0) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

std::vector<std::vector<std::string>> SplitMessages(const std::vector<std::string>& lines, std::string_view area) {
  const THeaderRule rule = HeaderRuleOf(area);
  std::vector<std::vector<std::string>> messages;
  for (const std::string& line : lines) {
    // A header opens an empty message and then falls through to the push below, so it becomes the
    // first line of its own message. Skipping lines while there is no message keeps back() from
    // running on an empty vector.
    if (IsHeaderLine(rule, line)) {
      messages.emplace_back();
    } else if (messages.empty()) {
      continue;
    }
    messages.back().push_back(line);
  }
  return messages;
}

int EntryNumber(std::string_view line) {
  if (line.size() <= 30) return 0;
  // The digits must run to the end of the width: "  12" passes at width 4, "12  " does not. Four
  // blanks send the search on to six, so "     7" is read there. The length test above guarantees
  // that both widths lie inside the line.
  for (std::size_t width : {std::size_t{4}, std::size_t{6}}) {
    const std::string_view head = line.substr(0, width);
    const std::size_t start = head.find_first_not_of(' ');
    if (start == std::string_view::npos) continue;
    bool digits = true;
    for (char c : head.substr(start)) digits = digits && c >= '0' && c <= '9';
    if (!digits) continue;
    const long n = LeadingDecimal(head);
    if (n > 0) return static_cast<int>(n);
  }
  return 0;
}

// logPath_ is declared before downloadPath_ and so is initialized first; the default download
// folder depends on that order. It must use the member, as the parameter has already been moved
// from.
TPatrolStore::TPatrolStore(std::string logPath, std::string downloadPath)
    : logPath_(std::move(logPath)),
      downloadPath_(downloadPath.empty() ? dosfs::Join(logPath_, "download") : std::move(downloadPath)) {}

bool TPatrolStore::AppendLines(const std::string& dosPath, const std::vector<std::string>& lines) {
  // Returns before the path is touched, so an empty list creates no file.
  if (lines.empty()) return true;
  return AppendBytes(dosPath, Joined(lines));
}

bool TPatrolStore::AppendBytes(const std::string& dosPath, const std::string& bytes) {
  const dosfs::Resolved r = dosfs::Resolve(dosPath);
  return r.error == dosfs::Error::None && dosfs::AppendWhole(r.host, bytes);
}

bool TPatrolStore::EnsureForumFolder(const std::string& code) {
  // The code is checked before it is used as a folder name.
  return logstore::IsValidForumCode(code) && MakeSubdirectory(code, logPath_);
}

bool TPatrolStore::ForumFolderReady(const std::string& code) {
  if (forumFolders_.count(code) != 0) return true;
  if (!EnsureForumFolder(code)) return false;
  const dosfs::Resolved folder = dosfs::Resolve(logstore::ForumFolder(logPath_, code));
  if (folder.error != dosfs::Error::None) return false;
  // Stored only after the folder was both made and resolved, so a code found in the map has a
  // usable host path.
  forumFolders_[code] = folder.host;
  return true;
}

bool TPatrolStore::AppendInForum(const std::string& code, const std::string& dosPath, const std::string& bytes) {
  // AppendTitles, AppendBodies and AppendReading call ForumFolderReady first, so the cached branch
  // is their usual way in. A path without '/' works too, since npos + 1 is 0 and the whole text is
  // taken as the name.
  if (const auto known = forumFolders_.find(code); known != forumFolders_.end()) {
    // The store's paths join with '/', so the file's name follows the last one.
    const std::filesystem::path host = dosfs::ResolveIn(known->second, dosPath.substr(dosPath.rfind('/') + 1));
    if (!host.empty() && dosfs::AppendWhole(host, bytes)) return true;
  } else if (AppendBytes(dosPath, bytes)) {
    return true;
  }
  // The folder may have gone since it was seen: it is made again and the append tried once more.
  forumFolders_.erase(code);
  // The retry resolves the full path afresh instead of using the cached folder. It relies on a
  // failed append leaving nothing behind, otherwise the lines would be stored twice. The erased
  // entry is filled again by the next ForumFolderReady.
  return EnsureForumFolder(code) && AppendBytes(dosPath, bytes);
}

bool TPatrolStore::AppendForumPage(const std::string& code, const std::vector<std::string>& lines) {
  if (!logstore::IsValidForumCode(code)) return false;
  // This first line keeps the page from being empty, so the visit is recorded even when `lines`
  // holds nothing.
  std::vector<std::string> page = {"GO " + code};
  page.insert(page.end(), lines.begin(), lines.end());
  return AppendLines(logstore::MenuPath(logPath_, code), page);
}

bool TPatrolStore::AppendTitles(const std::string& code, int room, const std::vector<std::string>& lines) {
  std::string entries;
  for (const std::string& line : lines) {
    if (EntryNumber(line) > 0) {
      entries += line;
      entries += "\r\n";
    }
  }
  // With no entry lines the folder is not made, and neither code nor room is checked.
  if (entries.empty()) return true;
  return ForumFolderReady(code) && logstore::IsValidRoom(room) &&
         AppendInForum(code, logstore::RoomFilePath(logPath_, code, 'R', room), entries);
}

bool TPatrolStore::AppendBodies(const std::string& code, int room, const std::vector<std::vector<std::string>>& messages) {
  // The messages' lines joined at once, without a copy of every line first.
  std::size_t size = 0;
  for (const auto& m : messages)
    for (const std::string& line : m) size += line.size() + 2;
  // Each line counts at least 2 bytes for its CR LF, so a size of 0 means there are no lines at
  // all, not merely blank ones.
  if (size == 0) return true;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& m : messages) {
    for (const std::string& line : m) {
      bytes += line;
      bytes += "\r\n";
    }
  }
  return ForumFolderReady(code) && logstore::IsValidRoom(room) &&
         AppendInForum(code, logstore::RoomFilePath(logPath_, code, 'M', room), bytes);
}

bool TPatrolStore::AppendReading(const std::string& code, int room, const std::vector<std::string>& lines,
                                 std::string_view area, int& messages) {
  messages = 0;
  const THeaderRule rule = HeaderRuleOf(area);
  // lines.size() stands for "no header seen yet". For a notice, a 10-byte header and "abc", first
  // becomes 1 and size 12 + 5 = 17, leaving the notice out. `messages` is counted before the
  // write, so it is set even when the append fails.
  std::size_t first = lines.size();
  std::size_t size = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsHeaderLine(rule, lines[i])) {
      ++messages;
      if (first == lines.size()) first = i;
    }
    if (first != lines.size()) size += lines[i].size() + 2;
  }
  if (size == 0) return true;
  std::string bytes;
  bytes.reserve(size);
  for (std::size_t i = first; i < lines.size(); ++i) {
    bytes += lines[i];
    bytes += "\r\n";
  }
  return ForumFolderReady(code) && logstore::IsValidRoom(room) &&
         AppendInForum(code, logstore::RoomFilePath(logPath_, code, 'M', room), bytes);
}

bool TPatrolStore::AppendLibraryList(const std::string& code, const std::vector<std::string>& lines) {
  if (!logstore::IsValidForumCode(code)) return false;
  std::vector<std::string> page = {"LIB"};
  page.insert(page.end(), lines.begin(), lines.end());
  return AppendLines(logstore::LibMenuPath(logPath_, code), page);
}

bool TPatrolStore::AppendLibraryFiles(const std::string& code, int library, const std::vector<std::string>& lines,
                                      std::vector<std::string>& added) {
  added.clear();
  if (!EnsureForumFolder(code) || library < 1 || library > 99) return false;
  const std::string path = logstore::RoomFilePath(logPath_, code, 'L', library);
  std::vector<std::string> known;
  ReadTextLines(path, known);
  // Whole lines are compared, not entry numbers: an entry whose text has changed is appended again
  // under the same number. `added` is filled before the append, so it counts as stored only when
  // the result is true.
  const std::set<std::string> have(known.begin(), known.end());
  for (const std::string& line : lines)
    if (EntryNumber(line) > 0 && have.count(line) == 0) added.push_back(line);
  return AppendLines(path, added);
}

bool TPatrolStore::AppendMail(const std::vector<std::vector<std::string>>& messages) {
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.insert(lines.end(), m.begin(), m.end());
  return AppendLines(dosfs::Join(logPath_, "mail"), lines);
}

bool TPatrolStore::ReplaceLines(const std::string& dosPath, const std::vector<std::string>& lines) {
  dosfs::TReplaceFile out(dosPath, false);
  // Commit is reached only after a complete write.
  return out.IsOpen() && out.File().Write(Joined(lines)) && out.Commit();
}

bool TPatrolStore::WriteLogout(int memberId, const std::string& line) {
  // Any member id other than 2 goes to logout1.log.
  dosfs::TReplaceFile out(dosfs::Join(logPath_, memberId == 2 ? "logout2.log" : "logout1.log"), true);
  return out.IsOpen() && out.File().Write(line + "\n") && out.Commit();
}

TPatrolStore::TSave TPatrolStore::SaveDownload(const std::string& name, const std::string& bytes,
                                               std::string& savedAs) {
  if (!mok::IsPlainFileName(name) || name.size() > 64) return TSave::BadName;
  dosfs::MakeDir(downloadPath_);
  const auto [stem, extension] = StemAndExtension(name);
  savedAs = name;
  // With "a.lzh" taken, the loop tries "a_1.lzh", "a_2.lzh" and so on up to "a_999.lzh", and gives
  // up when that exists too. On Failed, `savedAs` still holds the last name tried, so it means
  // something only with Saved.
  for (int n = 1; dosfs::Exists(dosfs::Join(downloadPath_, savedAs)); ++n) {
    if (n > 999) return TSave::Failed;
    savedAs = stem + "_" + std::to_string(n) + extension;
  }
  dosfs::TReplaceFile out(dosfs::Join(downloadPath_, savedAs), false);
  if (!out.IsOpen() || !out.File().Write(bytes) || !out.Commit()) return TSave::Failed;
  return TSave::Saved;
}

bool TPatrolStore::SaveSupplement(const std::string& code, int library, int fileNumber, const std::string& fileName,
                                  const std::vector<std::string>& page) {
  if (!EnsureForumFolder(code) || library < 1 || library > 99 || fileNumber < 1) return false;
  // A name that is not a plain file name skips the first copy without counting as a failure. If
  // that copy is tried and fails, the library's copy is still written, but the result is false.
  bool ok = !mok::IsPlainFileName(fileName) || SaveFolderSupplement(code, library, fileName, page);
  std::vector<std::string> lines = {code, "LIB " + std::to_string(library)};
  lines.insert(lines.end(), page.begin(), page.end());
  char libFolder[16];
  std::snprintf(libFolder, sizeof libFolder, "LIB%02d", library);
  const std::string forumFolder = logstore::ForumFolder(logPath_, code);
  // The call stands left of `&& ok` so that the folder is made even when the first copy failed.
  ok = MakeSubdirectory(libFolder, forumFolder) && ok;
  dosfs::TReplaceFile out(dosfs::Join(dosfs::Join(forumFolder, libFolder), std::to_string(fileNumber) + kSupplementExtension),
                          false);
  return out.IsOpen() && out.File().Write(Joined(lines)) && out.Commit() && ok;
}

bool TPatrolStore::SaveFolderSupplement(const std::string& code, int library, const std::string& fileName,
                                        const std::vector<std::string>& page) {
  // Checked again here because TopicBlock calls this method directly, without going through
  // SaveSupplement.
  if (library < 1 || library > 99 || !mok::IsPlainFileName(fileName)) return false;
  std::vector<std::string> lines = {code, "LIB " + std::to_string(library)};
  lines.insert(lines.end(), page.begin(), page.end());
  const std::string stem = StemAndExtension(fileName).first;
  // The choice is made at the time of saving: a description saved before its file arrives goes to
  // hosoku, and nothing here moves it later.
  const bool downloaded = dosfs::Exists(dosfs::Join(downloadPath_, fileName));
  const std::string folder = downloaded ? downloadPath_ : dosfs::Join(logPath_, "hosoku");
  dosfs::MakeDir(folder);
  dosfs::TReplaceFile out(dosfs::Join(folder, stem + kSupplementExtension), false);
  return out.IsOpen() && out.File().Write(Joined(lines)) && out.Commit();
}

}  // namespace engine
