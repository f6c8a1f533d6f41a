// The cell grid: Shift-JIS text laid out by byte width, with the blank after narrow-drawn glyphs.
#include "platform/tui/cell_grid.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace tui {
namespace {

// Not a wide code point by IsWideCodePoint, so an unconvertible two-byte character is drawn as
// this mark and a blank.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the one code point of a UTF-8 string; U+FFFD when it holds more or less than one.
char32_t SingleCodePoint(std::string_view u) {
  if (u.empty()) return kReplacement;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(u[i]); };
  char32_t cp = 0;
  std::size_t n = 0;
  if (b(0) < 0x80) { cp = b(0); n = 1; }
  else if ((b(0) & 0xE0) == 0xC0) { cp = b(0) & 0x1F; n = 2; }
  else if ((b(0) & 0xF0) == 0xE0) { cp = b(0) & 0x0F; n = 3; }
  else if ((b(0) & 0xF8) == 0xF0) { cp = b(0) & 0x07; n = 4; }
  else return kReplacement;
  // The lead byte's length must account for the whole string. Two replacement marks, six bytes
  // where the first announces three, thus become a single one.
  if (u.size() != n) return kReplacement;
  // Each following byte adds six bits: E3 81 82 goes 3, 0xC1, 0x3042.
  for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (b(i) & 0x3F);
  return cp;
}

// What fills the right cell of a two-byte character drawn one cell wide: a line that runs on to the
// right continues there, so "├─" stays a joined line; anything else leaves a blank.
char32_t RightHalf(char32_t cp) {
  switch (cp) {
    case U'─': case U'├': case U'┌': case U'└': case U'┬': case U'┴': case U'┼': case U'┠': case U'┯': case U'┷': case U'┿':
      return U'─';
    case U'━': case U'┣': case U'┏': case U'┗': case U'┳': case U'┻': case U'╋': case U'┝': case U'┰': case U'┸': case U'╂':
      return U'━';
    default: return U' ';
  }
}

}  // namespace

// Box-drawing characters and half-width katakana lie outside these ranges. PutText asks only about
// two-byte characters, to choose between a wide tail and a separate right cell.
bool IsWideCodePoint(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// One slot for every pair of byte values, so the key in Decode needs no range check. The table
// belongs to the grid and survives Resize.
TGlyphs::TGlyphs() : twoByte_(0x10000, 0) {}

char32_t TGlyphs::Decode(std::string_view s, std::size_t i, std::size_t& length) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  length = 1;
  if (c < 0x80) return c;
  // The katakana keep their order in Unicode, so an offset is enough: 0xB1 gives U+FF71.
  if (cp932::IsHalfWidthKana(c)) return 0xFF61 + (c - 0xA1);
  // Length stays 1 here, so a stray byte, or a lead byte ending the text, uses up one byte and one
  // cell.
  if (!cp932::IsLeadByte(c) || i + 1 >= s.size()) return kReplacement;
  length = 2;
  std::size_t key = (static_cast<std::size_t>(c) << 8) | static_cast<unsigned char>(s[i + 1]);
  char32_t& known = twoByte_[key];
  // A failed conversion is stored as U+FFFD, which is not 0, so it isn't tried again either.
  if (known == 0) known = SingleCodePoint(cp932::ToUtf8(s.substr(i, 2)));
  return known;
}

TCellGrid::TCellGrid(int width, int height) { Resize(width, height); }

// Drops the old contents and lifts any clip. Negative sizes count as 0.
void TCellGrid::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cells_.assign(static_cast<std::size_t>(width_ * height_), TCell{});
  ClearClip();
}

void TCellGrid::Set(int x, int y, const TCell& cell) {
  // The clip is stored as given and may reach beyond the grid, so the grid's own bounds are tested
  // too; they keep the index valid.
  if (!clip_.Contains(x, y) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::size_t at = static_cast<std::size_t>(y * width_ + x);
  // A wide glyph cut in half by what is drawn over it leaves a blank, never half a glyph.
  if ((cells_[at].flags & CF_WIDE_TAIL) && !(cell.flags & CF_WIDE_TAIL) && x > 0) {
    cells_[at - 1].ch = U' ';
  }
  // Overwriting the left half orphans the tail. Without its flag it is an ordinary blank again;
  // left set, RowText would skip the cell and the row would come out one cell short.
  if (!(cells_[at].flags & CF_WIDE_TAIL) && x + 1 < width_ && (cells_[at + 1].flags & CF_WIDE_TAIL)) {
    cells_[at + 1].ch = U' ';
    cells_[at + 1].flags &= static_cast<std::uint8_t>(~CF_WIDE_TAIL);
  }
  cells_[at] = cell;
}

void TCellGrid::Fill(const TCellRect& rect, TRole role, std::int8_t background) {
  TCell blank{U' ', role, 0, background};
  for (int y = rect.y; y < rect.Bottom(); ++y) {
    for (int x = rect.x; x < rect.Right(); ++x) Set(x, y, blank);
  }
}

int TCellGrid::PutText(int x, int y, std::string_view s, TRole role, int maxCells, std::int8_t background,
                       bool underlineAmpersand, std::uint8_t flags) {
  // Without a maximum the text may run to the clip's right edge. A start beyond that edge gives 0
  // cells, while one left of the clip still counts the cells that Set ignores.
  int limit = maxCells < 0 ? std::max(0, clip_.Right() - x) : maxCells;
  int used = 0;
  bool underlineNext = false;
  for (std::size_t i = 0; i < s.size();) {
    if (underlineAmpersand && s[i] == '&' && !underlineNext) {
      if (i + 1 < s.size() && s[i + 1] != '&') {
        underlineNext = true;
        ++i;
        continue;
      }
      ++i;  // "&&": one & follows
    }
    if (s[i] == '\t') {
      // A tab goes on to the next multiple of 8 cells from the start of the text.
      int next = std::min(limit, (used / 8 + 1) * 8);
      while (used < next) Set(x + used++, y, TCell{U' ', role, flags, background});
      ++i;
      continue;
    }
    std::size_t length = 1;
    char32_t cp = glyphs_.Decode(s, i, length);
    // The cell count comes from the byte length, not from the glyph's width, which keeps columns
    // aligned by bytes.
    int cells = static_cast<int>(length);
    // With one cell left, a two-byte character is left out whole, so the result can be one less
    // than the limit.
    if (used + cells > limit) break;
    std::uint8_t f = flags | (underlineNext ? CF_UNDERLINE : 0);
    underlineNext = false;
    // Control codes keep their cell but show as a blank, so none of them reaches the screen as a
    // character.
    if (cp < 0x20 || cp == 0x7F) cp = U' ';
    // The left cell must be written before its tail. In the other order Set would find the new
    // tail to the right of x and clear its flag.
    Set(x + used, y, TCell{cp, role, f, background});
    if (cells == 2) {
      // A wide glyph covers its right cell; a narrow-drawn one leaves a blank there.
      bool wide = IsWideCodePoint(cp);
      if (wide) Set(x + used + 1, y, TCell{U' ', role, static_cast<std::uint8_t>(f | CF_WIDE_TAIL), background});
      else Set(x + used + 1, y, TCell{RightHalf(cp), role, static_cast<std::uint8_t>(f & ~CF_UNDERLINE), background});
    }
    used += cells;
    i += length;
  }
  return used;
}

void TCellGrid::PutGlyph(int x, int y, char32_t cp, TRole role, std::int8_t background) {
  Set(x, y, TCell{cp, role, 0, background});
}

void TCellGrid::Box(const TCellRect& r, TRole role, std::int8_t background) {
  // The four corners need separate cells, so anything smaller draws nothing. A 2 by 2 box is
  // corners only, and the inside is never touched.
  if (r.width < 2 || r.height < 2) return;
  for (int x = r.x + 1; x < r.Right() - 1; ++x) {
    PutGlyph(x, r.y, U'─', role, background);
    PutGlyph(x, r.Bottom() - 1, U'─', role, background);
  }
  for (int y = r.y + 1; y < r.Bottom() - 1; ++y) {
    PutGlyph(r.x, y, U'│', role, background);
    PutGlyph(r.Right() - 1, y, U'│', role, background);
  }
  PutGlyph(r.x, r.y, U'┌', role, background);
  PutGlyph(r.Right() - 1, r.y, U'┐', role, background);
  PutGlyph(r.x, r.Bottom() - 1, U'└', role, background);
  PutGlyph(r.Right() - 1, r.Bottom() - 1, U'┘', role, background);
}

// The first byte carries the length and the top bits, each later one six bits: U+2500 becomes E2
// 94 80. The value is not checked for being a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string TCellGrid::RowText(int y) const {
  std::string out;
  for (int x = 0; x < width_; ++x) {
    const TCell& c = At(x, y);
    if (!(c.flags & CF_WIDE_TAIL)) AppendUtf8(out, c.ch);
  }
  return out;
}

std::string TCellGrid::Text() const {
  std::string out;
  for (int y = 0; y < height_; ++y) {
    std::string row = RowText(y);
    // For an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    out += row;
    out += '\n';
  }
  return out;
}

char AcceleratorOf(std::string_view s) {
  // Stops one short of the end, since an '&' needs a character after it. Two-byte characters and
  // "&&" are stepped over as pairs: "A&&B(&C)" gives 'c'.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (cp932::IsLeadByte(s[i])) {
      ++i;
      continue;
    }
    if (s[i] == '&') {
      if (s[i + 1] == '&') {
        ++i;
        continue;
      }
      char c = s[i + 1];
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return 0;
}

}  // namespace tui
