// Renaming a forum at the member's request: its files in the log store and everything the settings
// keep under its code move to the new code, and nothing moves when any step would lose a file.
#pragma once

#include <string>
#include <string_view>

class TInitial;

namespace upkeep {

enum class TRenameStatus {
  Renamed,       // files and settings are under the new code
  BadCode,       // a code is not 1-8 letters, digits or '_'
  SameCode,      // the new code is the current one, perhaps in another case
  NoForum,       // the store has no menu file of the current code
  TargetExists,  // the new code's folder, menu, library or a room file exists
  FolderFailed,  // the new folder cannot be made
  CopyFailed,    // a room file could not be copied completely; nothing changed
  RenameFailed,  // the menu or library file could not be renamed; nothing changed
};

struct TRenameResult {
  TRenameStatus status = TRenameStatus::Renamed;
  std::string path;  // the file or folder concerned, for the message ("" when none)
};

// Renames forum `from` to `to` under `logpath`. The files move as MoveForumFiles moves them; the
// menu file's title line, whose last word the rebuild reads as the service's code, then names the
// new code (so the next rebuild keeps it); the forum's record, its read marks and its course entries
// take the new code and the access titles are rebuilt. The settings file is not saved here.
// `from` is matched without regard to ASCII case against the store and the forum table.
TRenameResult RenameForum(TInitial& ini, std::string_view from, std::string_view to);

// The read marks of the forum's body files ("FOLD.M01" -> "FNEW.M01") and its course entries take
// the new code. Shared with the rebuild's move of a forum whose service code changed.
void MoveForumReferences(TInitial& ini, std::string_view from, std::string_view to);

}  // namespace upkeep
