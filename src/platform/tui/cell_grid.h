// The in-memory screen: a grid of cells that the painter fills and the curses layer copies to the
// terminal. Shift-JIS text is laid out on the grid by byte width, so a two-byte character always takes
// two cells, whatever width the terminal gives its UTF-8 form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

// What a cell shows, as roles the curses layer turns into colours and attributes.
enum class TRole : std::uint8_t {
  Window,       // window background and text
  Frame,        // window border
  Title,        // caption of an inactive window
  ActiveTitle,  // caption of the active window
  Field,        // inside of edits and lists
  Selected,     // selected list row
  Focus,        // focused control or caret row
  Disabled,     // greyed text
  Menu,         // menu bar and popups
  MenuSelected, // highlighted menu item
  Shadow,
};

// Cell flags.
enum : std::uint8_t {
  CF_WIDE_TAIL = 1u << 0,  // right half of a wide glyph: the terminal draws nothing here
  CF_UNDERLINE = 1u << 1,  // accelerator letter
  CF_BOLD = 1u << 2,
};

struct TCell {
  char32_t ch = U' ';
  TRole role = TRole::Window;
  std::uint8_t flags = 0;
  std::int8_t background = -1;  // terminal colour index of the window background, -1 default
  friend bool operator==(const TCell&, const TCell&) = default;
};

struct TCellRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
  friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// True for the code points a terminal draws two cells wide (East Asian Wide and Fullwidth).
bool IsWideCodePoint(char32_t cp);

// Turns CP932 characters into code points, remembering each two-byte character once (the conversion
// goes through iconv and is too slow to repeat for every cell of every redraw).
class TGlyphs {
 public:
  TGlyphs();
  // The code point of the character at s[i] and its length in bytes (1 or 2). Bytes that are not
  // CP932 give U+FFFD.
  char32_t Decode(std::string_view s, std::size_t i, std::size_t& length);

 private:
  std::vector<char32_t> twoByte_;  // by (lead << 8 | trail); 0 = not yet known
};

class TCellGrid {
 public:
  TCellGrid(int width = 0, int height = 0);
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  const TCell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
  // Writes one cell, ignoring positions outside the grid and the clip rectangle.
  void Set(int x, int y, const TCell& cell);
  // Fills a rectangle with blanks of `role`.
  void Fill(const TCellRect& rect, TRole role, std::int8_t background = -1);
  // Puts CP932 text at (x, y), at most `maxCells` cells wide (-1: to the clip edge), never splitting a
  // two-byte character. A two-byte character whose UTF-8 form the terminal draws one cell wide (box
  // drawing, ★, ○ ...) is followed by a blank cell (a line's continuation for horizontal box lines)
  // so that the grid of the text holds. Returns the
  // cells used. `underlineAmpersand`: "&x" shows x underlined and drops the &; "&&" shows one &.
  int PutText(int x, int y, std::string_view sjis, TRole role, int maxCells = -1, std::int8_t background = -1,
              bool underlineAmpersand = false, std::uint8_t flags = 0);
  // Puts a code point of a known width (the frame lines, arrows and marks of the front-end).
  void PutGlyph(int x, int y, char32_t cp, TRole role, std::int8_t background = -1);
  void Box(const TCellRect& rect, TRole role, std::int8_t background = -1);

  // Limits every write to `rect` (intersected with the grid); ClearClip lifts it.
  void SetClip(const TCellRect& rect) { clip_ = rect; }
  void ClearClip() { clip_ = TCellRect{0, 0, width_, height_}; }

  // Row y as UTF-8 text (wide tails skipped), for tests and the bench.
  std::string RowText(int y) const;
  // All rows joined with line feeds, trailing blanks of each row removed.
  std::string Text() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<TCell> cells_;
  TCellRect clip_;
  TGlyphs glyphs_;
};

// Appends the UTF-8 form of `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// The shown text and the cell of the accelerator: "巡回(&A)" shows "巡回(A)"; the result's `key` is
// 'a' (lower case), 0 when the text has none.
char AcceleratorOf(std::string_view sjis);

}  // namespace tui
