// Layouts of the patrol-list check (DIALOG_33 family) and the engine window (DIALOG_54 family).
#include "resources/check_mok_template.h"

namespace res {

using owl::TControlKind;

// Builds two dialogs and moves each into the registry as a family: a list to look through before
// starting or cancelling, and a small window with one status text and a cancel button.
void AddCheckMokTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate check;
  check.caption = "巡回先の確認";
  check.width = 200;
  check.height = 160;
  check.controls = {
      {-1, TControlKind::Static, "この巡回で回る先:", {6, 4, 194, 14}, 0},
      {kCheckMokList, TControlKind::ListBox, "", {6, 16, 194, 132}, owl::CS_VSCROLL | owl::CS_TABSTOP},
      {owl::IDOK, TControlKind::DefButton, "巡回開始(&S)", {70, 138, 130, 154}, owl::CS_TABSTOP},
      {owl::IDCANCEL, TControlKind::Button, "中止(&C)", {136, 138, 194, 154}, owl::CS_TABSTOP},
  };
  registry.AddFamily(33, 7033, std::move(check));

  // The status text has the same id, 101, as the list above; they belong to different dialogs.
  owl::TDialogTemplate com;
  com.caption = "LEMBRAK";
  com.width = 160;
  com.height = 50;
  com.controls = {
      {kComStatus, TControlKind::Static, "", {6, 6, 154, 18}, 0},
      {owl::IDCANCEL, TControlKind::Button, "中止(&C)", {100, 28, 154, 44}, owl::CS_TABSTOP},
  };
  registry.AddFamily(54, 7054, std::move(com));
}

}  // namespace res
