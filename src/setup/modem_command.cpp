// X3 in the modem command. Commands are matched by characters, so a two-byte character whose
// trail byte looks like 'X' is never taken for it.
#include "setup/modem_command.h"

#include "platform/text/cp932.h"

namespace setup {
namespace {

// The offset of the first X (either case) that starts a character, or npos.
std::size_t FindX(std::string_view s) {
  const std::size_t upper = cp932::FindChar(s, 'X');
  const std::size_t lower = cp932::FindChar(s, 'x');
  return upper < lower ? upper : lower;
}

std::size_t CharLength(std::string_view s, std::size_t at) {
  return cp932::IsLeadByte(s[at]) && at + 1 < s.size() ? 2 : 1;
}

}  // namespace

std::optional<std::string> WithBlindDial(std::string_view command) {
  std::string result(command);
  const std::size_t x = FindX(command);
  if (x == std::string_view::npos) {
    result += "X3";
  } else if (x + 1 == command.size()) {
    result += "3";
  } else {
    result.replace(x + 1, CharLength(command, x + 1), "3");
  }
  if (result.size() > kModemCommandMax) return std::nullopt;
  return result;
}

std::string WithoutBlindDial(std::string_view command) {
  std::string result(command);
  for (std::size_t i = 0; i < command.size(); i += CharLength(command, i)) {
    if ((command[i] == 'X' || command[i] == 'x') && i + 1 < command.size() && command[i + 1] == '3') {
      result.erase(i, 2);
      break;
    }
  }
  return result;
}

}  // namespace setup
