// How a static text breaks into lines at a width: the model sizes its message box by it and the
// front-end draws statics by it, so both agree on the lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace owl {

// Lines of a CP932 text wrapped at `width` cells, never splitting a two-byte character; "\r\n" and
// "\n" end lines, and an accelerator's '&' takes no cell.
std::vector<std::string> WrapText(std::string_view sjis, int width);

}  // namespace owl
