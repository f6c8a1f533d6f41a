// The log list's cancellation block: the member's own messages of one room, to be cancelled on the
// next patrol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/title_file_names.h"

// "*DELTITLE", the forum code, for a topic room "TPC " and the levels that lead to the room joined
// by ",", the area code and the room (the last non-zero level), "修正します", one number a line and
// "*END", each line ended by a line feed alone; "" without numbers (no empty block is written).
//   {"FABC", {3, 7, 0, 0, 0}, "MES", {12, 10}} -> "*DELTITLE\nFABC\nTPC 3\nMES 7\n修正します\n12\n10\n*END\n"
std::string LogCancelBlock(std::string_view code, const TRoomPath& path, std::string_view area,
                           const std::vector<std::uint32_t>& numbers);
