// The mouse on the model: menus, title bars (raise, move, close), and clicks, double clicks and the
// wheel on controls.
#include <algorithm>
#include <utility>

#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "platform/tui/input_detail.h"

namespace tui {
namespace {

using owl::TControlKind;
using owl::TControlState;
using owl::TUserInput;

// Routes a mouse event to menus, title bars and controls. TInput::Mouse first settles whether the
// event is a press, click or release, then tries in turn the end of a drag, an open menu, the menu
// bar row and the window under the cell. There it hands over to Wheel or ControlClick, which find
// the control and pass the action to the model. TViewState carries what must last between events:
// the held button, the start of a drag, window offsets, the menu path and edit cursors.
bool MenuClick(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TMouseEvent& e) {
  owl::TWindow* owner = app.GetWindow(view.menu.window);
  if (!owner || !owner->Menu() || view.menu.path.empty()) {
    view.menu = {};
    return false;
  }
  const owl::TMenu& menu = *owner->Menu();
  if (e.y == 0) {
    auto cells = MenuBarCells(menu);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (e.x >= cells[i].first && e.x < cells[i].first + cells[i].second) {
        if (view.menu.path[0] == static_cast<int>(i)) {
          view.menu = {};
          return true;
        }
        return detail::MenuChoose(app, view, 0, static_cast<int>(i));
      }
    }
  }
  // Innermost popup first, so that where popups overlap the deepest one takes the click. The path
  // is not empty here, so size() - 1 cannot wrap, and stopping at 1 keeps the unsigned counter
  // from passing zero.
  for (std::size_t depth = view.menu.path.size() - 1; depth >= 1; --depth) {  // the open popups
    if (!PopupItems(menu, view.menu.path, depth)) continue;
    TCellRect box = PopupRect(menu, view.menu.path, depth, layout.Columns(), layout.Rows());
    if (box.Contains(e.x, e.y)) {
      int index = e.y - box.y - 1 + PopupFirst(menu, view.menu.path, depth, layout.Columns(), layout.Rows());
      // The border rows take the click without choosing; the index above counts from the row under
      // the top border.
      if (e.y <= box.y || e.y >= box.Bottom() - 1) return true;
      return detail::MenuChoose(app, view, depth, index);
    }
  }
  view.menu = {};
  return true;
}

// The control under the cell: the interactive kinds win over statics and group boxes.
const TControlState* ControlAt(const TWindowPlace& p, int x, int y) {
  const TControlState* fallback = nullptr;
  for (const TControlState& c : p.controls->Controls()) {
    if (!c.visible || !p.ControlRect(c).Contains(x, y)) continue;
    if (CanFocus(c)) return &c;
    // The first such control is kept while the search goes on for a focusable one. Group boxes are
    // skipped, so a click on one counts as a click on the window's surface.
    if (!fallback && c.kind != TControlKind::GroupBox) fallback = &c;
  }
  return fallback;
}

bool ListClick(owl::TWindow& w, const TWindowPlace& p, const TControlState& c, const TMouseEvent& e) {
  TCellRect r = p.ControlRect(c);
  int rows = ShownRows(p, c);
  int listTop = r.y + (c.kind == TControlKind::ComboBox ? 1 : 0);
  int count = static_cast<int>(c.items.size());
  if (count > rows && e.x == r.Right() - 1 && r.width > 3) {
    // The list's scroll bar: arrows scroll a row, the track a page.
    int top = c.top;
    if (e.y == listTop) top -= 1;
    else if (e.y == listTop + rows - 1) top += 1;
    else top += (e.y - listTop < rows / 2) ? -rows : rows;
    // The half of the track decided the direction: with 6 rows, offset 1 goes a page up and offset
    // 4 a page down. With 20 items the top then stays within 0 to 14.
    owl::TListBox(&w, c.id).SetTopIndex(std::clamp(top, 0, std::max(0, count - rows)));
    return true;
  }
  int row = c.top + (e.y - listTop);
  if (row < 0 || row >= count) return TUserInput::Focus(w, c.id);
  if (c.kind == TControlKind::ComboBox) return TUserInput::ChooseItem(w, c.id, row);
  if (e.kind == TMouseEvent::DoubleClick) return TUserInput::DoubleClickRow(w, c.id, row);
  return TUserInput::SelectRow(w, c.id, row);
}

bool ScrollBarClick(owl::TWindow& w, const TWindowPlace& p, const TControlState& c, const TMouseEvent& e) {
  TCellRect r = p.ControlRect(c);
  bool horizontal = c.style & owl::CS_HORIZONTAL;
  int length = horizontal ? r.width : r.height;
  int at = horizontal ? e.x - r.x : e.y - r.y;
  if (length >= 3 && at == 0) return TUserInput::Scroll(w, c.id, owl::SB_LINEUP);
  if (length >= 3 && at == length - 1) return TUserInput::Scroll(w, c.id, owl::SB_LINEDOWN);
  // Below three cells there are no arrows and the whole bar pages. The lower limit on span keeps
  // the division defined when the range is empty.
  int track = std::max(1, length - 2);
  int span = std::max(1, c.rangeMax - c.rangeMin);
  // Length 12, range 0 to 100 and position 50 put the thumb at 1 + 50 * 9 / 100 = 5: cells 1 to 4
  // page up, 5 to 10 page down. The product is taken in long long so that a wide range does not
  // overflow.
  int thumb = 1 + static_cast<int>(static_cast<long long>(c.position - c.rangeMin) * (track - 1) / span);
  return TUserInput::Scroll(w, c.id, at < thumb ? owl::SB_PAGEUP : owl::SB_PAGEDOWN);
}

bool ControlClick(TViewState& view, const TWindowPlace& p, const TMouseEvent& e, int screenRows) {
  owl::TWindow& w = *p.controls;
  // An open drop-down list takes the click, or closes when the click is elsewhere.
  for (const TControlState& c : w.Controls()) {
    if (c.kind != TControlKind::ComboBox || !c.dropped || (c.style & owl::CS_SIMPLE)) continue;
    TCellRect shown = DropDownRect(p, c, screenRows);
    if (shown.Contains(e.x, e.y)) {
      int row = DropDownTop(c, shown.height) + (e.y - shown.y);
      if (row >= 0 && row < static_cast<int>(c.items.size())) return TUserInput::ChooseItem(w, c.id, row);
      // A row without an item still belongs to the list: the click is used up and the list stays
      // open.
      return true;
    }
    // Closing does not use up the click: it goes on to whatever lies under it.
    owl::TComboBox(&w, c.id).ShowList(false);
  }
  const TControlState* c = ControlAt(p, e.x, e.y);
  // The window's own surface: WM_LBUTTONDOWN, or WM_RBUTTONDOWN for the right button, which
  // controls ignore.
  if (!c || (c->kind == TControlKind::Static || c->kind == TControlKind::GroupBox)) {
    return !p.main && e.kind != TMouseEvent::DoubleClick && TUserInput::ClickSurface(w, e.right);
  }
  if (e.right) return true;
  switch (c->kind) {
    case TControlKind::Button:
    case TControlKind::DefButton:
    case TControlKind::CheckBox:
    case TControlKind::RadioButton: return TUserInput::Click(w, c->id);
    case TControlKind::ListBox: return ListClick(w, p, *c, e);
    case TControlKind::ComboBox: {
      TCellRect r = p.ControlRect(*c);
      if ((c->style & owl::CS_SIMPLE) && e.y > r.y) return ListClick(w, p, *c, e);
      if (c->style & owl::CS_SIMPLE) return TUserInput::Focus(w, c->id);
      // Both values are copied out of c; after Focus the control is looked up again by id.
      bool open = !c->dropped;
      int id = c->id;
      if (!TUserInput::Focus(w, id)) return false;
      if (open) {
        // The list's caret starts on the selected item, or on row 0 when the selection is
        // negative.
        w.MutableControl(id)->caret = std::max(0, w.Control(id)->CurrentSelection());
        owl::TComboBox(&w, id).ShowList(true);
        w.Notify(id, owl::CBN_DROPDOWN);
      } else {
        owl::TComboBox(&w, id).ShowList(false);
      }
      return true;
    }
    case TControlKind::Edit: {
      // In a one-line text that fits, the click puts the cursor at the character under it.
      TCellRect r = p.ControlRect(*c);
      std::size_t cursor = c->text.size();
      // Strictly narrower leaves a cell for the cursor behind the last character; otherwise the
      // cursor goes to the end of the text.
      if (!(c->style & owl::CS_MULTILINE) && static_cast<int>(cp932::DisplayWidth(c->text)) < r.width) {
        std::size_t cells = static_cast<std::size_t>(std::max(0, e.x - r.x));
        // In cp932 a one-byte character takes one cell and a two-byte one takes two, so the cell
        // offset serves as a byte count. In a 5-byte text, cell 9 is limited to 5, the end.
        cursor = cp932::SafeCutLength(c->text, std::min(cells, c->text.size()));
      }
      view.editCursor[{w.Handle(), c->id}] = cursor;
      return TUserInput::Focus(w, c->id);
    }
    case TControlKind::ScrollBar: return ScrollBarClick(w, p, *c, e);
    default: return false;
  }
}

bool Wheel(owl::TApplication& app, TViewState& view, owl::TWindow& w, const TWindowPlace& p, const TMouseEvent& e) {
  const TControlState* c = ControlAt(p, e.x, e.y);
  if (!c) return false;
  int step = e.kind == TMouseEvent::WheelUp ? -3 : 3;
  if (c->kind == TControlKind::ListBox) {
    int rows = ShownRows(p, *c);
    int count = static_cast<int>(c->items.size());
    owl::TListBox(&w, c->id).SetTopIndex(std::clamp(c->top + step, 0, std::max(0, count - rows)));
    return true;
  }
  if (c->kind == TControlKind::ScrollBar) {
    return TUserInput::Scroll(w, c->id, step < 0 ? owl::SB_LINEUP : owl::SB_LINEDOWN);
  }
  if (c->kind == TControlKind::Edit && (c->style & owl::CS_MULTILINE)) {
    detail::ScrollEdit(app, view, w.Handle(), c->id, p.ControlRect(*c).height, step, false);
    return true;
  }
  return false;
}

}  // namespace

bool TInput::Mouse(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TMouseEvent& event) {
  TMouseEvent e = event;
  if (e.kind == TMouseEvent::Release) {
    bool pressed = std::exchange(view.pressed, false);
    // curses reports a press and release that come in one read as a release alone: a click.
    if (!view.drag && !pressed) e.kind = TMouseEvent::Click;
  } else if (e.kind == TMouseEvent::Press) {
    view.pressed = true;
  } else if (e.kind == TMouseEvent::Click || e.kind == TMouseEvent::DoubleClick) {
    view.pressed = false;
  }
  if (e.kind == TMouseEvent::Release) {
    // The press has already acted, so a release that ends no drag is dropped.
    if (!view.drag) return true;
    auto [handle, from] = *view.drag;
    view.drag.reset();
    owl::TWindow* w = app.GetWindow(handle);
    const TWindowPlace* p = w ? layout.Find(w) : nullptr;
    if (!p) return false;
    // The corner moves as far as the mouse did, limited by the screen and the menu bar row. A
    // window at (10, 5) pressed at (12, 5) and released at (20, 9) goes to (18, 9) if it fits
    // there, which adds (8, 4) to its offset.
    int x = std::clamp(p->outer.x + e.x - from.x, 0, std::max(0, layout.Columns() - p->outer.width));
    int y = std::clamp(p->outer.y + e.y - from.y, 1, std::max(1, layout.Rows() - p->outer.height));
    owl::TPoint& off = view.offsets[handle];
    off.x += x - p->outer.x;
    off.y += y - p->outer.y;
    return true;
  }
  bool click = e.kind == TMouseEvent::Click || e.kind == TMouseEvent::DoubleClick || e.kind == TMouseEvent::Press;
  if (view.menu.open) return click ? MenuClick(app, view, layout, e) : true;
  if (click && e.y == 0) {
    owl::TWindow* main = MenuBarWindow(app);
    if (!main || !main->Menu()) return false;
    auto cells = MenuBarCells(*main->Menu());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (e.x >= cells[i].first && e.x < cells[i].first + cells[i].second) return detail::OpenMenu(app, view, static_cast<int>(i));
    }
    return false;
  }
  const TWindowPlace* p = layout.At(e.x, e.y);
  if (!p) return false;
  // Checked before the wheel and Activate, so a window that fails it is neither scrolled nor
  // raised.
  if (!detail::Reachable(app, p->window)) return false;
  if (e.kind == TMouseEvent::WheelUp || e.kind == TMouseEvent::WheelDown) return Wheel(app, view, *p->controls, *p, e);
  if (!p->active) app.Activate(p->window);
  if (!p->main && e.y == p->outer.y) {
    if (e.right) return true;
    // The three cells of the [x] mark: a right edge of 30 gives cells 26 to 28.
    if (e.x >= p->outer.Right() - 4 && e.x < p->outer.Right() - 1) return TUserInput::Close(*p->window);
    if (e.kind == TMouseEvent::Press && !p->maximized) view.drag = std::make_pair(p->window->Handle(), owl::TPoint{e.x, e.y});
    return true;
  }
  return ControlClick(view, *p, e, layout.Rows());
}

}  // namespace tui
