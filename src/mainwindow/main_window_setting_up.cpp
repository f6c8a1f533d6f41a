// TMainWindow: the first-run set-up, the settings notebook, the engine's INI file and the outside
// terminal's set-up patrol. The set-up's pages and the notebook come from the window factory.
#include <optional>
#include <string>

#include "dll/mok_dialog.h"
#include "mainwindow/main_window.h"
#include "mok/first_run_patrol_file.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"

void TMainWindow::RunFirstSetup() {
  existedBefore_.settingsBackup = dosfs::Exists(BackupName(settings_->inipath));
  existedBefore_.engineIni = dosfs::Exists(EngineIniPath());
  existedBefore_.engineSettings = dosfs::Exists(comSettings_->TurPath());
  TWindowRequest request;
  request.kind = TWindowKind::FirstSetup;
  request.parent = this;
  request.mainList = &mainList_;
  OpenWindow(request, true);
}

void TMainWindow::OpenSettingsNotebook() {
  std::optional<owl::TTemplateRef> ref = DialogVariant(*settings_, 84);
  if (!ref) return;
  TWindowRequest request;
  request.kind = TWindowKind::SettingsNotebook;
  request.parent = this;
  request.templateRef = *ref;
  request.mainList = &mainList_;
  OpenWindow(request);
}

std::string TMainWindow::EngineIniPath() const { return dosfs::Join(FolderOf(settings_->inipath), "lembrak.ini"); }

bool TMainWindow::EngineIsSetUp() const { return dosfs::Exists(EngineIniPath()) || dosfs::SearchPath("lembrak.ini"); }

bool TMainWindow::WriteEngineIni() {
  if (EngineIsSetUp()) return true;
  const std::string path = EngineIniPath();
  dosfs::TReplaceFile out(path, true, dosfs::Access::Private);
  if (out.IsOpen() && out.File().Write("[LEMBRAK]\n") && out.Commit()) return true;
  ShowMessage(path + messages_->GetError(msg::kErrorEngineIniWrite), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

void TMainWindow::StartTerminalSetupPatrol() {
  TInitial& s = *settings_;
  TFirstPatrolFile file(s.mokpath);
  if (!file.IsOpen()) {
    ShowMessage(messages_->GetError(msg::kErrorPatrolFileCreate), msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
    return;
  }
  const TFirstPatrolLogins logins{comSettings_->Password, comSettings_->Password2};
  if (!TerminalFirstPatrolText(s, logins, false, false)) {
    ShowMessage(messages_->GetError(msg::kErrorMemberIdForm), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const unsigned question = win::MB_YESNO | win::MB_ICONQUESTION;
  const bool allForums = ShowMessage(messages_->GetText(msg::kTextTerminalAllForums), msg::kCaptionConfirm, question) == win::IDYES;
  const bool myForums = ShowMessage(messages_->GetText(msg::kTextTerminalMyForums), msg::kCaptionConfirm, question) == win::IDYES;
  if (!file.Commit(*TerminalFirstPatrolText(s, logins, allForums, myForums))) {
    ShowMessage(messages_->GetError(msg::kErrorPatrolFileCreate), msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
    return;
  }
  ShowMessage(messages_->GetText(msg::kTextTerminalFirstPatrol), msg::kCaptionTerminalFirstPatrol, win::MB_ICONEXCLAMATION);
  patrol_.StartPatrol(MemberPatrol(s));
  s.mainmode = 2;
}
