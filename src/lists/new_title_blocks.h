// The reservations of the new-title list: the selected titles grouped by forum and room as the list
// shows them, and the blocks written from the groups (bodies, B-Plus downloads, links, the
// cancellation of one's own messages), at most 21 numbers a block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/new_title_rows.h"

class TInitial;

namespace newtitles {

// The selected titles of one room, in list order (newest first), with the forum's code taken from
// its record.
struct TSelectedRoom {
  std::string code;
  int room = 0;
  std::vector<std::uint32_t> numbers;
  std::vector<std::size_t> rows;  // the rows of the numbers
};

// The rooms with selected titles, top to bottom. `selected[i]` tells whether row i is selected; only
// title rows with a message number count.
std::vector<TSelectedRoom> SelectedRooms(const std::vector<TNewTitleRow>& rows, const std::vector<bool>& selected,
                                         const TInitial& settings);

// "*GO <code>", "*MES <room>", "*#" and the numbers; in each block the numbers stand oldest first.
std::string BodyBlocks(const std::vector<TSelectedRoom>& rooms);
// "*GO <code>", "*BPL <room>", "*DOWN " and the numbers in list order, then " PROT:BPL".
std::string BPlusBlocks(const std::vector<TSelectedRoom>& rooms);
// "%*GO <code>", "%*MES <room>", "%*#" and the numbers in list order, then an empty line.
std::string LinkBlocks(const std::vector<TSelectedRoom>& rooms);

// The cancellation of the member's own messages among the selected titles: per room "*DELTITLE",
// the code, "MES <room>", "修正します", the own numbers from the oldest, "*END". A room with no own
// message gives no block. `skipped` tells whether another member's message was left out.
std::string CancelBlocks(const std::vector<TSelectedRoom>& rooms, const std::vector<TNewTitleRow>& rows,
                         std::string_view memberId, bool& skipped);

}  // namespace newtitles
