// Starting outside programs as WinExec did: a program and one argument, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/win/utf8_copy.h"

namespace win {

enum ShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5,
                   SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_RESTORE = 9 };

struct ExecResult {
  ExecResult() = default;
  ExecResult(bool s, std::string e) : started(s), error(std::move(e)) {}

  bool started = false;
  std::string error;  // why it did not start (English, for the message box's detail)
  // A Shift-JIS file given to an editor in the terminal goes there as a UTF-8 copy: what became of
  // it, and where the member's text was kept when it could not replace the file.
  TCopyBack copyBack = TCopyBack::None;
  std::string file;       // the file the program was given (host path)
  std::string keptCopy;
};

// The front-end installs this so that a program running in the terminal (an editor, a pager) gets
// the screen: it is called before such a program starts (true) and after it ended (false).
using TerminalHandover = std::function<void(bool suspend)>;
void SetTerminalHandover(TerminalHandover handover);

// The application installs this to tell the member, in its own texts, when an edited copy could not
// replace its file (TCopyBack::Refused or Failed); without one it is written to standard error.
using TCopyBackNotice = std::function<void(const ExecResult& result)>;
void SetCopyBackNotice(TCopyBackNotice notice);

// Starts `program` with `argument` as its one argument word (none when empty). The program is looked
// up along PATH when it has no folder part. "notepad.exe" (any case) means the user's editor
// ($VISUAL, $EDITOR, else an editor found on PATH); the settings' viewer default maps likewise to
// $PAGER (else less) when the caller asks for a viewer. Editors and pagers run in the foreground
// with the terminal handed over (Ctrl+C then belongs to them); other programs run in the
// background. A foreground program given a Shift-JIS file gets a UTF-8 copy of it (utf8_copy.h);
// an editor's copy is converted back when it ends, a viewer's is removed.
ExecResult WinExec(std::string_view program, std::string_view argument, int show = SW_SHOWNORMAL);
ExecResult WinExecViewer(std::string_view program, std::string_view argument);
// The same with a DOS file path as the argument: the program is given the host path
// ("C:\MOKTUR\mok." gives <MOKTUR_DRIVE_C>/MOKTUR/mok), as a host program needs it.
ExecResult WinExecFile(std::string_view program, std::string_view dosPath, int show = SW_SHOWNORMAL);
ExecResult WinExecViewerFile(std::string_view program, std::string_view dosPath);

}  // namespace win
