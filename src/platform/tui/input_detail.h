// Helpers shared by the key, list, edit, menu and mouse input of the front-end.
#pragma once

#include <string>
#include <string_view>

#include "platform/tui/input.h"

namespace tui::detail {

// The window that takes the keyboard: the innermost modal dialog, else the active window.
owl::TWindow* KeyboardWindow(owl::TApplication& app);
// True when `window` may take input now (no modal dialog above it).
bool Reachable(owl::TApplication& app, const owl::TWindow* window);

// Menu: open, and apply a key to the open menu.
bool OpenMenu(owl::TApplication& app, TViewState& view, int item);
bool MenuKey(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TKeyAction& key);
// Chooses item `index` of the popup at `depth` (a click or Enter on it).
bool MenuChoose(owl::TApplication& app, TViewState& view, std::size_t depth, int index);
// Index of the top item whose accelerator is `ch`, -1 when none.
int MenuBarAccelerator(const owl::TMenu& menu, char32_t ch);

// Lists and combo boxes: a key on the focused one of `rows` shown rows; false when it does not take it.
bool ListKey(owl::TApplication& app, TViewState& view, owl::TWindow& w, const owl::TControlState& c, int rows,
             const TKeyAction& key);
bool ComboKey(owl::TWindow& w, const owl::TControlState& c, const TKeyAction& key, TViewState& view);

// Edits: a key on the text of an edit (of `rows` shown rows) or of an editable combo box. Enter only
// inserts a line break, in a multi-line edit that wants it; elsewhere Enter is the dialog's.
bool EditKey(owl::TWindow& w, const owl::TControlState& c, const TKeyAction& key, TViewState& view, int rows = 1);
// The cursor of an edit, kept valid against the current text.
std::size_t EditCursor(const TViewState& view, const owl::TWindow& w, const owl::TControlState& c);
// Inserts CP932 text at the cursor; false when it does not fit the edit's limit or the edit is read-only.
bool InsertText(TViewState& view, owl::TWindow& w, const owl::TControlState& c, std::string_view sjis);
// Lines of a multi-line edit's text and the line of byte offset `at`.
int EditLines(std::string_view text);
int EditLineOf(std::string_view text, std::size_t at);
// Scrolls a multi-line edit of `rows` shown rows: by `scroll` lines, then so that its cursor is in view
// when `follow`.
void ScrollEdit(owl::TApplication& app, TViewState& view, owl::HWND handle, int id, int rows, int scroll, bool follow);

}  // namespace tui::detail
