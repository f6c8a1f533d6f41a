// The message box entry point: the application's handler, or standard error for a tool without screen.
#include "platform/win/message_box.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/text/cp932.h"

namespace win {
namespace {

// Installed by the running application (part of the application object's state).
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

int MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  if (const MessageBoxHandler& handler = Handler()) return handler(text, caption, flags);
  return UnansweredMessageBox(text, caption, flags);
}

int EscapeAnswer(unsigned flags) {
  switch (flags & 0x0Fu) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO:
    case MB_ABORTRETRYIGNORE: return 0;
    default: return IDOK;  // MB_OK, and a set the box does not know, which shows OK alone
  }
}

int CancellingChoice(unsigned flags) {
  if (int escape = EscapeAnswer(flags)) return escape;
  return (flags & 0x0Fu) == MB_YESNO ? IDNO : IDABORT;
}

int UnansweredMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  std::string line = cp932::ToUtf8(caption) + ": " + cp932::ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return CancellingChoice(flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace win
