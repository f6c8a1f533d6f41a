// Window messages and control notifications of the dialog model, and the message record itself.
#pragma once

#include "platform/owl/types.h"

namespace owl {

enum : unsigned {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_SETFONT = 0x0030,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_LBUTTONDOWN = 0x0201,  // a click on the window's own surface, not on a control
  WM_RBUTTONDOWN = 0x0204,
  WM_USER = 0x0400,
};

// Notification codes carried in the high word of a WM_COMMAND's wParam. A menu command and a button
// click both carry 0.
enum : unsigned {
  BN_CLICKED = 0,
  BN_DOUBLECLICKED = 5,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  LBN_SETFOCUS = 4,
  LBN_KILLFOCUS = 5,
  CBN_SELCHANGE = 1,
  CBN_DBLCLK = 2,
  CBN_SETFOCUS = 3,
  CBN_KILLFOCUS = 4,
  CBN_EDITCHANGE = 5,
  CBN_DROPDOWN = 7,
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
};

// Scroll bar codes (the low word of a WM_HSCROLL/WM_VSCROLL wParam; the high word is the position
// for the thumb codes).
enum : unsigned {
  SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8,
};

// Standard command ids.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
             IDHELP = 10 };

// List and combo box results.
enum : int { LB_ERR = -1, CB_ERR = -1 };

// One message. For WM_COMMAND: wParam = MakeWParam(id, code), lParam = the control's handle (0 for
// menus). For WM_HSCROLL/WM_VSCROLL from a scroll bar control: wParam = MakeWParam(code, position),
// lParam = the control id. For WM_TIMER: wParam = the timer id.
struct TMessage {
  HWND hwnd = 0;
  unsigned message = WM_NULL;
  WPARAM wParam = 0;
  LPARAM lParam = 0;

  // The control or command id and the notification code, for WM_COMMAND and the scroll messages.
  int Id() const;
  unsigned Code() const;
};

inline TMessage CommandMessage(HWND hwnd, int id, unsigned code = 0) {
  return TMessage{hwnd, WM_COMMAND, MakeWParam(static_cast<unsigned>(id), code), 0};
}

inline int TMessage::Id() const {
  if (message == WM_HSCROLL || message == WM_VSCROLL) return static_cast<int>(lParam);
  return static_cast<int>(static_cast<short>(LoWord(wParam)));
}
inline unsigned TMessage::Code() const {
  if (message == WM_HSCROLL || message == WM_VSCROLL) return LoWord(wParam);
  return HiWord(wParam);
}

}  // namespace owl
