// The unread position of a room's body file in the settings' table ("<code>.M<nn>").
#pragma once

#include <array>
#include <string_view>

#include "settings/tables.h"

// The entry named "<forum code>.M<room %02d>", compared without regard to ASCII case (the room list
// stores names upper-cased); -1 when the table has none. The first free entry ends the table.
int FindUnreadPosition(const std::array<TUnreadPosition, kUnreadCount>& table, std::string_view forumCode, int room);

// The last read number of that entry, 0 when there is none.
int LastReadNumber(const std::array<TUnreadPosition, kUnreadCount>& table, std::string_view forumCode, int room);
