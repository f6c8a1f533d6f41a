// install's entry: the installer's application object, run in the terminal from the distribution
// folder.
#include "install/install_app.h"
#include "platform/tui/terminal.h"

int main() {
  int status = 0;
  {
    installApp app;
    tui::TTerminal terminal;
    status = terminal.Run(app);
  }
  return status;
}
