// Menus as data: popups of items with command ids, each item checked, greyed and retitled by the
// program.
#pragma once

#include <string>
#include <vector>

namespace owl {

struct TMenuItem {
  std::string title;  // with & before the accelerator letter; "" with command 0 is a separator
  int command = 0;    // 0 for a popup or a separator
  bool checked = false;
  bool grayed = false;
  std::vector<TMenuItem> popup;  // the items of a popup

  static TMenuItem Command(std::string title, int command) { return TMenuItem{std::move(title), command, false, false, {}}; }
  static TMenuItem Popup(std::string title, std::vector<TMenuItem> items) {
    return TMenuItem{std::move(title), 0, false, false, std::move(items)};
  }
  static TMenuItem Separator() { return TMenuItem{"", 0, false, false, {}}; }

  bool IsPopup() const { return !popup.empty(); }
  bool IsSeparator() const { return command == 0 && popup.empty() && title.empty(); }
};

class TMenu {
 public:
  TMenu() = default;
  explicit TMenu(std::vector<TMenuItem> items) : items_(std::move(items)) {}

  const std::vector<TMenuItem>& Items() const { return items_; }
  std::vector<TMenuItem>& Items() { return items_; }

  // The item with `command` anywhere in the menu, nullptr when none has it.
  const TMenuItem* FindItem(int command) const;
  TMenuItem* FindItem(int command);

  // Each returns false when no item has `command`.
  bool CheckItem(int command, bool checked);
  bool GrayItem(int command, bool grayed);
  bool SetTitle(int command, std::string title);

 private:
  std::vector<TMenuItem> items_;
};

}  // namespace owl
