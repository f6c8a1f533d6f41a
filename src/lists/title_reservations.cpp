// Block heads and the cancellation block of the title list.
#include "lists/title_reservations.h"

#include <algorithm>

#include "lists/title_lines.h"

namespace lists {

// For a board the number is ignored: {5, true} gives "21" with the mapping and "掲" without it.
std::string TTitleRoom::Field(bool boardMapping) const {
  if (board) return boardMapping ? "21" : "掲";
  return std::to_string(number);
}

std::string BodyHeader(std::string_view code, int kind, const TTitleRoom& room) {
  return "*GO " + std::string(code) + "\n" + std::string(AreaWordsOf(kind).body) + " " + room.Field(true) + "\n*#";
}

std::string BPlusHeader(std::string_view code, int kind, const TTitleRoom& room) {
  // Field(false) keeps the board as "掲" here, where the body and link heads send "21". The head
  // ends in a space rather than a line end because the numbers continue the "*DOWN" line.
  return "*GO " + std::string(code) + "\n" + std::string(AreaWordsOf(kind).bplus) + " " + room.Field(false) +
         "\n*DOWN ";
}

std::string LinkHeader(std::string_view code, int kind, const TTitleRoom& room) {
  // Each of the three lines needs its own "%", the last included, since the numbers are joined
  // straight onto it.
  return "%*GO " + std::string(code) + "\n%" + std::string(AreaWordsOf(kind).body) + " " + room.Field(true) + "\n%*#";
}

std::vector<std::uint32_t> BodyOrder(std::vector<std::uint32_t> topDown, int kind) {
  if (kind == 0 || kind == kKindRoom) std::reverse(topDown.begin(), topDown.end());
  return topDown;
}

std::vector<std::uint32_t> BPlusOrder(std::vector<std::uint32_t> topDown) {
  std::reverse(topDown.begin(), topDown.end());
  return topDown;
}

std::string CancelBlock(std::string_view code, int kind, const TTitleRoom& room,
                        const std::vector<std::uint32_t>& numbers) {
  // ReserveCancel takes the empty string as nothing to reserve and then leaves both file and
  // window alone.
  if (numbers.empty()) return {};
  std::string block = "*DELTITLE\n" + std::string(code) + "\n" + std::string(AreaWordsOf(kind).cancel) + " " +
                      room.Field(false) + "\n修正します\n";
  for (std::uint32_t n : numbers) block += std::to_string(n) + "\n";
  return block + "*END\n";
}

}  // namespace lists
