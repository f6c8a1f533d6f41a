// Small files read whole and cut into lines: the title agent's keyword file and new-title log, and the
// room title lists and title files it reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titleagent {

// The bytes of a file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(std::string_view dosPath);

// The lines of `bytes` without their line ends (LF or CR LF); a last line without a line end counts,
// an empty tail after the last line end does not. "A\r\nB" gives "A", "B"; "A\n" gives "A".
std::vector<std::string_view> SplitLines(std::string_view bytes);

}  // namespace titleagent
