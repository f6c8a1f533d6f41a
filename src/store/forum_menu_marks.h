// The marks by which a forum menu file tells its kind, and its title line, whose last word is the
// service's code of the forum. Shared by the forum-table rebuild and the forum rename.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace logstore {

// A line that marks a forum's menu page: it begins with "FORUM>", or names "お知らせ", "掲示板"
// and "電子会議" (" 1.お知らせ   2.掲示板   3.電子会議").
bool IsForumMarkLine(std::string_view line);
// A line of a home patio's room list: bytes 2-9 are "号　発言" ("番号　発言 (未読) ...").
bool IsPatioMarkLine(std::string_view line);

// The index of a forum's title line among the lines of its menu file (line ends removed): the line
// before the first forum mark from line 2 on, when no patio mark comes first. None (npos) when the
// file marks no forum, or the mark is line 2 itself (whose title line is then the code).
//   {"*GO FABC", "ＡＢＣフォーラム    FABC", " 1.お知らせ   2.掲示板   3.電子会議"} -> 1
std::size_t ForumTitleLine(const std::vector<std::string_view>& lines);

}  // namespace logstore
