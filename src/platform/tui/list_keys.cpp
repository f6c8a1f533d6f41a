// Keys on a focused list box or combo box: the caret, the selection, type-to-find, the drop-down.
#include <algorithm>

#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"
#include "platform/tui/input_detail.h"

namespace tui {

using owl::TControlState;
using owl::TUserInput;

namespace {

// Scrolls a list so that its caret is within the rows the screen shows (a scaled window shows
// fewer rows than the model counts).
void KeepCaretVisible(owl::TApplication& app, owl::HWND handle, int id, int rows) {
  // The window is looked up again by handle, because the call that moved the caret may have closed
  // it.
  owl::TWindow* w = app.GetWindow(handle);
  if (!w) return;
  const TControlState* c = w->Control(id);
  if (!c || c->caret < 0) return;
  int top = c->top;
  // Scrolls no further than needed: with top 2, 5 rows and the caret on row 8, top becomes 8 - 5 +
  // 1 = 4.
  if (c->caret < top) top = c->caret;
  else if (c->caret >= top + rows) top = c->caret - rows + 1;
  if (top != c->top) w->MutableControl(id)->top = top;
}

}  // namespace

namespace detail {

// Most keys only compute a target row, which is clamped and applied at the end. False means that
// the key was not used or that the model refused the change.
bool ListKey(owl::TApplication& app, TViewState& view, owl::TWindow& w, const TControlState& c, int rows,
             const TKeyAction& key) {
  int count = static_cast<int>(c.items.size());
  // An empty list accepts Space without doing anything and refuses all other keys. Returning here
  // also keeps the clamps below from getting an upper bound of -1.
  if (count == 0) return key.action == TAction::Space;
  int caret = std::clamp(c.caret, 0, count - 1);
  int target = caret;
  bool extend = false;
  switch (key.action) {
    case TAction::Up: target = c.caret < 0 ? 0 : caret - 1; break;  // a list without a caret starts at the top
    case TAction::Down: target = c.caret < 0 ? 0 : caret + 1; break;
    case TAction::ExtendUp:
    case TAction::ExtendDown:
      if (!(c.style & owl::CS_EXTENDED)) return false;
      // Extending continues from the end stored by the last Shift-arrow; the first one starts at
      // the caret. From caret 3, two Shift-Downs target row 4, then row 5.
      if (auto it = view.extendEnd.find({w.Handle(), c.id}); it != view.extendEnd.end()) target = it->second;
      target += key.action == TAction::ExtendUp ? -1 : 1;
      extend = true;
      break;
    // A page is one row less than the rows shown, so one old row stays in view; the max keeps the
    // step at 1 when a single row is shown.
    case TAction::PageUp: target = caret - std::max(1, rows - 1); break;
    case TAction::PageDown: target = caret + std::max(1, rows - 1); break;
    case TAction::Home: target = 0; break;
    case TAction::End: target = count - 1; break;
    case TAction::Space:
      if (c.caret < 0) return TUserInput::SelectRow(w, c.id, caret);
      return TUserInput::SelectRow(w, c.id, caret, false, (c.style & owl::CS_EXTENDED) != 0);
    case TAction::Char: {
      // Only ASCII is searched, since the prefix holds a single byte.
      if (key.ch >= 0x80) return false;
      char prefix[2] = {static_cast<char>(key.ch), 0};
      int row = owl::TListBox(&w, c.id).FindString(prefix, caret);
      if (row < 0) return false;
      target = row;
      break;
    }
    default: return false;
  }
  target = std::clamp(target, 0, count - 1);
  // Copied now because the calls below may close the window, after which neither `w` nor `c` may
  // be used.
  owl::HWND handle = w.Handle();
  int id = c.id;
  // An extended list moves its selection with the caret (Shift extends it from the anchor); a
  // multiple-selection list moves the caret only, Space toggles.
  if (extend) {
    // Stored after clamping, so pressing on past the last row does not pile up steps that must be
    // undone first.
    view.extendEnd[{handle, id}] = target;
    return TUserInput::SelectRow(w, id, target, true);
  }
  // A move without Shift ends the extension, and the next Shift-arrow starts from the caret again.
  view.extendEnd.erase({handle, id});
  bool ok = (c.style & owl::CS_EXTENDED) ? TUserInput::SelectRow(w, id, target) : TUserInput::MoveCaret(w, id, target);
  KeepCaretVisible(app, handle, id, rows);
  return ok;
}

// While the list is dropped, the arrows move only its caret, and Enter or Space makes the choice.
// While it is closed, Up and Down choose an item at once.
bool ComboKey(owl::TWindow& w, const TControlState& c, const TKeyAction& key, TViewState& view) {
  int count = static_cast<int>(c.items.size());
  bool simple = c.style & owl::CS_SIMPLE;
  if (c.dropped) {
    int caret = std::clamp(c.caret, 0, std::max(0, count - 1));
    switch (key.action) {
      case TAction::Up:
      case TAction::Down:
      case TAction::PageUp:
      case TAction::PageDown:
      case TAction::Home:
      case TAction::End: {
        // Home and End are steps of the whole count that the clamp cuts off: with 5 items and the
        // caret on 3, Home gives -2, so 0, and End gives 8, so 4.
        int step = key.action == TAction::Up ? -1 : key.action == TAction::Down ? 1
                 : key.action == TAction::PageUp ? -8 : key.action == TAction::PageDown ? 8
                 : key.action == TAction::Home ? -count : count;
        if (count > 0) w.MutableControl(c.id)->caret = std::clamp(caret + step, 0, count - 1);
        return true;
      }
      case TAction::Enter:
      case TAction::Space:
        // With nothing to choose, the key just closes the list.
        if (count == 0) {
          owl::TComboBox(&w, c.id).ShowList(false);
          return true;
        }
        return TUserInput::ChooseItem(w, c.id, caret);
      case TAction::Cancel:
      case TAction::OpenList:
        owl::TComboBox(&w, c.id).ShowList(false);
        return true;
      default: return false;
    }
  }
  switch (key.action) {
    case TAction::OpenList:
    case TAction::Enter:
      if (simple) return false;
      // The caret is set before the list shows, so the highlight starts on the current selection,
      // or on the first row when there is none.
      w.MutableControl(c.id)->caret = std::max(0, c.CurrentSelection());
      owl::TComboBox(&w, c.id).ShowList(true);
      w.Notify(c.id, owl::CBN_DROPDOWN);
      return true;
    case TAction::Up:
    case TAction::Down: {
      if (count == 0) return false;
      int sel = c.CurrentSelection();
      // Without a selection, both Up and Down choose the first item.
      int target = std::clamp(sel < 0 ? 0 : sel + (key.action == TAction::Up ? -1 : 1), 0, count - 1);
      // At either end the key counts as taken, but the same item is not chosen a second time.
      if (target == sel) return true;
      // The stored cursor belongs to the text before the choice. It is erased first, while the
      // window is sure to exist.
      view.editCursor.erase({w.Handle(), c.id});
      return TUserInput::ChooseItem(w, c.id, target);
    }
    default: break;
  }
  return false;
}

}  // namespace detail
}  // namespace tui
