// The painter: draws every window of the desktop, its controls, the menu bar and an open menu into
// the cell grid. It reads the model and the front-end's view state and changes neither.
#pragma once

#include <optional>

#include "platform/owl/application.h"
#include "platform/tui/cell_grid.h"
#include "platform/tui/screen_layout.h"

namespace tui {

class TPainter {
 public:
  // `colors`: how many terminal colours the background may use (8 or 16; 0 for a terminal without
  // colour, where only the roles' attributes tell things apart).
  explicit TPainter(int colors = 16) : colors_(colors) {}
  // Draws the screen. The grid is resized to the layout's size. Returns the cell where the terminal's
  // cursor belongs (the caret of the focused edit, the caret row of a focused list), if any.
  std::optional<owl::TPoint> Paint(const owl::TApplication& app, const TViewState& view, const TScreenLayout& layout,
                                   TCellGrid& grid) const;

 private:
  int colors_;
};

// Draws one control of a placed window (used by the painter; exposed for the bench and tests).
void PaintControl(TCellGrid& grid, const TWindowPlace& place, const owl::TControlState& c, bool focused,
                  std::int8_t background, const TViewState& view, std::optional<owl::TPoint>& cursor);
// Draws the open drop-down list of a combo box above everything of its window.
void PaintDropDown(TCellGrid& grid, const TWindowPlace& place, const owl::TControlState& c, int screenRows);

// Text without its accelerator marks: "巡回(&A)" becomes "巡回(A)", "&&" becomes "&".
std::string WithoutAmpersands(std::string_view sjis);

}  // namespace tui
