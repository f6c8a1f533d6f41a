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
  // These three checks must come before the dialog runs: afterwards a file the set-up had made
  // would count as one that existed before, and an abandoned set-up could not tell it apart.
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

std::string TMainWindow::EngineIniPath() const { return dosfs::Join(dosfs::FolderOf(settings_->inipath), "lembrak.ini"); }

bool TMainWindow::EngineIsSetUp() const { return dosfs::Exists(EngineIniPath()) || dosfs::SearchPath("lembrak.ini"); }

bool TMainWindow::WriteEngineIni() {
  // A file found in the current directory or along PATH is enough, so none is then written beside
  // the settings file.
  if (EngineIsSetUp()) return true;
  const std::string path = EngineIniPath();
  dosfs::TReplaceFile out(path, true, dosfs::Access::Private);
  // The steps run in order and stop at the first failure, so Commit is reached only after a
  // successful open and write; a failure of any of the three leads to the message below.
  if (out.IsOpen() && out.File().Write("[LEMBRAK]\n") && out.Commit()) return true;
  ShowMessage(path + messages_->GetError(msg::kErrorEngineIniWrite), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

