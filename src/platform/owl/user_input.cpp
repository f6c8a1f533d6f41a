// The user's actions on the model: each changes the control as Windows would and notifies.
#include "platform/owl/user_input.h"

#include <algorithm>

#include "platform/owl/application.h"
#include "platform/text/cp932.h"

namespace owl {
namespace {

// Carries out user actions on a window's controls. Most actions fetch the control through Usable,
// which gives null for a missing, disabled or hidden one, then change its state, move the focus
// and finally send the notification. That order matters: the window's handlers read the new state,
// and they may move the focus again or destroy the window, which clears the controls. Commands,
// surface clicks and the close box touch no control and go straight to SendMessage.
TControlState* Usable(TWindow& window, int id) {
  if (!window.IsWindow() || !window.IsEnabled()) return nullptr;
  TControlState* c = window.MutableControl(id);
  return (c && c->enabled && c->visible) ? c : nullptr;
}

bool ValidRow(const TControlState& c, int row) { return row >= 0 && row < static_cast<int>(c.items.size()); }

void ScrollIntoView(TControlState& c, int row) {
  // A text row is 8 dialog units high, and at least one row is assumed for very low lists. With
  // height 40 there are 5 rows, so from top 0 a move to row 7 sets top to 3 and shows rows 3 to 7.
  int rows = std::max(1, c.rect.Height() / 8);
  if (row < c.top) c.top = row;
  else if (row >= c.top + rows) c.top = row - rows + 1;
}

bool Notifies(const TControlState& c) {
  // Only a list box can be silent; other kinds notify whatever their style.
  return c.kind != TControlKind::ListBox || (c.style & CS_NOTIFY);
}

// Cuts `text` to the edit's limit without splitting a two-byte character.
std::string_view CutToLimit(std::string_view text, std::size_t limit) {
  // A limit of 0 means unlimited.
  return limit == 0 ? text : cp932::SafeCut(text, limit);
}

}  // namespace

bool TUserInput::Click(TWindow& window, int id) {
  TControlState* c = Usable(window, id);
  if (!c) return false;
  window.SetFocus(id);
  if (c->style & CS_AUTO) {
    if (c->kind == TControlKind::CheckBox) {
      // Any state other than 1 becomes 1, so a click never produces a third state.
      c->check = c->check == 1 ? 0 : 1;
    } else if (c->kind == TControlKind::RadioButton) {
      // The automatic radios of the group: from the nearest CS_GROUP control at or before this one
      // to the next CS_GROUP control.
      auto& list = window.MutableControls();
      // Found by address, because the group is defined by position in the list and the scan needs
      // an iterator.
      auto self = std::find_if(list.begin(), list.end(), [c](const TControlState& s) { return &s == c; });
      auto first = self;
      while (first != list.begin() && !(first->style & CS_GROUP)) --first;
      auto last = self + 1;
      while (last != list.end() && !(last->style & CS_GROUP)) ++last;
      for (auto it = first; it != last; ++it) {
        // Radios without CS_AUTO keep their state. The clicked one is cleared here too, so it must
        // be set after the loop.
        if (it->kind == TControlKind::RadioButton && (it->style & CS_AUTO)) it->check = 0;
      }
      c->check = 1;
    }
  }
  window.Notify(id, BN_CLICKED);
  return true;
}

bool TUserInput::Command(TWindow& window, int command) {
  if (!window.IsWindow() || !window.IsEnabled()) return false;
  // Code 0 in the high word is what Command and Range entries require. The result says that the
  // command was sent, not that a handler took it.
  window.SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(command), 0), 0);
  return true;
}

bool TUserInput::PressEnter(TWindow& window) {
  for (const TControlState& c : window.Controls()) {
    // The first usable default button in list order wins; a disabled or hidden one is passed over.
    // Returning at once also ends the walk over the controls before a handler can change them.
    if (c.kind == TControlKind::DefButton && c.enabled && c.visible) return Click(window, c.id);
  }
  return Command(window, IDOK);
}

bool TUserInput::MenuCommand(TWindow& window, int command) {
  const TMenu* menu = window.Menu();
  // A window without a menu accepts any command; with a menu, the command must be in it and not
  // greyed.
  if (menu) {
    const TMenuItem* item = menu->FindItem(command);
    if (!item || item->grayed) return false;
  }
  return Command(window, command);
}

bool TUserInput::SelectRow(TWindow& window, int id, int row, bool extend, bool toggle) {
  TControlState* c = Usable(window, id);
  if (!c || !c->IsList() || !ValidRow(*c, row)) return false;
  if (c->kind == TControlKind::ComboBox) return ChooseItem(window, id, row);
  auto& items = c->items;
  // In a multiple list a click toggles the row whatever `extend` and `toggle` say.
  if (c->style & CS_MULTIPLE) {
    items[static_cast<std::size_t>(row)].selected = !items[static_cast<std::size_t>(row)].selected;
  } else if ((c->style & CS_EXTENDED) && extend) {
    // Without a valid caret the range is the clicked row alone.
    int anchor = ValidRow(*c, c->caret) ? c->caret : row;
    for (TListItem& item : items) item.selected = false;
    for (int i = std::min(anchor, row); i <= std::max(anchor, row); ++i) items[static_cast<std::size_t>(i)].selected = true;
  } else if ((c->style & CS_EXTENDED) && toggle) {
    items[static_cast<std::size_t>(row)].selected = !items[static_cast<std::size_t>(row)].selected;
  } else {
    for (TListItem& item : items) item.selected = false;
    items[static_cast<std::size_t>(row)].selected = true;
  }
  // Extending leaves the caret in place as the anchor. With the caret at 2, extending to 5 selects
  // 2 to 5, and extending to 1 afterwards selects 1 to 2.
  if (!((c->style & CS_EXTENDED) && extend)) c->caret = row;
  ScrollIntoView(*c, row);
  bool notify = Notifies(*c);
  window.SetFocus(id);
  if (notify) window.Notify(id, LBN_SELCHANGE);
  return true;
}

bool TUserInput::DoubleClickRow(TWindow& window, int id, int row) {
  if (!SelectRow(window, id, row)) return false;
  // Looked up again because SelectRow may have sent a notification whose handler changed the
  // controls.
  const TControlState* c = window.Control(id);
  if (c && c->kind == TControlKind::ListBox && Notifies(*c)) window.Notify(id, LBN_DBLCLK);
  if (c && c->kind == TControlKind::ComboBox) window.Notify(id, CBN_DBLCLK);
  return true;
}

bool TUserInput::MoveCaret(TWindow& window, int id, int row) {
  TControlState* c = Usable(window, id);
  if (!c || !c->IsList() || !ValidRow(*c, row)) return false;
  if (!c->MultiSelect()) return SelectRow(window, id, row);
  // Only the caret and the scroll position change here, so no notification is sent.
  c->caret = row;
  ScrollIntoView(*c, row);
  return true;
}

bool TUserInput::ChooseItem(TWindow& window, int id, int row) {
  TControlState* c = Usable(window, id);
  if (!c || c->kind != TControlKind::ComboBox || !ValidRow(*c, row)) return false;
  for (TListItem& item : c->items) item.selected = false;
  c->items[static_cast<std::size_t>(row)].selected = true;
  c->caret = row;
  // The text is set before the notification, so a handler of CBN_SELCHANGE reads the new choice.
  // The notification goes out even if the row was already chosen.
  c->text = c->items[static_cast<std::size_t>(row)].text;
  c->dropped = false;
  window.SetFocus(id);
  window.Notify(id, CBN_SELCHANGE);
  return true;
}

bool TUserInput::TypeText(TWindow& window, int id, std::string_view text) {
  TControlState* c = Usable(window, id);
  if (!c) return false;
  if (c->kind == TControlKind::Edit) {
    if (c->style & CS_READONLY) return false;
    c->text = std::string(CutToLimit(text, c->textLimit));
    window.SetFocus(id);
    window.Notify(id, EN_CHANGE);
    return true;
  }
  if (c->kind == TControlKind::ComboBox && !(c->style & CS_DROPDOWNLIST)) {
    c->text = std::string(CutToLimit(text, c->textLimit));
    // Typed text no longer stands for a list row, so the selection is dropped, even when the text
    // equals an item.
    for (TListItem& item : c->items) item.selected = false;
    window.SetFocus(id);
    window.Notify(id, CBN_EDITCHANGE);
    return true;
  }
  return false;
}

bool TUserInput::Scroll(TWindow& window, int id, unsigned code, int position) {
  TControlState* c = Usable(window, id);
  if (!c || c->kind != TControlKind::ScrollBar) return false;
  int p = c->position;
  switch (code) {
    case SB_LINEUP: p -= 1; break;
    case SB_LINEDOWN: p += 1; break;
    case SB_PAGEUP: p -= 10; break;
    case SB_PAGEDOWN: p += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = position; break;
    case SB_TOP: p = c->rangeMin; break;
    case SB_BOTTOM: p = c->rangeMax; break;
    default: break;
  }
  // Needs rangeMin <= rangeMax. With a range of 0 to 100, a page down from 95 gives 105 and is
  // held at 100. The position is stored first because Notify packs it into the message; an unknown
  // code leaves the position unchanged but is still sent.
  c->position = std::clamp(p, c->rangeMin, c->rangeMax);
  window.Notify(id, code);
  return true;
}

bool TUserInput::Focus(TWindow& window, int id) {
  if (!Usable(window, id)) return false;
  window.SetFocus(id);
  if (TApplication* app = window.App()) app->Activate(&window);
  return true;
}

bool TUserInput::ClickSurface(TWindow& window, bool right) {
  if (!window.IsWindow() || !window.IsEnabled()) return false;
  window.SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
  return true;
}

bool TUserInput::Accelerator(TWindow& window, bool virtualKey, unsigned key) {
  const int command = window.AcceleratorCommand(virtualKey, key);
  // 0 means that no key matched, so an entry with command 0 has no effect.
  return command != 0 && Command(window, command);
}

bool TUserInput::FocusNext(TWindow& window, bool forward) {
  if (!window.IsWindow()) return false;
  const auto& list = window.Controls();
  std::vector<int> stops;
  for (const TControlState& c : list) {
    if ((c.style & CS_TABSTOP) && c.enabled && c.visible) stops.push_back(c.id);
  }
  if (stops.empty()) return false;
  auto at = std::find(stops.begin(), stops.end(), window.FocusId());
  std::size_t n = stops.size();
  // If the focus is on no tab stop, the start is chosen so that the step lands on an end: with 3
  // stops, forward goes from 2 to 0 and backward from 0 to 2. Adding n before subtracting 1 keeps
  // the unsigned index from wrapping below zero.
  std::size_t i = at == stops.end() ? (forward ? n - 1 : 0) : static_cast<std::size_t>(at - stops.begin());
  i = forward ? (i + 1) % n : (i + n - 1) % n;
  window.SetFocus(stops[i]);
  return true;
}

bool TUserInput::Close(TWindow& window) {
  if (!window.IsWindow()) return false;
  // True means only that WM_CLOSE was sent; CanClose may still keep the window open.
  window.SendMessage(WM_CLOSE);
  return true;
}

}  // namespace owl
