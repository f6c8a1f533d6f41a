// installApp, the install program's application object, and SDIDecFrame, its main frame whose
// client is the install dialog.
#pragma once

#include <memory>

#include "install/install_dialog.h"
#include "platform/owl/application.h"
#include "platform/owl/window.h"

// The frame: shrinks to the install dialog and carries icon 1001.
class SDIDecFrame : public owl::TFrameWindow {
 public:
  static constexpr owl::TIcon kIcon = 1001;
  explicit SDIDecFrame(std::unique_ptr<installTDLGClient> client);
};

class installApp : public owl::TApplication {
 public:
  // `showCommand`: how the program was asked to show itself (a terminal program is shown normally).
  explicit installApp(int showCommand = owl::SW_SHOWNORMAL);
  void InitMainWindow() override;

  // The frame's show command for the start's: hidden (0) and minimized without activation (7) are
  // kept, anything else shows the frame normally.
  static int FrameShowCommand(int startShowCommand);

 private:
  int showCommand_;
};
