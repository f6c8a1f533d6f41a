// The terminal's colours: the palette of the 16 standard colours and the nearest-colour mapping of
// window colours (the settings' bg_color) onto it.
#pragma once

#include <array>

#include "platform/owl/types.h"

namespace tui {

// Terminal colour indexes in curses order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white (light grey); 8-15 the bright forms.
constexpr int kPaletteSize = 16;
// The RGB the front-end assumes for each index (the classic 16-colour palette).
const std::array<owl::TColor, kPaletteSize>& Palette();

// The index of the palette colour nearest to `color` (squared RGB distance) among the first
// `colors` (8 or 16); ties go to the lower index.
int NearestColor(owl::TColor color, int colors = kPaletteSize);
// Black or white text, whichever reads better on `background` (an index).
int TextColorOn(int background);

}  // namespace tui
