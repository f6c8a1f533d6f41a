// The rules for the folder and program paths the set-up pages take: one trailing separator removed
// by characters, a length the settings can hold, and the folders made with their parents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TInitial;

namespace setup {

// `path` without one trailing '\' or '/'. A trail byte 0x5C of a two-byte character is no separator
// ("C:\表" keeps both bytes of 表), and a path that is only a separator stays as it is.
std::string WithoutTrailingSeparator(std::string_view path);

// Whether a path typed into a page is longer than its setting holds (kHostPathMax bytes).
bool IsPathTooLong(std::string_view path);

// Makes the folder `dosPath` with every missing parent. True when it is a folder afterwards; an
// empty path is not made and counts as done.
bool MakeFolder(std::string_view dosPath);

// Makes the folders of the settings that the set-up creates: logpath, mokpath, oldlogcommon,
// mergepath and downpath, and "download" and "hosoku" in logpath. Returns the paths that could not be
// made (empty when all exist).
std::vector<std::string> MakeSettingsFolders(const TInitial& settings);

// Shows error 922 with the folders that could not be made, one a line; nothing when there are none.
void ReportFolders(const std::vector<std::string>& failed);

}  // namespace setup
