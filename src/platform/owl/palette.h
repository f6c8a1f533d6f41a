// The 16 standard colours: the colours the colour dialog offers and the terminal can show, and the
// nearest of them to any colour.
#pragma once

#include <array>

#include "platform/owl/types.h"

namespace owl {

// Colour indexes in curses order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white (light grey); 8-15 the bright forms.
constexpr int kPaletteSize = 16;
// The RGB of each index (the classic 16-colour palette).
const std::array<TColor, kPaletteSize>& Palette();

// The index of the palette colour nearest to `color` (squared RGB distance) among the first
// `colors` (8 or 16); ties go to the lower index.
int NearestColor(TColor color, int colors = kPaletteSize);

}  // namespace owl
