// Looking up a room's unread position.
#include "browser/unread_position.h"

#include <cstdio>
#include <string>

#include "platform/text/cp932.h"

// Finds a room's entry by building its body file name, such as FABC.M07 for room 7, and comparing
// it with each entry up to the first empty name. An entry behind a gap is therefore not found.
// LastReadNumber uses the index returned here.
int FindUnreadPosition(const std::array<TUnreadPosition, kUnreadCount>& table, std::string_view forumCode, int room) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".M%02d", room);
  const std::string name = std::string(forumCode) + suffix;
  for (std::size_t i = 0; i < table.size() && !table[i].fileName.empty(); ++i) {
    if (cp932::EqualsNoCase(table[i].fileName, name)) return static_cast<int>(i);
  }
  return -1;
}

int LastReadNumber(const std::array<TUnreadPosition, kUnreadCount>& table, std::string_view forumCode, int room) {
  const int at = FindUnreadPosition(table, forumCode, room);
  // A result of 0 can also come from an entry that exists but holds 0.
  return at < 0 ? 0 : table[static_cast<std::size_t>(at)].lastRead;
}
