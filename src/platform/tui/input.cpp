// Keys on the model: focus, lists, combo boxes, edits, buttons, scroll bars and windows.
#include "platform/tui/input.h"

#include <algorithm>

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

std::size_t EditCursor(const TViewState& view, const owl::TWindow& w, const TControlState& c) {
  auto it = view.editCursor.find({w.Handle(), c.id});
  std::size_t fresh = (c.style & owl::CS_READONLY) ? 0 : c.text.size();  // a text to read starts at its top
  std::size_t at = it == view.editCursor.end() ? fresh : std::min(it->second, c.text.size());
  return cp932::SafeCutLength(c.text, at);
}

bool InsertText(TViewState& view, owl::TWindow& w, const TControlState& c, std::string_view sjis) {
  if (c.style & owl::CS_READONLY) return false;
  std::size_t at = EditCursor(view, w, c);
  std::string text = c.text.substr(0, at) + std::string(sjis) + c.text.substr(at);
  if (c.textLimit != 0 && text.size() > c.textLimit) return false;
  view.editCursor[{w.Handle(), c.id}] = at + sjis.size();
  return TUserInput::TypeText(w, c.id, text);
}

int EditLines(std::string_view text) { return EditLineOf(text, text.size()) + 1; }

int EditLineOf(std::string_view text, std::size_t at) {
  int line = 0;
  for (std::size_t i = 0; i < text.size() && i < at; ++i) {
    if (cp932::IsLeadByte(text[i])) ++i;
    else if (text[i] == '\n') ++line;
  }
  return line;
}

void ScrollEdit(owl::TApplication& app, TViewState& view, owl::HWND handle, int id, int rows, int scroll, bool follow) {
  owl::TWindow* w = app.GetWindow(handle);
  const TControlState* c = w ? w->Control(id) : nullptr;
  if (!c) return;
  rows = std::max(1, rows);
  int cursorLine = EditLineOf(c->text, EditCursor(view, *w, *c));
  auto it = view.editTop.find({handle, id});
  int top = it != view.editTop.end() ? it->second : std::max(0, cursorLine - rows + 1);
  top = std::clamp(top + scroll, 0, std::max(0, EditLines(c->text) - rows));
  if (follow) {
    if (cursorLine < top) top = cursorLine;
    else if (cursorLine >= top + rows) top = cursorLine - rows + 1;
  }
  view.editTop[{handle, id}] = top;
}

}  // namespace detail

namespace {

using detail::EditCursor;
using detail::InsertText;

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

// Scrolls a list so that its caret is within the rows the screen shows (a scaled window shows
// fewer rows than the model counts).
void KeepCaretVisible(owl::TApplication& app, owl::HWND handle, int id, int rows) {
  owl::TWindow* w = app.GetWindow(handle);
  if (!w) return;
  const TControlState* c = w->Control(id);
  if (!c || c->caret < 0) return;
  int top = c->top;
  if (c->caret < top) top = c->caret;
  else if (c->caret >= top + rows) top = c->caret - rows + 1;
  if (top != c->top) w->MutableControl(id)->top = top;
}

bool ListKey(owl::TApplication& app, TViewState& view, owl::TWindow& w, const TControlState& c, int rows,
             const TKeyAction& key) {
  int count = static_cast<int>(c.items.size());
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
      if (auto it = view.extendEnd.find({w.Handle(), c.id}); it != view.extendEnd.end()) target = it->second;
      target += key.action == TAction::ExtendUp ? -1 : 1;
      extend = true;
      break;
    case TAction::PageUp: target = caret - std::max(1, rows - 1); break;
    case TAction::PageDown: target = caret + std::max(1, rows - 1); break;
    case TAction::Home: target = 0; break;
    case TAction::End: target = count - 1; break;
    case TAction::Space:
      if (c.caret < 0) return TUserInput::SelectRow(w, c.id, caret);
      return TUserInput::SelectRow(w, c.id, caret, false, (c.style & owl::CS_EXTENDED) != 0);
    case TAction::Char: {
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
  owl::HWND handle = w.Handle();
  int id = c.id;
  // An extended list moves its selection with the caret (Shift extends it from the anchor); a
  // multiple-selection list moves the caret only, Space toggles.
  if (extend) {
    view.extendEnd[{handle, id}] = target;
    return TUserInput::SelectRow(w, id, target, true);
  }
  view.extendEnd.erase({handle, id});
  bool ok = (c.style & owl::CS_EXTENDED) ? TUserInput::SelectRow(w, id, target) : TUserInput::MoveCaret(w, id, target);
  KeepCaretVisible(app, handle, id, rows);
  return ok;
}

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
        int step = key.action == TAction::Up ? -1 : key.action == TAction::Down ? 1
                 : key.action == TAction::PageUp ? -8 : key.action == TAction::PageDown ? 8
                 : key.action == TAction::Home ? -count : count;
        if (count > 0) w.MutableControl(c.id)->caret = std::clamp(caret + step, 0, count - 1);
        return true;
      }
      case TAction::Enter:
      case TAction::Space:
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
      w.MutableControl(c.id)->caret = std::max(0, c.CurrentSelection());
      owl::TComboBox(&w, c.id).ShowList(true);
      w.Notify(c.id, owl::CBN_DROPDOWN);
      return true;
    case TAction::Up:
    case TAction::Down: {
      if (count == 0) return false;
      int sel = c.CurrentSelection();
      int target = std::clamp(sel < 0 ? 0 : sel + (key.action == TAction::Up ? -1 : 1), 0, count - 1);
      if (target == sel) return true;
      view.editCursor.erase({w.Handle(), c.id});
      return TUserInput::ChooseItem(w, c.id, target);
    }
    default: break;
  }
  return false;
}

// Line starts of a multi-line edit's text.
std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (cp932::IsLeadByte(text[i])) ++i;
    else if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

std::size_t PreviousChar(std::string_view text, std::size_t at) {
  std::size_t prev = 0;
  for (std::size_t i = 0; i < at;) {
    prev = i;
    i += (cp932::IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
  }
  if (prev > 0 && text[prev] == '\n' && text[prev - 1] == '\r') --prev;  // a line break goes whole
  return prev;
}

std::size_t NextChar(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + ((cp932::IsLeadByte(text[at]) && at + 1 < text.size()) ? 2 : 1);
}

bool EditKey(owl::TWindow& w, const TControlState& c, const TKeyAction& key, TViewState& view, int rows = 1) {
  bool multi = (c.kind == TControlKind::Edit) && (c.style & owl::CS_MULTILINE);
  std::size_t at = EditCursor(view, w, c);
  auto& cursor = view.editCursor[{w.Handle(), c.id}];
  std::string_view text(c.text);
  switch (key.action) {
    case TAction::Left: cursor = PreviousChar(text, at); return true;
    case TAction::Right: cursor = NextChar(text, at); return true;
    case TAction::Home:
    case TAction::End: {
      if (!multi) {
        cursor = key.action == TAction::Home ? 0 : text.size();
        return true;
      }
      auto starts = LineStarts(text);
      std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      if (key.action == TAction::Home) {
        cursor = starts[line];
      } else {
        std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
        if (end > starts[line] && end <= text.size() && end > 0 && line + 1 < starts.size() && text[end - 1] == '\r') --end;
        cursor = end;
      }
      return true;
    }
    case TAction::Up:
    case TAction::Down:
    case TAction::PageUp:
    case TAction::PageDown: {
      if (!multi) return false;
      auto starts = LineStarts(text);
      std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      std::size_t column = at - starts[line];
      bool page = key.action == TAction::PageUp || key.action == TAction::PageDown;
      std::size_t step = page ? static_cast<std::size_t>(std::max(1, rows - 1)) : 1;
      bool up = key.action == TAction::Up || key.action == TAction::PageUp;
      std::size_t target = up ? (line < step ? 0 : line - step) : std::min(line + step, starts.size() - 1);
      if (target == line) return true;
      std::size_t end = target + 1 < starts.size() ? starts[target + 1] - 1 : text.size();
      if (end > starts[target] && text[end - 1] == '\r') --end;
      std::size_t want = std::min(starts[target] + column, end);
      std::string_view lineText = text.substr(starts[target], want - starts[target]);
      cursor = starts[target] + cp932::SafeCutLength(lineText, lineText.size());
      return true;
    }
    case TAction::Backspace: {
      if (at == 0) return false;
      std::size_t prev = PreviousChar(text, at);
      std::string next = c.text.substr(0, prev) + c.text.substr(at);
      if (c.style & owl::CS_READONLY) return false;
      cursor = prev;
      return TUserInput::TypeText(w, c.id, next);
    }
    case TAction::Delete: {
      if (at >= text.size() || (c.style & owl::CS_READONLY)) return false;
      std::string next = c.text.substr(0, at) + c.text.substr(NextChar(text, at));
      return TUserInput::TypeText(w, c.id, next);
    }
    case TAction::Space: return InsertText(view, w, c, " ");
    case TAction::Enter:
      if (multi && (c.style & owl::CS_WANTRETURN)) return InsertText(view, w, c, "\r\n");
      return PressDefault(w);
    case TAction::Char: {
      std::string utf8;
      AppendUtf8(utf8, key.ch);
      std::optional<std::string> sjis = cp932::FromUtf8(utf8);
      if (!sjis || sjis->empty()) return false;
      return InsertText(view, w, c, *sjis);
    }
    default: return false;
  }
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
  if (!p || p->main) {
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
  return InsertText(view, w, *c, *sjis);
}

bool TInput::Key(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TKeyAction& key) {
  if (view.menu.open) return detail::MenuKey(app, view, layout, key);
  if (view.moving) return MoveWindowKey(app, view, layout, key);
  owl::TWindow* top = detail::KeyboardWindow(app);
  switch (key.action) {
    case TAction::Menu: return !app.ModalDialog() && detail::OpenMenu(app, view, 0);
    case TAction::NextWindow: {
      if (app.ModalDialog()) return false;
      std::vector<owl::TWindow*> desktop = app.Desktop();
      for (owl::TWindow* d : desktop) {
        if (d != app.ActiveWindow() && d->IsVisible()) {
          app.Activate(d);
          return true;
        }
      }
      return false;
    }
    case TAction::MoveWindow: {
      const TWindowPlace* p = top ? layout.Find(top) : nullptr;
      if (!p || p->main) return false;
      view.moving = true;
      return true;
    }
    case TAction::CloseWindow: return top && TUserInput::Close(*top);
    default: break;
  }
  if (!top) return false;
  owl::TWindow& w = ControlsOf(*top);
  const TWindowPlace* place = layout.Find(top);
  const TControlState* c = w.Control(w.FocusId());
  if (c && !CanFocus(*c)) c = nullptr;
  if (key.action == TAction::NextControl) return MoveFocus(w, 1);
  if (key.action == TAction::PrevControl) return MoveFocus(w, -1);
  if (key.action == TAction::Accelerator) {
    if (Accelerator(w, key.ch)) return true;
    owl::TWindow* main = app.MainWindow();
    if (!app.ModalDialog() && main && main->Menu()) {
      int item = detail::MenuBarAccelerator(*main->Menu(), key.ch);
      if (item >= 0) return detail::OpenMenu(app, view, item);
    }
    return false;
  }
  if (c) {
    switch (c->kind) {
      case TControlKind::ListBox:
        if (key.action == TAction::Enter || key.action == TAction::Cancel) break;
        if (key.action == TAction::Char && key.ch >= 0x80) return false;
        if (ListKey(app, view, w, *c, place ? ShownRows(*place, *c) : 1, key)) return true;
        if (key.action == TAction::Char) return false;
        break;
      case TControlKind::ComboBox: {
        if (ComboKey(w, *c, key, view)) return true;
        if (c->dropped) return false;
        bool editable = !(c->style & owl::CS_DROPDOWNLIST);
        if (editable && (key.action == TAction::Char || key.action == TAction::Backspace || key.action == TAction::Delete ||
                         key.action == TAction::Left || key.action == TAction::Right || key.action == TAction::Home ||
                         key.action == TAction::End || key.action == TAction::Space)) {
          return EditKey(w, *c, key, view);
        }
        if (key.action == TAction::Char) return false;
        break;
      }
      case TControlKind::Edit:
        if (key.action == TAction::Cancel) break;
        if (key.action == TAction::Enter && !((c->style & owl::CS_MULTILINE) && (c->style & owl::CS_WANTRETURN))) break;
        if (c->style & owl::CS_MULTILINE) {
          // A page key scrolls the text by the page as well as moving the cursor.
          int rows = place ? place->ControlRect(*c).height : 1;
          int page = key.action == TAction::PageDown ? std::max(1, rows - 1)
                   : key.action == TAction::PageUp ? -std::max(1, rows - 1) : 0;
          owl::HWND handle = w.Handle();
          int id = c->id;
          bool ok = EditKey(w, *c, key, view, rows);
          detail::ScrollEdit(app, view, handle, id, rows, page, true);
          return ok;
        }
        return EditKey(w, *c, key, view, 1);
      case TControlKind::ScrollBar: {
        unsigned code = 0;
        switch (key.action) {
          case TAction::Up:
          case TAction::Left: code = owl::SB_LINEUP; break;
          case TAction::Down:
          case TAction::Right: code = owl::SB_LINEDOWN; break;
          case TAction::PageUp: code = owl::SB_PAGEUP; break;
          case TAction::PageDown: code = owl::SB_PAGEDOWN; break;
          case TAction::Home: code = owl::SB_TOP; break;
          case TAction::End: code = owl::SB_BOTTOM; break;
          default: code = 99; break;
        }
        if (code != 99) return TUserInput::Scroll(w, c->id, code);
        break;
      }
      case TControlKind::Button:
      case TControlKind::DefButton:
      case TControlKind::CheckBox:
      case TControlKind::RadioButton:
        if (key.action == TAction::Space) return TUserInput::Click(w, c->id);
        if (key.action == TAction::Enter && c->kind == TControlKind::Button) return TUserInput::Click(w, c->id);
        if (key.action == TAction::Up || key.action == TAction::Left) return MoveInGroup(w, -1);
        if (key.action == TAction::Down || key.action == TAction::Right) return MoveInGroup(w, 1);
        break;
      default: break;
    }
  }
  switch (key.action) {
    case TAction::Enter: return PressDefault(w);
    case TAction::Cancel: return TUserInput::Command(w, owl::IDCANCEL);
    case TAction::Char:
      // In a dialog a plain letter works as its accelerator when the focus is not in a text field.
      if (key.ch < 0x80 && Accelerator(w, (key.ch >= U'A' && key.ch <= U'Z') ? key.ch - U'A' + U'a' : key.ch)) return true;
      return false;
    case TAction::Up:
    case TAction::Left: return MoveInGroup(w, -1);
    case TAction::Down:
    case TAction::Right: return MoveInGroup(w, 1);
    default: return false;
  }
}

}  // namespace tui
