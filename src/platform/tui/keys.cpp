// Key translation table.
#include "platform/tui/keys.h"

namespace tui {
namespace {

// Digits and characters outside A-Z pass through unchanged, so Alt+F and Alt+f give the same
// accelerator character.
char32_t LowerAscii(char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; }

// Alt changes the result only for Up, Down and F4; the other keys ignore it. A code the table does
// not know gives an action of None.
TKeyAction FromKeyCode(int code, bool alt) {
  using namespace keycode;
  switch (code) {
    case kUp: return {alt ? TAction::OpenList : TAction::Up};  // Alt-Up and Alt-Down toggle a drop-down
    case kDown: return {alt ? TAction::OpenList : TAction::Down};
    case kLeft: return {TAction::Left};
    case kRight: return {TAction::Right};
    case kPrevPage: return {TAction::PageUp};
    case kShiftUp: return {TAction::ExtendUp};
    case kShiftDown: return {TAction::ExtendDown};
    case kNextPage: return {TAction::PageDown};
    case kHome: return {TAction::Home};
    case kEnd: return {TAction::End};
    case kBackTab: return {TAction::PrevControl};
    case kEnter: return {TAction::Enter};
    case kBackspace: return {TAction::Backspace};
    case kDelete: return {TAction::Delete};
    case kResize: return {TAction::Resize};
    case kMouse: return {TAction::Mouse};
    default: break;
  }
  if (code == F(10)) return {TAction::Menu};
  if (code == F(4)) return {alt ? TAction::CloseWindow : TAction::OpenList};
  if (code == F(6)) return {TAction::NextWindow};
  if (code == F(7)) return {TAction::MoveWindow};
  return {};
}

}  // namespace

TKeyAction TranslateKey(const TKeyInput& key) {
  // The flag has to be tested first, because key codes and characters share one number range: 0402
  // is Down as a key code but U+0102 as a typed character.
  if (key.keyCode) return FromKeyCode(key.code, key.alt);
  char32_t c = static_cast<char32_t>(key.code);
  if (key.alt) {
    bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    if (letter) return {TAction::Accelerator, LowerAscii(c)};
    if (c == 27) return {TAction::Cancel};  // ESC ESC
    // Other Alt combinations are dropped, not typed as the bare character.
    return {};
  }
  switch (c) {
    case U'\t': return {TAction::NextControl};
    case U'\r':
    case U'\n': return {TAction::Enter};
    case 27: return {TAction::Cancel};
    case U' ': return {TAction::Space, U' '};
    case 8:
    case 127: return {TAction::Backspace};
    case 12: return {TAction::Redraw};
    case 23: return {TAction::CloseWindow};
    case 3: return {TAction::Interrupt};
    default: break;
  }
  // The control characters left over here are dropped. Anything from 0xA0 up passes as typed text,
  // since this translation does not check whether CP932 can hold it.
  if (c < 0x20 || (c >= 0x80 && c < 0xA0)) return {};
  return {TAction::Char, c};
}

}  // namespace tui
