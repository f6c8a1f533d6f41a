// What a person does to the model, for the front-end and the test driver: each call changes the
// control as the user's action would and sends the notification the control sends. Calls on a
// window or control that does not exist, or is disabled or hidden, do nothing and return false.
#pragma once

#include <string_view>

#include "platform/owl/window.h"

namespace owl {

class TUserInput {
 public:
  // A button click (BN_CLICKED), with the toggling of automatic check boxes and radio buttons (an
  // automatic radio unchecks the other automatic radios of its group).
  static bool Click(TWindow& window, int id);
  // A command from the keyboard or a menu (Enter = the default button or IDOK, Esc = IDCANCEL).
  static bool Command(TWindow& window, int command);
  // Enter: the default button of the dialog (a DefButton control), else IDOK.
  static bool PressEnter(TWindow& window);
  static bool MenuCommand(TWindow& window, int command);  // refused for a greyed item
  // List box: a click on `row`. Single lists select it; multiple lists toggle it; extended lists
  // select only it, or with `extend` the range from the anchor (the caret) to it, or with `toggle`
  // toggle it. The caret moves to `row`. LBN_SELCHANGE for notify lists.
  static bool SelectRow(TWindow& window, int id, int row, bool extend = false, bool toggle = false);
  static bool DoubleClickRow(TWindow& window, int id, int row);
  // Moves the caret (arrow keys) without changing the selection in multi-selection lists; single
  // lists and combo boxes select the row, as Windows does.
  static bool MoveCaret(TWindow& window, int id, int row);
  // Combo box: chooses a row (CBN_SELCHANGE) and puts its text in the edit field.
  static bool ChooseItem(TWindow& window, int id, int row);
  // Edit or combo edit: replaces the text (cut to the edit's limit at a character boundary) and
  // sends EN_CHANGE / CBN_EDITCHANGE.
  static bool TypeText(TWindow& window, int id, std::string_view text);
  // Scroll bar: applies the SB_ code (positions for the thumb codes) and sends the notification.
  static bool Scroll(TWindow& window, int id, unsigned code, int position = 0);
  static bool Focus(TWindow& window, int id);
  // Tab / Shift-Tab: the next (or previous) enabled, visible tab stop after the focused control,
  // wrapping. False when the window has none.
  static bool FocusNext(TWindow& window, bool forward = true);
  // A mouse click on the window's own surface (not on a control): WM_LBUTTONDOWN or WM_RBUTTONDOWN.
  static bool ClickSurface(TWindow& window, bool right = false);
  // A key of the window's accelerator table: its command (WM_COMMAND, code 0). False when the table
  // has no such key.
  static bool Accelerator(TWindow& window, bool virtualKey, unsigned key);
  // The close box: WM_CLOSE.
  static bool Close(TWindow& window);
};

}  // namespace owl
