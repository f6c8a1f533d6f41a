// Wrapping a static text into lines.
#include "platform/owl/wrapped_text.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace owl {

// Works through the text one character at a time and starts a new line before a character that
// would pass the width, so breaks fall anywhere, not at word ends. The '&' stays in the line
// though it counts nothing: "ab&cde" at width 3 gives "ab&c" and "de".
std::vector<std::string> WrapText(std::string_view s, int width) {
  std::vector<std::string> out;
  width = std::max(1, width);
  std::string line;
  int cells = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\r') {
      ++i;
      continue;
    }
    if (s[i] == '\n') {
      out.push_back(std::move(line));
      line.clear();
      cells = 0;
      ++i;
      continue;
    }
    std::size_t n = (cp932::IsLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
    int w = (n == 1 && s[i] == '&') ? 0 : static_cast<int>(n);
    if (cells + w > width) {
      out.push_back(std::move(line));
      line.clear();
      cells = 0;
    }
    line.append(s.substr(i, n));
    cells += w;
    i += n;
  }
  // The last line has no line feed to push it. An empty text still gives one empty line, while a
  // closing "\n" adds none after it.
  if (!line.empty() || out.empty()) out.push_back(std::move(line));
  return out;
}

}  // namespace owl
