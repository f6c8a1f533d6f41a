// Dialog units to terminal cells. One column is 4 dialog units across and one row 8 units down (the
// character cell of the dialog font); a window larger than the space it gets is scaled down to fit.
//
// The desktop size in pixels that the program reads is derived from the terminal: the model keeps
// 2 pixels per dialog unit, so one column is 8 pixels and one row 16. An 80×24 terminal is a
// 640×384 desktop (a small screen: at most 799 pixels wide); 100 columns or more make 800 pixels.
#pragma once

#include <vector>

#include "platform/owl/types.h"
#include "platform/tui/cell_grid.h"

namespace tui {

constexpr int kUnitsPerColumn = 4;
constexpr int kUnitsPerRow = 8;
constexpr int kPixelsPerColumn = 8;
constexpr int kPixelsPerRow = 16;
constexpr int kMinColumns = 80;
constexpr int kMinRows = 24;

// The desktop size in pixels of a terminal of `columns`×`rows` cells.
owl::TPoint DesktopPixels(int columns, int rows);

// The scale of one window: how its dialog-unit client maps onto the cells it is given.
class TUnitScale {
 public:
  // A client of `width`×`height` dialog units, shown in at most `maxColumns`×`maxRows` cells. At
  // full size it takes ceil(width/4) columns and ceil(height/8) rows; larger clients shrink.
  TUnitScale(int width, int height, int maxColumns, int maxRows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Scaled() const { return scaledX_ || scaledY_; }
  // A control rectangle in dialog units to cells relative to the client's top left. Every control
  // keeps at least one cell each way; edges are rounded down, so neighbours never overlap more than
  // the units they share.
  TCellRect Map(const owl::TRect& units) const;
  // A rectangle in pixels of the client (the picture of the main window).
  TCellRect MapPixels(const owl::TRect& pixels) const;
  // Cell column and row of a dialog-unit point.
  int Column(int x) const;
  int Row(int y) const;
  // When the rows are scaled, shrinks the space between controls rather than the controls: rows
  // whose dialog-unit tops (`tops`) differ stay different rows as long as there are rows enough,
  // keeping their order. A column of buttons 8 units apart thus keeps one row per button.
  void KeepRowsApart(const std::vector<int>& tops);

 private:
  int width_;
  int height_;
  int columns_;
  int rows_;
  bool scaledX_;
  bool scaledY_;
  std::vector<int> rowMap_;  // cell row of each full-size row, when KeepRowsApart applies
};

}  // namespace tui
