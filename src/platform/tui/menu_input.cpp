// Keys and choices in the open menu of the menu bar (the active window's menu, else the main window's).
#include <algorithm>

#include "platform/owl/user_input.h"
#include "platform/tui/input_detail.h"

namespace tui::detail {
namespace {

// The first item at or after `from` (moving by `step`, wrapping) that is not a separator.
int Selectable(const std::vector<owl::TMenuItem>& items, int from, int step) {
  // The double modulo keeps the index in range for negative positions: with 4 items, -1 becomes 3.
  // The result is -1 when the list is empty or holds only separators. Greyed items can be
  // highlighted; MenuChoose is what refuses them.
  int n = static_cast<int>(items.size());
  for (int k = 0; k < n; ++k) {
    int i = ((from + step * k) % n + n) % n;
    if (!items[static_cast<std::size_t>(i)].IsSeparator()) return i;
  }
  return -1;
}

// The menu state holds a handle, not a pointer, so each use finds out whether the window still
// exists and still has a menu.
owl::TWindow* MenuOwner(owl::TApplication& app, const TViewState& view) {
  owl::TWindow* w = app.GetWindow(view.menu.window);
  return (w && w->Menu()) ? w : nullptr;
}

// Entry 0 of the path is the bar item, and each later entry is the highlight in the popup at that
// depth. A popup on bar item 2 whose first item is no separator gives {2, 0}; a plain command
// gives {2}. `item` must be a valid index.
void OpenAt(TViewState& view, const owl::TMenu& menu, int item) {
  view.menu.path = {item};
  const owl::TMenuItem& top = menu.Items()[static_cast<std::size_t>(item)];
  if (top.IsPopup()) view.menu.path.push_back(std::max(0, Selectable(top.popup, 0, 1)));
}

void Close(TViewState& view) {
  view.menu.open = false;
  view.menu.path.clear();
}

}  // namespace

// The comparison is exact, so `ch` must come in lower case, as TranslateKey and MenuKey deliver
// it. When two items share a letter, the first one wins.
int MenuBarAccelerator(const owl::TMenu& menu, char32_t ch) {
  const auto& items = menu.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    char a = AcceleratorOf(items[i].title);
    if (a != 0 && static_cast<char32_t>(static_cast<unsigned char>(a)) == ch) return static_cast<int>(i);
  }
  return -1;
}

bool OpenMenu(owl::TApplication& app, TViewState& view, int item) {
  owl::TWindow* owner = MenuBarWindow(app);
  // The test for an empty menu must come before the clamp below, whose upper bound would otherwise
  // be -1.
  if (!owner || owner->Menu()->Items().empty() || !Reachable(app, owner)) return false;
  const owl::TMenu& menu = *owner->Menu();
  item = std::clamp(item, 0, static_cast<int>(menu.Items().size()) - 1);
  view.menu.open = true;
  view.menu.window = owner->Handle();
  OpenAt(view, menu, item);
  return true;
}

// Depth 0 means the bar itself; a greater depth means the popup reached through the path. Choosing
// a popup opens it and returns true, while choosing a command closes the menu and returns the
// command's result.
bool MenuChoose(owl::TApplication& app, TViewState& view, std::size_t depth, int index) {
  owl::TWindow* owner = MenuOwner(app, view);
  if (!owner) {
    Close(view);
    return false;
  }
  const owl::TMenu& menu = *owner->Menu();
  const owl::TMenuItem* item = nullptr;
  if (depth == 0) {
    if (index < 0 || index >= static_cast<int>(menu.Items().size())) return false;
    item = &menu.Items()[static_cast<std::size_t>(index)];
    if (item->IsPopup()) {
      OpenAt(view, menu, index);
      return true;
    }
  } else {
    const std::vector<owl::TMenuItem>* items = PopupItems(menu, view.menu.path, depth);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    item = &(*items)[static_cast<std::size_t>(index)];
    // Cuts off deeper popups and moves the highlight here: with path {1, 2, 0}, choosing item 4 at
    // depth 1 gives {1, 4}.
    view.menu.path.resize(depth);
    view.menu.path.push_back(index);
    if (item->IsSeparator()) return false;
    if (item->IsPopup()) {
      view.menu.path.push_back(std::max(0, Selectable(item->popup, 0, 1)));
      return true;
    }
  }
  // A greyed item is refused and the menu stays open.
  if (item->grayed) return false;
  // The command is copied and the menu closed before it runs, because the command may close the
  // window that owns the menu and `item`.
  int command = item->command;
  Close(view);
  return owl::TUserInput::MenuCommand(*owner, command);
}

bool MenuKey(owl::TApplication& app, TViewState& view, const TScreenLayout&, const TKeyAction& key) {
  owl::TWindow* owner = MenuOwner(app, view);
  if (!owner || view.menu.path.empty()) {
    Close(view);
    return false;
  }
  const owl::TMenu& menu = *owner->Menu();
  int bar = static_cast<int>(menu.Items().size());
  // Path {1, 3} gives depth 1, and {1, 3, 0} gives depth 2. At depth 0 only a bar item is
  // highlighted, so `items` is null and the keys that need a popup are refused.
  std::size_t depth = view.menu.path.size() - 1;  // the popup whose highlight is the last entry
  const std::vector<owl::TMenuItem>* items = depth == 0 ? nullptr : PopupItems(menu, view.menu.path, depth);
  if (items && (view.menu.path.back() < 0 || view.menu.path.back() >= static_cast<int>(items->size()))) {
    view.menu.path.back() = std::max(0, Selectable(*items, 0, 1));  // the program changed the menu
    if (items->empty()) {
      Close(view);
      return false;
    }
  }
  // This refers to an element of the path, which OpenAt, Close and pop_back change. It must not be
  // read after them, so each case returns straight away.
  int& hot = view.menu.path.back();
  switch (key.action) {
    case TAction::Up:
    case TAction::Down:
      if (!items) return false;
      // The search starts one past the highlight and wraps: Down on the last of 4 items starts at
      // 4, which becomes 0.
      hot = std::max(0, Selectable(*items, hot + (key.action == TAction::Up ? -1 : 1), key.action == TAction::Up ? -1 : 1));
      return true;
    case TAction::Home:
    case TAction::End:
      if (!items) return false;
      hot = std::max(0, key.action == TAction::Home ? Selectable(*items, 0, 1)
                                                    : Selectable(*items, static_cast<int>(items->size()) - 1, -1));
      return true;
    case TAction::Right:
      // Right enters a submenu when the highlight is on one; otherwise it moves to the next bar
      // item, wrapping at the end.
      if (items && (*items)[static_cast<std::size_t>(hot)].IsPopup()) return MenuChoose(app, view, depth, hot);
      OpenAt(view, menu, (view.menu.path[0] + 1) % bar);
      return true;
    case TAction::Left:
      // From depth 2 on, Left returns to the parent popup. Above that it moves along the bar,
      // where adding `bar` first avoids a negative remainder: with 5 items, 0 goes to 4.
      if (depth >= 2) {
        view.menu.path.pop_back();
        return true;
      }
      OpenAt(view, menu, (view.menu.path[0] + bar - 1) % bar);
      return true;
    case TAction::Enter:
    case TAction::Space: return MenuChoose(app, view, depth, hot);
    case TAction::Cancel:
      // Esc leaves one submenu at a time and closes the menu from the first popup or the bar.
      if (depth >= 2) view.menu.path.pop_back();
      else Close(view);
      return true;
    case TAction::Menu: Close(view); return true;
    case TAction::Accelerator:
    case TAction::Char: {
      // A typed character may be a capital, while an accelerator already arrives in lower case.
      char32_t ch = (key.ch >= U'A' && key.ch <= U'Z') ? key.ch - U'A' + U'a' : key.ch;
      if (!items) return false;
      // The open popup is searched before the bar, so its item wins when both use the same letter.
      // Only an Alt letter goes on to the bar; a plain one is refused.
      for (std::size_t i = 0; i < items->size(); ++i) {
        char a = AcceleratorOf((*items)[i].title);
        if (a != 0 && static_cast<char32_t>(static_cast<unsigned char>(a)) == ch) {
          return MenuChoose(app, view, depth, static_cast<int>(i));
        }
      }
      if (key.action == TAction::Accelerator) {
        int top = MenuBarAccelerator(menu, ch);
        if (top >= 0) {
          OpenAt(view, menu, top);
          return true;
        }
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace tui::detail
