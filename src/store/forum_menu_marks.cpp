// Forum and patio marks of a menu file, and the forum's title line.
#include "store/forum_menu_marks.h"

#include "helpers/text_routines.h"

namespace logstore {

bool IsForumMarkLine(std::string_view line) {
  return line.starts_with("FORUM>") ||
         (ContainsText("お知らせ", line) && ContainsText("掲示板", line) && ContainsText("電子会議", line));
}

bool IsPatioMarkLine(std::string_view line) { return line.size() >= 10 && line.substr(2, 8) == "号　発言"; }

std::size_t ForumTitleLine(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (IsForumMarkLine(lines[i])) return i >= 2 ? i - 1 : std::string_view::npos;
    if (IsPatioMarkLine(lines[i])) break;
  }
  return std::string_view::npos;
}

}  // namespace logstore
