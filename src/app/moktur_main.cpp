// moktur's entry: the application object on the command line, run in the terminal.
#include "app/command_line.h"
#include "app/program_windows.h"
#include "app/moktur_application.h"
#include "platform/tui/terminal.h"

int main(int argc, char** argv) {
  // TCP/IP needs no library loaded by name on Linux; the main window's probe finds it.
  TWindowMakers factory;
  app::AddProgramWindows(factory);
  int status = 0;
  {
    TMokturMainTask task(JoinArguments(argc, argv), &factory);
    tui::TTerminal terminal;
    status = terminal.Run(task);
  }
  return status;
}
