// The 16-colour palette and the nearest-colour mapping.
#include "platform/tui/colors.h"

namespace tui {

const std::array<owl::TColor, kPaletteSize>& Palette() {
  static constexpr std::array<owl::TColor, kPaletteSize> kPalette = {
      owl::Rgb(0, 0, 0),       owl::Rgb(128, 0, 0),     owl::Rgb(0, 128, 0),     owl::Rgb(128, 128, 0),
      owl::Rgb(0, 0, 128),     owl::Rgb(128, 0, 128),   owl::Rgb(0, 128, 128),   owl::Rgb(192, 192, 192),
      owl::Rgb(128, 128, 128), owl::Rgb(255, 0, 0),     owl::Rgb(0, 255, 0),     owl::Rgb(255, 255, 0),
      owl::Rgb(0, 0, 255),     owl::Rgb(255, 0, 255),   owl::Rgb(0, 255, 255),   owl::Rgb(255, 255, 255)};
  return kPalette;
}

namespace {
int Red(owl::TColor c) { return static_cast<int>(c & 0xFF); }
int Green(owl::TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(owl::TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
}  // namespace

int NearestColor(owl::TColor color, int colors) {
  int n = (colors >= kPaletteSize) ? kPaletteSize : 8;
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < n; ++i) {
    owl::TColor p = Palette()[static_cast<std::size_t>(i)];
    long dr = Red(color) - Red(p), dg = Green(color) - Green(p), db = Blue(color) - Blue(p);
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int TextColorOn(int background) {
  owl::TColor p = Palette()[static_cast<std::size_t>(background) % kPaletteSize];
  int luminance = (Red(p) * 299 + Green(p) * 587 + Blue(p) * 114) / 1000;
  return luminance >= 128 ? 0 : 15;
}

}  // namespace tui
