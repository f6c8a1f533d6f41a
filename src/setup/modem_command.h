// The modem command's blind-dial setting X3, which a line needing a 0 for the outside line takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace setup {

inline constexpr std::size_t kModemCommandMax = 63;

// With X3: the character after the first X becomes 3 (ATX4 → ATX3, ATX → ATX3), or X3 is appended
// (ATZ → ATZX3). nullopt when the command would grow past kModemCommandMax bytes.
std::optional<std::string> WithBlindDial(std::string_view command);
// The first X3 removed: ATZX3 → ATZ; a command without X3 stays as it is.
std::string WithoutBlindDial(std::string_view command);

}  // namespace setup
