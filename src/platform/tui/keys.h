// Key translation: a pure function from what curses reports (a key code or a typed character, with
// Alt when the terminal sent ESC first) to the action the front-end performs on the model.
#pragma once

namespace tui {

// One key as curses reports it. `keyCode`: get_wch said KEY_CODE_YES (`code` is a KEY_ value);
// otherwise `code` is a character. `alt`: the key came after ESC (the terminal's Alt/Meta).
struct TKeyInput {
  int code = 0;
  bool keyCode = false;
  bool alt = false;
};

enum class TAction {
  None,
  NextControl,   // Tab
  PrevControl,   // Shift-Tab
  Up, Down, Left, Right,
  PageUp, PageDown, Home, End,
  ExtendUp, ExtendDown,  // Shift-Up/Down: extends the selection of an extended list
  Space,         // toggles, selects, presses; a blank in an edit
  Enter,         // the default button (IDOK); a line break in a multi-line edit
  Cancel,        // Esc: command 2
  Menu,          // F10: opens the menu bar
  Accelerator,   // Alt+letter (`ch` is the lower-case letter or digit)
  Char,          // a typed character (`ch` is its code point)
  Backspace, Delete,
  OpenList,      // Alt-Down or F4: drops a combo box's list
  NextWindow,    // F6: raises the next window
  MoveWindow,    // F7: moves the active window with the arrows
  CloseWindow,   // Alt-F4 or Ctrl-W: the close box
  Interrupt,     // Ctrl-C: closes the program as the main window's close box does
  Redraw,        // Ctrl-L
  Resize,        // the terminal changed size
  Mouse,         // a mouse event is waiting
};

struct TKeyAction {
  TAction action = TAction::None;
  char32_t ch = 0;
  friend bool operator==(const TKeyAction&, const TKeyAction&) = default;
};

// The curses key codes the translation knows (the values of <curses.h>, kept here so that the
// translation and its tests need no curses headers).
namespace keycode {
constexpr int kDown = 0402, kUp = 0403, kLeft = 0404, kRight = 0405, kHome = 0406, kBackspace = 0407;
constexpr int kF0 = 0410;
constexpr int kShiftDown = 0520, kShiftUp = 0521;
constexpr int kDelete = 0512, kNextPage = 0522, kPrevPage = 0523, kEnter = 0527, kBackTab = 0541;
constexpr int kEnd = 0550, kMouse = 0631, kResize = 0632;
constexpr int F(int n) { return kF0 + n; }
}  // namespace keycode

TKeyAction TranslateKey(const TKeyInput& key);

}  // namespace tui
