// Menu item lookup and the check, grey and retitle operations.
#include "platform/owl/menu.h"

namespace owl {
namespace {

// Searches the menu tree depth first and lets the menu operations change the item found. The first
// match in menu order wins, so a command id used twice affects just the earlier item.
template <class Item>
Item* FindIn(std::vector<Item>& items, int command) {
  for (Item& item : items) {
    // Popups and separators carry command 0, so a search for 0 finds nothing.
    if (!item.IsPopup() && item.command == command && command != 0) return &item;
    if (Item* found = FindIn(item.popup, command)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindItem(int command) { return FindIn(items_, command); }

const TMenuItem* TMenu::FindItem(int command) const {
  // The cast lets both overloads share one search; the result is const again for the caller.
  return FindIn(const_cast<std::vector<TMenuItem>&>(items_), command);
}

bool TMenu::CheckItem(int command, bool checked) {
  TMenuItem* item = FindItem(command);
  if (item) item->checked = checked;
  return item != nullptr;
}

bool TMenu::GrayItem(int command, bool grayed) {
  TMenuItem* item = FindItem(command);
  if (item) item->grayed = grayed;
  return item != nullptr;
}

bool TMenu::SetTitle(int command, std::string title) {
  TMenuItem* item = FindItem(command);
  if (item) item->title = std::move(title);
  return item != nullptr;
}

}  // namespace owl
