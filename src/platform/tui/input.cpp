// Keys on the model: focus, windows, and the dispatch of a key to the focused control's family
// (lists and combo boxes in list_keys.cpp, text in edit_keys.cpp) or to the dialog.
#include "platform/tui/input.h"

#include <algorithm>
#include <optional>

#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "platform/tui/input_detail.h"

namespace tui {

using owl::TControlKind;
using owl::TControlState;
using owl::TUserInput;

bool CanFocus(const TControlState& c) {
  if (!c.enabled || !c.visible) return false;
  switch (c.kind) {
    case TControlKind::Button:
    case TControlKind::DefButton:
    case TControlKind::Edit:
    case TControlKind::ListBox:
    case TControlKind::ComboBox:
    case TControlKind::CheckBox:
    case TControlKind::RadioButton:
    case TControlKind::ScrollBar: return true;
    default: return false;
  }
}

namespace detail {

owl::TWindow* KeyboardWindow(owl::TApplication& app) {
  if (owl::TDialog* modal = app.ModalDialog()) return modal;
  return app.ActiveWindow();
}

bool Reachable(owl::TApplication& app, const owl::TWindow* window) {
  owl::TDialog* modal = app.ModalDialog();
  return !modal || window == modal || (window && window->Client() == modal);
}

}  // namespace detail

namespace {

using detail::ComboKey;
using detail::EditKey;
using detail::ListKey;

// The next (or previous) control the keyboard can reach, wrapping; the current one when alone.
int NextFocus(const owl::TWindow& w, int from, int step) {
  const auto& list = w.Controls();
  int n = static_cast<int>(list.size());
  if (n == 0) return 0;
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<std::size_t>(i)].id == from) at = i;
  }
  for (int k = 1; k <= n; ++k) {
    int i = ((at < 0 ? (step > 0 ? -1 : 0) : at) + step * k % n + n * 2) % n;
    if (CanFocus(list[static_cast<std::size_t>(i)])) return list[static_cast<std::size_t>(i)].id;
  }
  return from;
}

bool MoveFocus(owl::TWindow& w, int step) {
  int id = NextFocus(w, w.FocusId(), step);
  return id != 0 && TUserInput::Focus(w, id);
}

// The arrows: the next (or previous) reachable control of the focused control's group (from the
// nearest CS_GROUP control at or before it to the next one), wrapping. A radio button reached so
// is clicked when it is not checked, so that the arrows choose within a set of radios.
bool MoveInGroup(owl::TWindow& w, int step) {
  const auto& list = w.Controls();
  int n = static_cast<int>(list.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<std::size_t>(i)].id == w.FocusId()) at = i;
  }
  if (at < 0) return MoveFocus(w, step);
  int first = at;
  while (first > 0 && !(list[static_cast<std::size_t>(first)].style & owl::CS_GROUP)) --first;
  int last = at + 1;
  while (last < n && !(list[static_cast<std::size_t>(last)].style & owl::CS_GROUP)) ++last;
  int size = last - first;
  for (int k = 1; k < size; ++k) {
    const TControlState& c = list[static_cast<std::size_t>(first + ((at - first + step * k) % size + size) % size)];
    if (!CanFocus(c)) continue;
    const int id = c.id;
    bool radio = c.kind == TControlKind::RadioButton && c.check != 1;
    if (!TUserInput::Focus(w, id)) return false;
    return radio ? TUserInput::Click(w, id) : true;
  }
  return false;
}

// Enter: the default button's command, else IDOK. The focus stays where it is, as in Windows.
bool PressDefault(owl::TWindow& w) {
  for (const TControlState& c : w.Controls()) {
    if (c.kind == TControlKind::DefButton && c.enabled && c.visible) return TUserInput::Command(w, c.id);
  }
  return TUserInput::Command(w, owl::IDOK);
}

// The control whose accelerator is `ch`: buttons are focused and pressed, a label moves the focus to
// the control after it.
bool Accelerator(owl::TWindow& w, char32_t ch) {
  const auto& list = w.Controls();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TControlState& c = list[i];
    if (!c.visible || !c.enabled || static_cast<char32_t>(static_cast<unsigned char>(AcceleratorOf(c.text))) != ch || ch == 0) continue;
    switch (c.kind) {
      case TControlKind::Button:
      case TControlKind::DefButton:
      case TControlKind::CheckBox:
      case TControlKind::RadioButton: {
        // The focus goes with the press, so Space presses a button again after its label changed
        // (a course button loses its accelerator while it waits for the second press).
        const int id = c.id;
        TUserInput::Focus(w, id);
        return TUserInput::Click(w, id);
      }
      case TControlKind::Static:
      case TControlKind::GroupBox: {
        for (std::size_t k = i + 1; k < list.size(); ++k) {
          if (CanFocus(list[k])) return TUserInput::Focus(w, list[k].id);
        }
        return false;
      }
      default:
        if (CanFocus(c)) return TUserInput::Focus(w, c.id);
        break;
    }
  }
  return false;
}

bool MoveWindowKey(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TKeyAction& key) {
  owl::TWindow* w = app.ActiveWindow();
  const TWindowPlace* p = w ? layout.Find(w) : nullptr;
  if (!p || p->main || p->maximized) {
    view.moving = false;
    return false;
  }
  int dx = key.action == TAction::Left ? -1 : key.action == TAction::Right ? 1 : 0;
  int dy = key.action == TAction::Up ? -1 : key.action == TAction::Down ? 1 : 0;
  if (dx == 0 && dy == 0) {
    view.moving = false;
    return key.action == TAction::Enter || key.action == TAction::Cancel || key.action == TAction::MoveWindow;
  }
  int x = p->outer.x + dx;
  int y = p->outer.y + dy;
  if (x < 0 || y < 1 || x + p->outer.width > layout.Columns() || y + p->outer.height > layout.Rows()) return false;
  owl::TPoint& off = view.offsets[w->Handle()];
  off.x += dx;
  off.y += dy;
  return true;
}

// Keys for windows rather than controls: the menu, the next window, moving and closing a window.
// Nullopt for any other key.
std::optional<bool> WindowKey(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, owl::TWindow* top,
                              const TKeyAction& key) {
  switch (key.action) {
    case TAction::Menu: return !app.ModalDialog() && detail::OpenMenu(app, view, 0);
    case TAction::NextWindow: {
      if (app.ModalDialog()) return false;
      for (owl::TWindow* d : app.Desktop()) {
        if (d != app.ActiveWindow() && d->IsVisible()) {
          app.Activate(d);
          return true;
        }
      }
      return false;
    }
    case TAction::MoveWindow: {
      const TWindowPlace* p = top ? layout.Find(top) : nullptr;
      if (!p || p->main || p->maximized) return false;
      view.moving = true;
      return true;
    }
    case TAction::CloseWindow: return top && TUserInput::Close(*top);
    default: return std::nullopt;
  }
}

// Alt+letter: a control of the window, else (with no modal dialog) a popup of the menu bar.
bool AcceleratorKey(owl::TApplication& app, TViewState& view, owl::TWindow& w, char32_t ch) {
  if (Accelerator(w, ch)) return true;
  owl::TWindow* bar = MenuBarWindow(app);
  if (!app.ModalDialog() && bar) {
    int item = detail::MenuBarAccelerator(*bar->Menu(), ch);
    if (item >= 0) return detail::OpenMenu(app, view, item);
  }
  return false;
}

// A key of the window's accelerator table, unless the focused control takes it itself: a text field
// its characters, blanks and page keys, a button its Space. Nullopt when the table does not take it.
std::optional<bool> TableKey(owl::TWindow& w, const TControlState* c, const TKeyAction& key) {
  bool virtualKey = true;
  unsigned code = 0;
  switch (key.action) {
    case TAction::PageUp: code = owl::VK_PRIOR; break;
    case TAction::PageDown: code = owl::VK_NEXT; break;
    case TAction::Space: code = owl::VK_SPACE; break;
    case TAction::Char:
      if (key.ch >= 0x80) return std::nullopt;
      virtualKey = false;
      code = static_cast<unsigned>(key.ch);
      break;
    default: return std::nullopt;
  }
  if (c && CanFocus(*c)) {
    const bool text = c->kind == TControlKind::Edit ||
                      (c->kind == TControlKind::ComboBox && !(c->style & owl::CS_DROPDOWNLIST));
    const bool press = c->kind == TControlKind::Button || c->kind == TControlKind::DefButton ||
                       c->kind == TControlKind::CheckBox || c->kind == TControlKind::RadioButton;
    if (text || (press && key.action == TAction::Space)) return std::nullopt;
  }
  if (w.AcceleratorCommand(virtualKey, code) == 0) return std::nullopt;
  return TUserInput::Accelerator(w, virtualKey, code);
}

// What each kind of focused control does with a key: true or false when it took or refused the
// key, nullopt when it leaves the key to the dialog (DialogKey).
std::optional<bool> ListBoxKey(owl::TApplication& app, TViewState& view, const TWindowPlace* place, owl::TWindow& w,
                               const TControlState& c, const TKeyAction& key) {
  if (key.action == TAction::Enter || key.action == TAction::Cancel) return std::nullopt;
  if (key.action == TAction::Char && key.ch >= 0x80) return false;
  if (ListKey(app, view, w, c, place ? ShownRows(*place, c) : 1, key)) return true;
  if (key.action == TAction::Char) return false;
  return std::nullopt;
}

std::optional<bool> ComboBoxKey(TViewState& view, owl::TWindow& w, const TControlState& c, const TKeyAction& key) {
  if (ComboKey(w, c, key, view)) return true;
  if (c.dropped) return false;
  bool editable = !(c.style & owl::CS_DROPDOWNLIST);
  switch (key.action) {
    case TAction::Char:
    case TAction::Backspace:
    case TAction::Delete:
    case TAction::Left:
    case TAction::Right:
    case TAction::Home:
    case TAction::End:
    case TAction::Space:
      if (editable) return EditKey(w, c, key, view);
      break;
    default: break;
  }
  if (key.action == TAction::Char) return false;  // a letter is no accelerator while a list has the focus
  return std::nullopt;
}

std::optional<bool> EditControlKey(owl::TApplication& app, TViewState& view, const TWindowPlace* place, owl::TWindow& w,
                                   const TControlState& c, const TKeyAction& key) {
  bool multi = c.style & owl::CS_MULTILINE;
  if (key.action == TAction::Cancel) return std::nullopt;
  if (key.action == TAction::Enter && !(multi && (c.style & owl::CS_WANTRETURN))) return std::nullopt;
  if (!multi) return EditKey(w, c, key, view, 1);
  // A page key scrolls the text by the page as well as moving the cursor.
  int rows = place ? place->ControlRect(c).height : 1;
  int page = key.action == TAction::PageDown ? std::max(1, rows - 1)
           : key.action == TAction::PageUp ? -std::max(1, rows - 1) : 0;
  owl::HWND handle = w.Handle();
  int id = c.id;
  bool ok = EditKey(w, c, key, view, rows);
  detail::ScrollEdit(app, view, handle, id, rows, page, true);
  return ok;
}

std::optional<bool> ScrollBarKey(owl::TWindow& w, const TControlState& c, const TKeyAction& key) {
  switch (key.action) {
    case TAction::Up:
    case TAction::Left: return TUserInput::Scroll(w, c.id, owl::SB_LINEUP);
    case TAction::Down:
    case TAction::Right: return TUserInput::Scroll(w, c.id, owl::SB_LINEDOWN);
    case TAction::PageUp: return TUserInput::Scroll(w, c.id, owl::SB_PAGEUP);
    case TAction::PageDown: return TUserInput::Scroll(w, c.id, owl::SB_PAGEDOWN);
    case TAction::Home: return TUserInput::Scroll(w, c.id, owl::SB_TOP);
    case TAction::End: return TUserInput::Scroll(w, c.id, owl::SB_BOTTOM);
    default: return std::nullopt;
  }
}

// Buttons, check boxes and radio buttons: Space presses, Enter presses a plain button (elsewhere it
// is the default button's); the arrows are the dialog's, within the group.
std::optional<bool> ButtonKey(owl::TWindow& w, const TControlState& c, const TKeyAction& key) {
  if (key.action == TAction::Space) return TUserInput::Click(w, c.id);
  if (key.action == TAction::Enter && c.kind == TControlKind::Button) return TUserInput::Click(w, c.id);
  return std::nullopt;
}

std::optional<bool> ControlKey(owl::TApplication& app, TViewState& view, const TWindowPlace* place, owl::TWindow& w,
                               const TControlState& c, const TKeyAction& key) {
  switch (c.kind) {
    case TControlKind::ListBox: return ListBoxKey(app, view, place, w, c, key);
    case TControlKind::ComboBox: return ComboBoxKey(view, w, c, key);
    case TControlKind::Edit: return EditControlKey(app, view, place, w, c, key);
    case TControlKind::ScrollBar: return ScrollBarKey(w, c, key);
    case TControlKind::Button:
    case TControlKind::DefButton:
    case TControlKind::CheckBox:
    case TControlKind::RadioButton: return ButtonKey(w, c, key);
    default: return std::nullopt;
  }
}

// The dialog's keys, where the focused control left them: Enter the default button, Esc IDCANCEL,
// a plain letter an accelerator, the arrows the next control of the group.
bool DialogKey(owl::TWindow& w, const TKeyAction& key) {
  switch (key.action) {
    case TAction::Enter: return PressDefault(w);
    case TAction::Cancel: return TUserInput::Command(w, owl::IDCANCEL);
    case TAction::Char:
      // In a dialog a plain letter works as its accelerator when the focus is not in a text field.
      return key.ch < 0x80 && Accelerator(w, (key.ch >= U'A' && key.ch <= U'Z') ? key.ch - U'A' + U'a' : key.ch);
    case TAction::Up:
    case TAction::Left: return MoveInGroup(w, -1);
    case TAction::Down:
    case TAction::Right: return MoveInGroup(w, 1);
    default: return false;
  }
}

}  // namespace

bool TInput::TypeUtf8(owl::TApplication& app, TViewState& view, std::string_view utf8) {
  owl::TWindow* top = detail::KeyboardWindow(app);
  if (!top) return false;
  owl::TWindow& w = ControlsOf(*top);
  const TControlState* c = w.Control(w.FocusId());
  if (!c || (c->kind != TControlKind::Edit && !(c->kind == TControlKind::ComboBox && !(c->style & owl::CS_DROPDOWNLIST)))) {
    return false;
  }
  std::optional<std::string> sjis = cp932::FromUtf8(utf8);
  if (!sjis) return false;
  return detail::InsertText(view, w, *c, *sjis);
}

bool TInput::Key(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TKeyAction& key) {
  if (key.action == TAction::Interrupt) {
    // Whatever has the keyboard, the program closes at the loop's next safe point.
    view.menu.open = false;
    view.menu.path.clear();
    view.moving = false;
    app.RequestClose();
    return true;
  }
  if (view.menu.open) return detail::MenuKey(app, view, layout, key);
  if (view.moving) return MoveWindowKey(app, view, layout, key);
  owl::TWindow* top = detail::KeyboardWindow(app);
  if (std::optional<bool> done = WindowKey(app, view, layout, top, key)) return *done;
  if (!top) return false;
  owl::TWindow& w = ControlsOf(*top);
  switch (key.action) {
    case TAction::NextControl: return MoveFocus(w, 1);
    case TAction::PrevControl: return MoveFocus(w, -1);
    case TAction::Accelerator: return AcceleratorKey(app, view, w, key.ch);
    default: break;
  }
  const TControlState* c = w.Control(w.FocusId());
  if (std::optional<bool> done = TableKey(w, c, key)) return *done;
  if (c && CanFocus(*c)) {
    if (std::optional<bool> done = ControlKey(app, view, layout.Find(top), w, *c, key)) return *done;
  }
  return DialogKey(w, key);
}

}  // namespace tui
