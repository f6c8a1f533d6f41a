// A forum's files moved to another code: copy and check every room file, rename the menu files,
// and only then remove the sources.
#include "store/forum_files_move.h"

#include <optional>
#include <utility>
#include <vector>

#include "helpers/file_ops.h"
#include "platform/dosfs/dosfs.h"
#include "store/log_store.h"

namespace logstore {

TForumMoveResult MoveForumFiles(std::string_view root, std::string_view from, std::string_view to) {
  const std::string code(from);
  const std::string word(to);
  const std::string oldFolder = ForumFolder(root, code);
  const std::string newFolder = ForumFolder(root, word);
  const std::string oldFrm = MenuPath(root, code);
  const std::string newFrm = MenuPath(root, word);
  const std::string oldLib = LibMenuPath(root, code);
  const std::string newLib = LibMenuPath(root, word);
  if (!dosfs::Exists(oldFrm)) return {TForumMoveStatus::NoSource, oldFrm};
  // Never overwrite a forum that is already there.
  if (dosfs::Exists(newFrm)) return {TForumMoveStatus::TargetExists, newFrm};
  if (dosfs::Exists(newLib)) return {TForumMoveStatus::TargetExists, newLib};
  std::vector<std::pair<std::string, std::string>> files;
  // Every "<code>.*" file, backups such as "<code>.M05.BAK" included.
  for (const dosfs::DirEntry& e : dosfs::List(oldFolder, "*")) {
    if (e.isDirectory || e.name.size() <= code.size() || e.name[code.size()] != '.' ||
        !dosfs::MatchWildcard(code, e.name.substr(0, code.size())))
      continue;
    const std::string target = dosfs::Join(newFolder, word + e.name.substr(code.size()));
    if (dosfs::Exists(target)) return {TForumMoveStatus::TargetExists, target};
    files.emplace_back(dosfs::Join(oldFolder, e.name), target);
  }
  if (!MakeSubdirectory(word, root)) return {TForumMoveStatus::FolderFailed, newFolder};

  // Copy every room file and check each copy before anything of the old forum goes.
  std::vector<std::string> made;
  auto undo = [&] {
    for (const std::string& m : made) dosfs::Remove(m);
    dosfs::RemoveDir(newFolder);  // only when it is empty again
  };
  for (const auto& [source, target] : files) {
    if (!CopyFileTo(source, target) || dosfs::FileSize(source) != dosfs::FileSize(target)) {
      if (dosfs::Exists(target)) made.push_back(target);
      undo();
      return {TForumMoveStatus::CopyFailed, source};
    }
    made.push_back(target);
    if (std::optional<dosfs::DosDateTime> stamp = dosfs::GetDateTime(source)) dosfs::SetDateTime(target, *stamp);
  }
  const bool hasLib = dosfs::Exists(oldLib);
  if (hasLib && dosfs::Rename(oldLib, newLib) != dosfs::Error::None) {
    undo();
    return {TForumMoveStatus::RenameFailed, oldLib};
  }
  if (dosfs::Rename(oldFrm, newFrm) != dosfs::Error::None) {
    if (hasLib) dosfs::Rename(newLib, oldLib);
    undo();
    return {TForumMoveStatus::RenameFailed, oldFrm};
  }
  for (const auto& [source, target] : files) dosfs::Remove(source);
  dosfs::RemoveDir(oldFolder);  // only when nothing else is left in it
  return {};
}

}  // namespace logstore
