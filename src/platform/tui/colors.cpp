// The text colour on a palette colour.
#include "platform/tui/colors.h"

namespace tui {

int TextColorOn(int background) {
  owl::TColor p = owl::Palette()[static_cast<std::size_t>(background) % owl::kPaletteSize];
  int luminance = (static_cast<int>(p & 0xFF) * 299 + static_cast<int>((p >> 8) & 0xFF) * 587 +
                   static_cast<int>((p >> 16) & 0xFF) * 114) / 1000;
  return luminance >= 128 ? 0 : 15;
}

}  // namespace tui
