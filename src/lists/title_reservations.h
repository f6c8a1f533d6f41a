// The blocks a title list reserves: message bodies, B-Plus downloads and link fragments (number
// blocks of at most 21), and the cancellation of the member's own messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// The room a title list shows: its number, and whether it is the forum's board (its label begins
// with "掲"). The room field of the blocks is "掲" for the board, else the number; with the board
// mapping (bodies, links) the board is "21".
struct TTitleRoom {
  int number = 0;
  bool board = false;

  // A room the blocks can name: 1-21.
  bool Valid() const { return number >= 1 && number <= 21; }
  std::string Field(bool boardMapping) const;
};

// Block heads; the numbers follow, joined by ",".
//   BodyHeader("FABC", 2, {3, false}) = "*GO FABC\n*MES 3\n*#"
//   BPlusHeader("FABC", 2, {21, true}) = "*GO FABC\n*BPL 掲\n*DOWN " (numbers then " PROT:BPL")
//   LinkHeader("FABC", 2, {21, true}) = "%*GO FABC\n%*MES 21\n%*#"
std::string BodyHeader(std::string_view code, int kind, const TTitleRoom& room);
std::string BPlusHeader(std::string_view code, int kind, const TTitleRoom& room);
inline constexpr std::string_view kBPlusTrailer = " PROT:BPL";
std::string LinkHeader(std::string_view code, int kind, const TTitleRoom& room);

// The numbers of the selected lines (given top to bottom) in the order a kind reserves them: for
// bodies and links kinds 0 and 2 take the list from the bottom up (oldest first in a newest-first
// list), the others top down; B-Plus downloads always bottom up.
std::vector<std::uint32_t> BodyOrder(std::vector<std::uint32_t> topDown, int kind);
std::vector<std::uint32_t> BPlusOrder(std::vector<std::uint32_t> topDown);

// "*DELTITLE", the code, the area line ("MES 3", the board as "掲"), "修正します", one number a line,
// "*END"; "" for no numbers (an empty cancellation is never written).
std::string CancelBlock(std::string_view code, int kind, const TTitleRoom& room, const std::vector<std::uint32_t>& numbers);

}  // namespace lists
