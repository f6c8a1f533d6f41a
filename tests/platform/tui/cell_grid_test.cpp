// The cell grid: Shift-JIS text by byte width, ambiguous-width glyphs, wide glyphs, cuts and
// accelerator marks.
#include <gtest/gtest.h>

#include "platform/tui/cell_grid.h"

namespace {

// Expected screen text is UTF-8; narrow literals in this program are CP932.
std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

using tui::TCellGrid;
using tui::TRole;

std::string Put(std::string_view sjis, int maxCells = -1, int width = 12) {
  TCellGrid g(width, 1);
  g.PutText(0, 0, sjis, TRole::Window, maxCells);
  std::string row = g.RowText(0);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(CellGrid, TwoByteCharactersTakeTwoCellsWhateverTheirUtf8Width) {
  struct {
    const char* what;
    std::string sjis;
    std::string shown;
  } cases[] = {
      {"box drawing continues its line into the right cell", "├─a", U8(u8"├───a")},
      {"star and circle are followed by a blank", "★○x", U8(u8"★ ○ x")},
      {"a wide kanji covers both cells", "漢a", U8(u8"漢a")},
      {"half-width katakana take one cell", "ﾊﾝ|", U8(u8"ﾊﾝ|")},
      {"a lead byte without its trail shows a replacement", "a\x81", U8(u8"a\uFFFD")},
  };
  for (const auto& c : cases) EXPECT_EQ(Put(c.sjis), c.shown) << c.what;
}

TEST(CellGrid, ColumnsOfTheShiftJisGridHold) {
  // The same byte column in two rows lands in the same cell, whatever the glyphs before it.
  TCellGrid g(20, 2);
  g.PutText(0, 0, "├─★|", TRole::Window);
  g.PutText(0, 1, "漢字ab|", TRole::Window);
  EXPECT_EQ(g.At(6, 0).ch, U'|');
  EXPECT_EQ(g.At(6, 1).ch, U'|');
  EXPECT_TRUE(g.At(1, 1).flags & tui::CF_WIDE_TAIL);
  EXPECT_FALSE(g.At(1, 0).flags & tui::CF_WIDE_TAIL);
}

TEST(CellGrid, DrawingOverHalfAWideGlyphBlanksTheOtherHalf) {
  TCellGrid g(6, 1);
  g.PutText(0, 0, "漢字", TRole::Window);
  g.PutGlyph(1, 0, U'│', TRole::Frame);  // over the tail of 漢
  g.PutGlyph(2, 0, U'│', TRole::Frame);  // over the lead of 字
  EXPECT_EQ(g.RowText(0), U8(u8" ││   "));
  for (int x = 0; x < 6; ++x) EXPECT_FALSE(g.At(x, 0).flags & tui::CF_WIDE_TAIL) << x;
}

TEST(CellGrid, TabsGoToTheNextEighthCell) {
  EXPECT_EQ(Put("ab\tc", -1, 12), "ab      c");
  EXPECT_EQ(Put("\t漢", -1, 12), U8(u8"        漢"));
}

TEST(CellGrid, CutsNeverSplitACharacter) {
  EXPECT_EQ(Put("漢字", 3), U8(u8"漢"));
  EXPECT_EQ(Put("a漢字", 4), U8(u8"a漢"));
  TCellGrid g(3, 1);
  EXPECT_EQ(g.PutText(2, 0, "漢", TRole::Window), 0);  // clipped at the grid's edge
}

TEST(CellGrid, AcceleratorIsUnderlinedAndItsAmpersandDropped) {
  TCellGrid g(12, 1);
  g.PutText(0, 0, "巡回(&A)&&", TRole::Window, -1, -1, true);
  EXPECT_EQ(g.RowText(0).substr(0, 10), U8(u8"巡回(A)&"));
  EXPECT_TRUE(g.At(5, 0).flags & tui::CF_UNDERLINE);
  EXPECT_FALSE(g.At(4, 0).flags & tui::CF_UNDERLINE);
  EXPECT_EQ(tui::AcceleratorOf("巡回(&A)"), 'a');
  EXPECT_EQ(tui::AcceleratorOf("a&&b"), 0);
}

}  // namespace
