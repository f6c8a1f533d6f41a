// The cancellation block's lines.
#include "browser/log_cancel_block.h"

// Builds the block as one string from top to bottom, keeping the numbers in the caller's order.
std::string LogCancelBlock(std::string_view code, const TRoomPath& path, std::string_view area,
                           const std::vector<std::uint32_t>& numbers) {
  if (numbers.empty()) return {};
  std::string block = "*DELTITLE\n" + std::string(code) + "\n";
  if (path[1] != 0) {
    std::string levels;
    // Stops before the last non-zero level, which is the room: {5, 2, 7, 0, 0} gives "5,2".
    for (std::size_t i = 0; i + 1 < path.size() && path[i + 1] != 0; ++i) {
      if (!levels.empty()) levels += ',';
      levels += std::to_string(path[i]);
    }
    block += "TPC " + levels + "\n";
  }
  block += std::string(area) + " " + std::to_string(RoomNumberOf(path)) + "\n修正します\n";
  for (std::uint32_t n : numbers) block += std::to_string(n) + "\n";
  return block + "*END\n";
}
