// The install program's application object and frame.
#include "install/install_app.h"

#include <utility>

#include "resources/template_registry.h"

// Builds the install program's window: the application object registers the program's resources
// first, then InitMainWindow wraps the install dialog as client of a frame and hands that frame to
// the application.
SDIDecFrame::SDIDecFrame(std::unique_ptr<installTDLGClient> client)
    : owl::TFrameWindow(nullptr, "", std::move(client), true) {
  SetIcon(kIcon);
}

installApp::installApp(int showCommand) : owl::TApplication("install"), showCommand_(showCommand) {
  SetResources(&res::ProgramResources());
}

int installApp::FrameShowCommand(int startShowCommand) {
  constexpr int kShowMinNoActive = 7;
  return startShowCommand == owl::SW_HIDE || startShowCommand == kShowMinNoActive ? startShowCommand
                                                                                  : owl::SW_SHOWNORMAL;
}

void installApp::InitMainWindow() {
  auto frame = std::make_unique<SDIDecFrame>(std::make_unique<installTDLGClient>(nullptr));
  // Show has to come before SetMainWindow, because the move leaves `frame` empty.
  frame->Show(FrameShowCommand(showCommand_));
  SetMainWindow(std::move(frame));
}
