// Small value types of the dialog model: handles, points, rectangles, colours and fonts.
#pragma once

#include <cstdint>
#include <string>

namespace owl {

// A window handle: a number the application gives each created window; 0 is no window. A handle is
// never reused, so a message sent to a destroyed window finds nothing and is dropped.
using HWND = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// COLORREF: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

// An icon or cursor: the resource number (0 = none / the default).
using TIcon = std::uintptr_t;
enum class TCursor { Arrow, Wait };

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left, top, right, bottom, as Windows keeps a RECT. Control rectangles are in dialog units,
// window rectangles in pixels.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A created font: face and LOGFONT height (negative: character height in pixels).
struct TFont {
  std::string face;
  int height = 0;
  int weight = 400;
  bool italic = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

constexpr unsigned LoWord(std::uintptr_t v) { return static_cast<unsigned>(v & 0xFFFFu); }
constexpr unsigned HiWord(std::uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFFu); }
constexpr WPARAM MakeWParam(unsigned lo, unsigned hi) {
  return static_cast<WPARAM>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}

}  // namespace owl
