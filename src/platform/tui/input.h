// The front-end's input: applies translated keys and mouse events to the model through TUserInput
// (the same calls the headless driver makes), and keeps the view state (open menu, edit cursors,
// window moves) that the model does not know.
#pragma once

#include <string_view>

#include "platform/owl/application.h"
#include "platform/tui/keys.h"
#include "platform/tui/screen_layout.h"

namespace tui {

struct TMouseEvent {
  enum TKind { Press, Release, Click, DoubleClick, WheelUp, WheelDown };
  int x = 0;
  int y = 0;
  TKind kind = Click;
  bool right = false;  // the right button (a click on the window's surface is WM_RBUTTONDOWN)
};

// Every call takes a layout computed after the model last changed; after a call the layout (and any
// window pointer) may be stale, because a command may close windows.
class TInput {
 public:
  // False when the key was refused: the front-end beeps (a character CP932 cannot hold, a full
  // edit, a greyed menu item, a key for a window under a modal dialog).
  static bool Key(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TKeyAction& key);
  static bool Mouse(owl::TApplication& app, TViewState& view, const TScreenLayout& layout, const TMouseEvent& event);
  // Types UTF-8 text at the edit cursor of the focused edit of the active window (what a terminal's
  // input method sends); false, and nothing stored, when CP932 cannot hold it or it does not fit.
  static bool TypeUtf8(owl::TApplication& app, TViewState& view, std::string_view utf8);
};

// Whether the keyboard can move to the control.
bool CanFocus(const owl::TControlState& c);

}  // namespace tui
