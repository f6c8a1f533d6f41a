// The demo program of the terminal smoke test (scripts/smoke.sh). Kept as .cc so that the test
// program's *.cpp glob does not take this main() in.
#include "platform/tui/demo/demo_window.h"
#include "platform/tui/terminal.h"

int main() {
  tui_demo::TDemoApp app;
  tui::TTerminal terminal;
  return terminal.Run(app);
}
