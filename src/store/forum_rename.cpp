// RenameForum: a forum's files and settings moved to a code the member chose.
#include "store/forum_rename.h"

#include <optional>
#include <vector>

#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/forum_files_move.h"
#include "store/forum_menu_marks.h"
#include "store/log_store.h"

namespace upkeep {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return cp932::ToUpperAscii(a) == cp932::ToUpperAscii(b);
}

// The code as the store spells its menu file ("abc" typed, "ABC.frm" on disk gives "ABC").
std::string StoreSpelling(std::string_view root, std::string_view code) {
  for (const dosfs::DirEntry& e : dosfs::List(root, std::string(code) + ".frm"))
    if (!e.isDirectory && e.name.size() == code.size() + 4) return e.name.substr(0, code.size());
  return std::string(code);
}

TRenameStatus FromMove(logstore::TForumMoveStatus status) {
  switch (status) {
    case logstore::TForumMoveStatus::Moved: return TRenameStatus::Renamed;
    case logstore::TForumMoveStatus::NoSource: return TRenameStatus::NoForum;
    case logstore::TForumMoveStatus::TargetExists: return TRenameStatus::TargetExists;
    case logstore::TForumMoveStatus::FolderFailed: return TRenameStatus::FolderFailed;
    case logstore::TForumMoveStatus::CopyFailed: return TRenameStatus::CopyFailed;
    case logstore::TForumMoveStatus::RenameFailed: return TRenameStatus::RenameFailed;
  }
  return TRenameStatus::RenameFailed;
}

// Rewrites the menu file so that its title line ends in the new code when it ended in the old one
// ("ＡＢＣフォーラム    FABC" -> "ＡＢＣフォーラム    FXYZ"); every other byte and the file's
// stamp stay. Otherwise the rebuild would take the old word for the service's code and move the
// forum back.
void RenameTitleLine(const std::string& menuPath, std::string_view from, std::string_view to) {
  std::string bytes;
  {
    dosfs::TFile in = dosfs::TFile::Open(menuPath, "rb");
    if (!in) return;
    char buffer[4096];
    for (std::size_t n; (n = in.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  }
  // Lines without their ends, each with the offset where it starts.
  std::vector<std::string_view> lines;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    starts.push_back(at);
    at = next;
  }
  const std::size_t title = logstore::ForumTitleLine(lines);
  if (title == std::string_view::npos) return;
  const std::string_view line = lines[title];
  const std::size_t blank = line.rfind(' ');
  if (blank == std::string_view::npos || !SameIgnoringCase(line.substr(blank + 1), from)) return;
  const std::size_t wordAt = starts[title] + blank + 1;
  const std::size_t wordLength = line.size() - blank - 1;
  bytes.replace(wordAt, wordLength, to);

  const std::optional<dosfs::DosDateTime> stamp = dosfs::GetDateTime(menuPath);
  dosfs::TReplaceFile out(menuPath, false);
  if (!out.IsOpen() || !out.File().Write(bytes) || !out.Commit()) return;
  if (stamp) dosfs::SetDateTime(menuPath, *stamp);
}

}  // namespace

void MoveForumReferences(TInitial& ini, std::string_view from, std::string_view to) {
  const std::string upperFrom = cp932::ToUpperAscii(from);
  const std::string upperTo = cp932::ToUpperAscii(to);
  for (TUnreadPosition& u : ini.unread) {
    if (u.fileName.empty()) break;
    if (u.fileName.size() == upperFrom.size() + 4 && std::string_view(u.fileName).starts_with(upperFrom + "."))
      u.fileName = upperTo + u.fileName.substr(upperFrom.size());
  }
  for (TAccessList::TCourse& course : ini.accessList.courses)
    for (std::string& c : course)
      if (c == from) c = std::string(to);
}

TRenameResult RenameForum(TInitial& ini, std::string_view typedFrom, std::string_view to) {
  if (!logstore::IsValidForumCode(typedFrom) || !logstore::IsValidForumCode(to)) return {TRenameStatus::BadCode, {}};
  if (SameIgnoringCase(typedFrom, to)) return {TRenameStatus::SameCode, {}};
  const std::string& root = ini.logpath;
  const std::string from = StoreSpelling(root, typedFrom);
  const std::string newFolder = logstore::ForumFolder(root, to);
  if (dosfs::Exists(logstore::MenuPath(root, from)) && dosfs::Exists(newFolder))
    return {TRenameStatus::TargetExists, newFolder};

  const logstore::TForumMoveResult moved = logstore::MoveForumFiles(root, from, to);
  if (moved.status != logstore::TForumMoveStatus::Moved) return {FromMove(moved.status), moved.path};
  RenameTitleLine(logstore::MenuPath(root, to), from, to);

  // The forum's record keeps every setting under the new code; its title ends in the code.
  std::string recorded = from;
  for (std::size_t i = 0; i < kForumCount && !ini.forums[i].code.empty(); ++i) {
    TForum& f = ini.forums[i];
    if (!SameIgnoringCase(f.code, from)) continue;
    recorded = f.code;
    const std::string_view tail = f.title.size() > kTitleHeadWidth ? std::string_view(f.title).substr(kTitleHeadWidth) : "";
    if (SameIgnoringCase(tail, recorded))
      f.title = settings::Limit(f.title.substr(0, kTitleHeadWidth) + std::string(to), kForumTitleMax);
    f.code = std::string(to);
    break;
  }
  MoveForumReferences(ini, recorded, to);
  ini.NewTitle();
  return {};
}

}  // namespace upkeep
