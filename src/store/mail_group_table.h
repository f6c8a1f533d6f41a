// The mail group table of the settings as the group files stand behind it: the file a new group
// gets, registering and renaming a group, and removing one with the later groups moved up and their
// files renumbered, never over a file another group uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TInitial;

namespace mailgroup {

// Entries in use: those before the first entry with an empty path.
int GroupCount(const TInitial& settings);
// <logpath>/mailid<n>.def.
std::string NumberedGroupPath(std::string_view logPath, int n);
// The file a new group gets: mailid<n>.def in `logpath` with the smallest n (1-30) whose file does
// not exist and that no entry of the table names; nullopt when there is none.
std::optional<std::string> NewGroupPath(const TInitial& settings);
// Registers a group named `name` (cut to 39 bytes at a character boundary) at the first free entry;
// its index, or nullopt when the 30 entries are taken or no file name is free. The settings are not
// saved here.
std::optional<int> AddGroup(TInitial& settings, std::string_view name);
// Whether two paths name one file (after the store's case-insensitive lookup).
bool SameFile(std::string_view a, std::string_view b);

// Moves a group's file out of the way of its deletion: deleted.def in `logPath` is replaced by it. A
// missing file (a group never saved) is nothing to move (true); false when it is there but could not
// be moved, and then it stays where it is.
bool RetireGroupFile(std::string_view logPath, std::string_view groupFile);

// Closes the gap left by the deleted entry `index`: each later entry moves up one; its file is
// renamed to mailid<i+1>.def of its new entry i when that name is free (no file, no other entry's),
// else the entry keeps its file; an entry takes the new name only once the rename worked. The last
// entry in use is cleared. The settings are not saved here.
void CloseGroupGap(TInitial& settings, int index);

}  // namespace mailgroup
