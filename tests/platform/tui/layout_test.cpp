// Dialog units to cells: the full-size mapping, the scaling of large windows and the desktop size.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tui/layout.h"

namespace {

using tui::TCellRect;
using tui::TUnitScale;

struct TMapCase {
  const char* what;
  int width, height, maxColumns, maxRows;
  owl::TRect units;
  TCellRect cells;
};

TEST(UnitScale, MapsDialogUnitsToCells) {
  const TMapCase cases[] = {
      // x/4 columns and y/8 rows at full size
      {"full size", 200, 100, 78, 21, {8, 16, 48, 24}, {2, 2, 10, 1}},
      // a control keeps at least one cell each way
      {"tiny control", 200, 100, 78, 21, {10, 10, 11, 11}, {2, 1, 1, 1}},
      // the main window (320x230) under the menu bar of an 80x24 terminal shrinks to 23 rows
      {"scaled rows", 320, 230, 80, 23, {0, 220, 320, 230}, {0, 22, 80, 1}},
      // a window wider than the terminal shrinks across
      {"scaled columns", 400, 80, 78, 21, {200, 0, 400, 8}, {39, 0, 39, 1}},
      // a control past the client's edge is pulled inside it
      {"clamped", 100, 40, 78, 21, {96, 32, 140, 60}, {24, 4, 1, 1}},
  };
  for (const TMapCase& c : cases) {
    TUnitScale scale(c.width, c.height, c.maxColumns, c.maxRows);
    TCellRect r = scale.Map(c.units);
    EXPECT_EQ(r, c.cells) << c.what << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

TEST(UnitScale, WindowSizeAndScaling) {
  TUnitScale full(300, 160, 78, 21);
  EXPECT_EQ(full.Columns(), 75);
  EXPECT_EQ(full.Rows(), 20);
  EXPECT_FALSE(full.Scaled());
  TUnitScale main(320, 230, 80, 23);
  EXPECT_EQ(main.Columns(), 80);
  EXPECT_EQ(main.Rows(), 23);
  EXPECT_TRUE(main.Scaled());
  // Every row of a scaled window is still reachable: distinct control rows 10 units apart stay apart.
  EXPECT_NE(main.Map({0, 100, 10, 110}).y, main.Map({0, 110, 10, 120}).y);
}

TEST(UnitScale, ScaledRowsKeepAColumnOfButtonsApart) {
  // The main window's layout: a status line, the mode buttons, then 19 controls 8 units apart
  // beside a tall list; 29 rows at full size, 23 under the menu bar of an 80x24 terminal.
  std::vector<int> tops{12, 36};
  for (int i = 0; i < 19; ++i) tops.push_back(50 + i * 8);
  TUnitScale linear(320, 230, 80, 23);
  TUnitScale apart(320, 230, 80, 23);
  apart.KeepRowsApart(tops);
  EXPECT_EQ(linear.Map({244, 50, 318, 58}).y, linear.Map({244, 58, 318, 66}).y);  // plain scaling collides
  int previous = -1;
  for (int top : tops) {
    TCellRect r = apart.Map({244, top, 318, top + 8});
    EXPECT_GT(r.y, previous) << "top " << top;
    EXPECT_LT(r.Bottom(), 24);
    previous = r.y;
  }
  TCellRect list = apart.Map({2, 50, 240, 228});
  EXPECT_GE(list.height, 15);
  EXPECT_LE(list.Bottom(), 23);
  // Without scaling the rows stay where they are.
  TUnitScale full(320, 230, 80, 29);
  full.KeepRowsApart(tops);
  EXPECT_EQ(full.Map({0, 58, 10, 66}).y, 7);
}

TEST(UnitScale, PictureRectangleInPixels) {
  // The main window's animation area, 570,0,634,64 pixels of a 640-pixel client: columns 71-79.
  TUnitScale scale(320, 230, 80, 29);
  EXPECT_EQ(scale.MapPixels({570, 0, 634, 64}), (TCellRect{71, 0, 8, 4}));
}

TEST(DesktopPixels, SmallScreenRuleFollowsTheTerminalWidth) {
  // 8 pixels a column: 80 columns are 640 pixels (small screen), 100 columns exactly 800.
  EXPECT_EQ(tui::DesktopPixels(80, 24), (owl::TPoint{640, 384}));
  EXPECT_EQ(tui::DesktopPixels(99, 30).x, 792);
  EXPECT_EQ(tui::DesktopPixels(100, 30).x, 800);
}

}  // namespace
