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

int CancellingChoice(unsigned flags) {
  switch (flags & 0x0F) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

}  // namespace

int MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  if (const MessageBoxHandler& handler = Handler()) return handler(text, caption, flags);
  std::string line = cp932::ToUtf8(caption) + ": " + cp932::ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return CancellingChoice(flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace win
