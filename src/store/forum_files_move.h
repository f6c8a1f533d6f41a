// Moving a forum's files in the log store from one code to another: the menu and library files are
// renamed, every room file is copied and checked before any source goes. Used by the forum-table
// rebuild (a code the service changed) and by the forum rename.
#pragma once

#include <string>
#include <string_view>

namespace logstore {

enum class TForumMoveStatus {
  Moved,         // everything is under the new code; the old files are gone
  NoSource,      // <root>/<from>.frm does not exist: nothing to move
  TargetExists,  // the new .frm, .lib or a room file of the new name exists: nothing changed
  FolderFailed,  // the new folder cannot be made: nothing changed
  CopyFailed,    // a room file could not be copied completely: the copies made are removed
  RenameFailed,  // the .frm or .lib could not be renamed: the copies made are removed
};

struct TForumMoveResult {
  TForumMoveStatus status = TForumMoveStatus::Moved;
  std::string path;  // the file or folder that stopped the move ("" when Moved)
};

// Moves <root>/<from>.frm and <root>/<from>.lib to the names of `to`, and every file
// <root>/<from>/<from>.* to <root>/<to>/<to> followed by the rest of its name after the code
// (backups such as "<from>.M05.BAK" included), with their stamps. Sources are removed only once
// every copy is complete and has its source's size; then the old folder is removed when it is
// empty (a folder holding sub-folders or other files stays). Both codes must be valid forum codes.
TForumMoveResult MoveForumFiles(std::string_view root, std::string_view from, std::string_view to);

}  // namespace logstore
