// The 16-colour palette and the nearest-colour mapping.
#include "platform/owl/palette.h"

namespace owl {
namespace {

// Splits colours into channels, red in the lowest byte, and finds the closest palette entry by
// comparing squared distances.
int Red(TColor c) { return static_cast<int>(c & 0xFF); }
int Green(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace

const std::array<TColor, kPaletteSize>& Palette() {
  static constexpr std::array<TColor, kPaletteSize> kPalette = {
      Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),
      Rgb(0, 0, 128),     Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
      Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255)};
  return kPalette;
}

int NearestColor(TColor color, int colors) {
  // Any count below 16 is treated as 8, so the loop stays inside the table.
  int n = (colors >= kPaletteSize) ? kPaletteSize : 8;
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < n; ++i) {
    TColor p = Palette()[static_cast<std::size_t>(i)];
    long dr = Red(color) - Red(p), dg = Green(color) - Green(p), db = Blue(color) - Blue(p);
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie. Rgb(200, 0, 0) is 5184 from index 1
    // and 3025 from index 9, so it gives 9 with 16 colours and 1 with 8.
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace owl
