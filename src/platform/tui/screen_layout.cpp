// Window places on the screen and the shared geometry of lists, drop-downs and menus.
#include "platform/tui/screen_layout.h"

#include <algorithm>

#include "platform/owl/dialog.h"
#include "platform/text/cp932.h"

namespace tui {
namespace {

// Width of a title as shown: the & of the accelerator is not drawn.
int ShownWidth(std::string_view s) {
  // The display width still counts the &, so each one takes a cell off again, and the character
  // after it is skipped, which makes && count as one shown &. "&File" gives 5 - 1 = 4, "A&&B"
  // gives 4 - 1 = 3.
  int w = static_cast<int>(cp932::DisplayWidth(s));
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (cp932::IsLeadByte(s[i])) {
      ++i;
    } else if (s[i] == '&') {
      --w;
      ++i;
    }
  }
  return std::max(0, w);
}

}  // namespace

owl::TWindow* MenuBarWindow(const owl::TApplication& app) {
  owl::TWindow* active = app.ActiveWindow();
  // An active window with an empty menu does not take over the bar, whereas the main window is
  // accepted even when its menu has no items.
  if (active && active->IsWindow() && active->Menu() && !active->Menu()->Items().empty()) return active;
  owl::TWindow* main = app.MainWindow();
  return main && main->IsWindow() && main->Menu() ? main : nullptr;
}

owl::TPoint ClientUnits(const owl::TWindow& window) {
  const owl::TWindow& w = ControlsOf(window);
  if (auto* dialog = dynamic_cast<const owl::TDialog*>(&w); dialog && dialog->LoadedTemplate()) {
    return owl::TPoint{dialog->LoadedTemplate()->width, dialog->LoadedTemplate()->height};
  }
  // A template is already in dialog units, but a client rectangle counts two pixels to the unit:
  // 640x400 becomes 320x200. The floor of 1 keeps an empty rectangle from giving the scale a zero
  // size.
  owl::TRect r = w.ClientRect();
  return owl::TPoint{std::max(1, r.Width() / 2), std::max(1, r.Height() / 2)};
}

owl::TWindow& ControlsOf(owl::TWindow& window) {
  owl::TWindow* client = window.Client();
  return (client && client->IsWindow()) ? *client : window;
}

const owl::TWindow& ControlsOf(const owl::TWindow& window) {
  owl::TWindow* client = window.Client();
  return (client && client->IsWindow()) ? *client : window;
}

TCellRect TWindowPlace::ControlRect(const owl::TControlState& c) const {
  // The scale maps to cells relative to the client area, so the result is right only once Compute
  // has set both scale and client.
  TCellRect r = scale.Map(c.rect);
  r.x += client.x;
  r.y += client.y;
  return r;
}

int ShownRows(const TWindowPlace& place, const owl::TControlState& c) {
  TCellRect r = place.ControlRect(c);
  if (c.kind == owl::TControlKind::ComboBox) return (c.style & owl::CS_SIMPLE) ? std::max(1, r.height - 1) : 0;
  return std::max(1, r.height);
}

TCellRect DropDownRect(const TWindowPlace& place, const owl::TControlState& c, int screenRows) {
  TCellRect r = place.ControlRect(c);
  int count = static_cast<int>(c.items.size());
  int below = screenRows - (r.y + 1);
  // The list opens under the edit row and takes at most 8 rows or what is left below: 20 items
  // under a box at row 20 of 24 get 24 - 21 = 3 rows. An empty list still gets one.
  int height = std::clamp(count, 1, std::max(1, std::min(8, below)));
  return TCellRect{r.x, r.y + 1, r.width, height};
}

int DropDownTop(const owl::TControlState& c, int height) {
  int count = static_cast<int>(c.items.size());
  // Puts the highlighted row last once it passes the first page: caret 10 of 20 items in 8 rows
  // gives top 3, showing 3 to 10. A caret of -1 gives 0.
  return std::clamp(c.caret - height + 1, 0, std::max(0, count - height));
}

// A window over a narrower owner (a box over the window that shows it) that would leave a row or
// two of the owner's border peeking out above or below reaches over them: no fragment of a border
// stands beside it.
void TScreenLayout::CoverOwner(TWindowPlace& p) const {
  owl::TWindow* owner = p.window->Parent();
  // Only owners already placed are found, so this relies on Compute adding windows from the bottom
  // up and adding p itself after the call.
  const TWindowPlace* below = owner ? Find(owner) : nullptr;
  if (!below || below->main) return;
  const TCellRect& o = below->outer;
  if (o.x < p.outer.x || o.Right() > p.outer.Right()) return;
  const int top = std::min(p.outer.y, o.y);
  const int bottom = std::max(p.outer.Bottom(), o.Bottom());
  constexpr int kMostRows = 2;
  // The rows above and below are counted together. An owner on rows 5 to 14 and a box on rows 6 to
  // 13 differ by 1 + 1, so the box grows to rows 5 to 14. Only outer changes; client stays, and
  // the controls do not move.
  if (p.outer.y - top + bottom - p.outer.Bottom() > kMostRows || top < 1 || bottom > rows_) return;
  p.outer.height = bottom - top;
  p.outer.y = top;
}

void TScreenLayout::Compute(const owl::TApplication& app, const TViewState& view, int columns, int rows) {
  places_.clear();
  columns_ = columns;
  rows_ = rows;
  owl::TWindow* main = app.MainWindow();
  owl::TWindow* active = app.ActiveWindow();
  std::vector<owl::TWindow*> order = app.Desktop();
  // The main window fills the screen, so it is drawn first whatever its place in the z-order.
  std::stable_partition(order.begin(), order.end(), [main](owl::TWindow* w) { return w == main; });
  for (owl::TWindow* w : order) {
    if (!w->IsWindow() || !w->IsVisible() || w->IsChildWindow()) continue;
    TWindowPlace p;
    p.window = w;
    p.controls = &ControlsOf(*w);
    owl::TPoint units = ClientUnits(*w);
    p.active = (w == active);
    std::vector<int> tops;
    for (const owl::TControlState& c : p.controls->Controls()) tops.push_back(c.rect.top);
    if (w == main) {
      p.main = true;
      // Row 0 belongs to the menu bar, so every window starts at row 1 or lower.
      p.outer = TCellRect{0, 1, columns, std::max(1, rows - 1)};
      p.client = p.outer;
      p.scale = TUnitScale(units.x, units.y, p.client.width, p.client.height);
      p.scale.KeepRowsApart(tops);
    } else if (w->IsMaximized()) {
      p.maximized = true;
      p.outer = TCellRect{0, 1, columns, std::max(3, rows - 1)};
      p.scale = TUnitScale(units.x, units.y, std::max(1, columns - 2), std::max(1, rows - 3));
      p.scale.KeepRowsApart(tops);
      p.client = TCellRect{1, 2, p.scale.Columns(), p.scale.Rows()};
    } else {
      p.scale = TUnitScale(units.x, units.y, std::max(1, columns - 2), std::max(1, rows - 3));
      // Columns and Rows are read only after this call, so that the border is built around the
      // final scale.
      p.scale.KeepRowsApart(tops);
      int width = p.scale.Columns() + 2;
      int height = p.scale.Rows() + 2;
      int x = (columns - width) / 2;
      // Centres the window in the rows under the menu bar: 10 rows on a screen of 24 start at 1 +
      // 13 / 2 = 7.
      int y = 1 + (rows - 1 - height) / 2;
      if (auto it = view.offsets.find(w->Handle()); it != view.offsets.end()) {
        x += it->second.x;
        y += it->second.y;
      }
      // Clamping after the user's move keeps the window on the screen whatever offset is stored. A
      // window too large for the screen is held at column 0 and row 1, so its title stays
      // reachable.
      x = std::clamp(x, 0, std::max(0, columns - width));
      y = std::clamp(y, 1, std::max(1, rows - height));
      p.outer = TCellRect{x, y, width, height};
      p.client = TCellRect{x + 1, y + 1, p.scale.Columns(), p.scale.Rows()};
      CoverOwner(p);
    }
    places_.push_back(p);
  }
}

const TWindowPlace* TScreenLayout::Find(const owl::TWindow* window) const {
  for (const TWindowPlace& p : places_) {
    // Either the frame or its client finds the same place. The pointer is good until the next
    // Compute, which empties the list.
    if (p.window == window || p.controls == window) return &p;
  }
  return nullptr;
}

const TWindowPlace* TScreenLayout::At(int x, int y) const {
  // Places are stored bottom first, so the first hit from the back is the topmost window.
  for (auto it = places_.rbegin(); it != places_.rend(); ++it) {
    if (it->outer.Contains(x, y)) return &*it;
  }
  return nullptr;
}

std::vector<std::pair<int, int>> MenuBarCells(const owl::TMenu& menu) {
  std::vector<std::pair<int, int>> out;
  int x = 1;
  for (const owl::TMenuItem& item : menu.Items()) {
    // Each title gets two cells of padding: "&File" and "&Edit" occupy (1, 6) and (7, 6).
    int w = ShownWidth(item.title) + 2;
    out.emplace_back(x, w);
    x += w;
  }
  return out;
}

const std::vector<owl::TMenuItem>* PopupItems(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth) {
  if (path.empty() || depth == 0 || path.size() < depth) return nullptr;
  const std::vector<owl::TMenuItem>* items = &menu.Items();
  for (std::size_t k = 0; k < depth; ++k) {
    int i = path[k];
    // An index of -1, for no highlighted item, ends the walk with null just as an item without a
    // popup does.
    if (i < 0 || i >= static_cast<int>(items->size())) return nullptr;
    const owl::TMenuItem& item = (*items)[static_cast<std::size_t>(i)];
    if (!item.IsPopup()) return nullptr;
    items = &item.popup;
  }
  return items;
}

TCellRect PopupRect(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth, int columns, int rows) {
  const std::vector<owl::TMenuItem>* items = PopupItems(menu, path, depth);
  if (!items) return {};
  int width = 0;
  for (const owl::TMenuItem& item : *items) width = std::max(width, ShownWidth(item.title));
  width += 6;  // border, check mark, blank, arrow of a nested popup
  int height = static_cast<int>(items->size()) + 2;
  int x = 0;
  int y = 1;
  if (depth == 1) {
    auto cells = MenuBarCells(menu);
    x = cells[static_cast<std::size_t>(path[0])].first;
  } else {
    // PopupRect and PopupFirst call each other, but the depth falls by one here, so the recursion
    // ends at the bar's popup.
    TCellRect parent = PopupRect(menu, path, depth - 1, columns, rows);
    x = parent.Right() - 1;
    // The nested box starts level with its parent item, less the rows scrolled away, and shares
    // the parent's right border column. Item 3 of an unscrolled popup at row 1 gives 1 + 1 + 3 =
    // 5.
    y = parent.y + 1 + path[depth - 1] - PopupFirst(menu, path, depth - 1, columns, rows);
  }
  width = std::min(width, columns);
  height = std::min(height, rows - 1);
  x = std::clamp(x, 0, std::max(0, columns - width));
  y = std::clamp(y, 1, std::max(1, rows - height));
  return TCellRect{x, y, width, height};
}

int PopupFirst(const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth, int columns, int rows) {
  const std::vector<owl::TMenuItem>* items = PopupItems(menu, path, depth);
  if (!items) return 0;
  int shown = PopupRect(menu, path, depth, columns, rows).height - 2;
  int count = static_cast<int>(items->size());
  int hot = depth < path.size() ? path[depth] : 0;
  if (shown <= 0 || count <= shown) return 0;
  // With 30 items on 24 rows the box is 23 high and shows 21; highlighting item 25 gives 25 - 21 +
  // 1 = 5, so items 5 to 25 are visible.
  return std::clamp(hot - shown + 1, 0, count - shown);
}

}  // namespace tui
