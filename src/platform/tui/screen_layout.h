// Where each window of the desktop sits on the screen, and the front-end's own state (window moves,
// the open menu, edit cursors) that the model does not keep.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/window.h"
#include "platform/tui/cell_grid.h"
#include "platform/tui/layout.h"

namespace tui {

// The open menu: `path[0]` is the popup of the bar, each further entry the highlighted item of the
// popup at that depth (path[1] in the bar's popup, path[2] in a nested one ...).
struct TMenuState {
  bool open = false;
  owl::HWND window = 0;  // the window whose menu is open
  std::vector<int> path;
};

struct TViewState {
  std::map<owl::HWND, owl::TPoint> offsets;  // moves by the user, in cells
  TMenuState menu;
  std::map<std::pair<owl::HWND, int>, std::size_t> editCursor;  // byte offset in the edit text
  std::map<std::pair<owl::HWND, int>, int> editTop;  // first line shown of a multi-line edit
  std::map<std::pair<owl::HWND, int>, int> extendEnd;  // Shift-arrows: the moving end of a range
  bool moving = false;  // F7: the arrows move the active window
  std::optional<std::pair<owl::HWND, owl::TPoint>> drag;  // title bar pressed at a cell
  bool pressed = false;  // a button press was reported and acted on; its release is not a click
};

// One window on the screen.
struct TWindowPlace {
  owl::TWindow* window = nullptr;    // the desktop window
  owl::TWindow* controls = nullptr;  // the window whose controls are shown (a frame's client)
  TCellRect outer;                   // with border and title
  TCellRect client;                  // where the controls go
  TUnitScale scale{1, 1, 1, 1};
  bool main = false;                 // fills the screen under the menu bar
  bool maximized = false;            // a window shown maximized: fills the screen with its border
  bool active = false;
  // A control's cells on the screen.
  TCellRect ControlRect(const owl::TControlState& c) const;
};

class TScreenLayout {
 public:
  // The places of every visible desktop window, bottom first, on a `columns`×`rows` screen.
  void Compute(const owl::TApplication& app, const TViewState& view, int columns, int rows);
  const std::vector<TWindowPlace>& Places() const { return places_; }
  const TWindowPlace* Find(const owl::TWindow* window) const;
  // The topmost place containing the cell, or null.
  const TWindowPlace* At(int x, int y) const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  void CoverOwner(TWindowPlace& p) const;

  std::vector<TWindowPlace> places_;
  int columns_ = 0;
  int rows_ = 0;
};

// The window whose menu the menu bar shows: the active window when it has a menu of its own,
// else the main window (null when neither has one).
owl::TWindow* MenuBarWindow(const owl::TApplication& app);

// The dialog-unit size of the window's client: the template's size, else its client rectangle.
owl::TPoint ClientUnits(const owl::TWindow& window);
// The window whose controls a desktop window shows (a frame's client, else the window).
owl::TWindow& ControlsOf(owl::TWindow& window);
const owl::TWindow& ControlsOf(const owl::TWindow& window);
// Rows a list control shows on the screen (its height less the edit row of a simple combo box).
int ShownRows(const TWindowPlace& place, const owl::TControlState& c);
// The cells of a combo box's dropped list.
TCellRect DropDownRect(const TWindowPlace& place, const owl::TControlState& c, int screenRows);
// The first row shown in a dropped list of `height` rows: the highlighted row stays in view.
int DropDownTop(const owl::TControlState& c, int height);
// The menu bar's title cells: x and width of each top item.
std::vector<std::pair<int, int>> MenuBarCells(const owl::TMenu& menu);
// The box of a popup at depth d of an open menu (depth 1 is the bar's popup).
TCellRect PopupRect(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth, int columns, int rows);
// The first item shown in the popup at depth d: a popup taller than the screen scrolls with its
// highlighted item.
int PopupFirst(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth, int columns, int rows);
// The items of the popup at depth d (depth 1: the bar item's popup).
const std::vector<owl::TMenuItem>* PopupItems(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth);

}  // namespace tui
