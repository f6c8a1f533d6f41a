// Message boxes without an owner window, as the system shows them for errors, notices and questions.
// The running application (the dialog model) installs the handler that shows the box on screen or,
// in tests, answers it from a script.
#pragma once

#include <functional>
#include <string_view>

namespace win {

enum : unsigned {
  MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_ABORTRETRYIGNORE = 0x02, MB_YESNOCANCEL = 0x03, MB_YESNO = 0x04,
  MB_RETRYCANCEL = 0x05,
  MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40,
  MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// text and caption are CP932. Returns the ID of the button pressed.
using MessageBoxHandler = std::function<int(std::string_view text, std::string_view caption, unsigned flags)>;

// Shows a box through the installed handler. Without one (a tool with no screen) the box is
// UnansweredMessageBox.
int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

// What Esc and the close box answer in a box of these flags: IDCANCEL when its buttons include
// Cancel, IDOK when OK is its only button, 0 when they do nothing (yes/no, abort/retry/ignore).
int EscapeAnswer(unsigned flags);
// The answer of a box that ends without a button pressed (nobody to ask, or the input ran dry): the
// Escape answer where there is one, else IDNO for yes/no and IDABORT for abort/retry/ignore.
int CancellingChoice(unsigned flags);
// A box nobody can answer: written to standard error (as UTF-8), answered with its cancelling choice.
int UnansweredMessageBox(std::string_view text, std::string_view caption, unsigned flags);

// Installs the handler (the application does this while it runs); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace win
