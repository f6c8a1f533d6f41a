// TMainWindow: what the patrol control shows through the window and reads from it beyond the modes,
// the list views and the picture.
#include "mainwindow/main_window.h"
#include "platform/owl/application.h"

void TMainWindow::ShowMailIcon(bool newMail) {
  owl::TApplication* app = App();
  const owl::TIcon icon = newMail ? NewMailIcon : static_cast<owl::TIcon>(settings_->classIcon);
  if (app && icon != 0) app->SetClassIcon(icon);
  owl::TWindow& frame = Frame() ? *Frame() : static_cast<owl::TWindow&>(*this);
  frame.Show(owl::SW_HIDE);
  frame.Show(owl::SW_MINIMIZE);  // minimized, not activated
}

// Caption 34 of the text table: forum registration.
void TMainWindow::OpenDividedForumDialog() { ShowNotAvailable(msg::kTextDividedForumNotBuilt, msg::kCaptionForumRegistration); }

void TMainWindow::ExitSession() {
  if (owl::TApplication* app = App()) app->ExitWindows();
}

const win::TClock& TMainWindow::Clock() const { return App() ? App()->Clock() : fallbackClock_; }
