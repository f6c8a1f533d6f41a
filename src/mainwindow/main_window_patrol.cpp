// TMainWindow: what the patrol control shows through the window and reads from it beyond the modes,
// the list views and the picture.
#include "mainwindow/main_window.h"

#include "dll/forum_request_dialogs.h"
#include "resources/library_dialog_templates.h"
#include "platform/owl/application.h"

void TMainWindow::ShowMailIcon(bool newMail) {
  owl::TApplication* app = App();
  const owl::TIcon icon = newMail ? NewMailIcon : static_cast<owl::TIcon>(settings_->classIcon);
  if (app && icon != 0) app->SetClassIcon(icon);
  owl::TWindow& frame = Frame() ? *Frame() : static_cast<owl::TWindow&>(*this);
  frame.Show(owl::SW_HIDE);
  frame.Show(owl::SW_MINIMIZE);  // minimized, not activated
}

// The timer has already cleared the request flag.
void TMainWindow::OpenDividedForumDialog() {
  const std::optional<owl::TTemplateRef> ref = DialogVariant(*settings_, res::kTemplateDividedForum);
  if (!ref) return;
  TDividedForumDialog dialog(this, *ref, *settings_);
  dialog.Execute();
}

void TMainWindow::ExitSession() {
  if (owl::TApplication* app = App()) app->ExitWindows();
}

const win::TClock& TMainWindow::Clock() const { return App() ? App()->Clock() : fallbackClock_; }
