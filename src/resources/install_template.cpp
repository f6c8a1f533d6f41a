// Layouts of the install dialog and of the progress window shown while files are copied.
#include "resources/install_template.h"

#include <utility>

namespace res {

using owl::TControlKind;

// Registers the installer's question dialog and the small window shown during copying. Unlike a
// family, each is a single template that carries its own name and number and goes in through
// AddSingle. Both are moved into the registry, so nothing may touch them after that call.
void AddInstallTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate install;
  install.name = "INSTALL";
  install.number = kInstallDialog;
  install.caption = "ＭＯＫＴＵＲインストール";
  install.width = 200;
  install.height = 76;
  install.controls = {
      {-1, TControlKind::Static, "インストール先", {8, 6, 100, 14}, 0},
      {kInstallTarget, TControlKind::Edit, "", {8, 16, 192, 24}, kTab},
      {kInstallOverwrite, TControlKind::CheckBox, "旧バージョンに上書きする(新規登録）", {8, 30, 192, 38},
       kTab | owl::CS_AUTO},
      {kInstallNoTcpIp, TControlKind::CheckBox, "TCP/IP機能を使用しない", {8, 40, 192, 48}, kTab | owl::CS_AUTO},
      {owl::IDOK, TControlKind::DefButton, "OK", {56, 56, 96, 68}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "ｷｬﾝｾﾙ", {104, 56, 144, 68}, kTab},
  };
  registry.AddSingle(std::move(install));

  // This window has no caption and no buttons, so the user gets no control to stop or close it,
  // and the code that shows it must also take it down.
  owl::TDialogTemplate progress;
  progress.name = "INSTALL_PROGRESS";
  progress.number = kInstallProgress;
  progress.width = 160;
  progress.height = 36;
  // The second text starts empty and has an id so that the current step can be written into it
  // during the copy.
  progress.controls = {
      {-1, TControlKind::Static, "コピー中", {8, 6, 152, 14}, 0},
      {kInstallStep, TControlKind::Static, "", {8, 18, 152, 26}, 0},
  };
  registry.AddSingle(std::move(progress));
}

}  // namespace res
