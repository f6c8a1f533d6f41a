// Layouts of the library's own dialogs: the busy window (family 14) and the ID window (family 40).
// Their resource numbers lie in the 7000 range, apart from the numbered templates the menus open
// (42, 120 = 20 + 100, ...).
#include "resources/library_templates.h"

namespace res {

using owl::TControlKind;

void AddLibraryTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate busy;
  busy.caption = "処理中";
  busy.width = 160;
  busy.height = 40;
  busy.controls = {
      {kBusyText, TControlKind::Static, "", {8, 14, 152, 26}, 0},
  };
  registry.AddFamily(14, 7014, std::move(busy));

  owl::TDialogTemplate ids;
  ids.caption = "ＩＤ";
  ids.width = 300;
  ids.height = 120;
  ids.controls = {
      {kIdList, TControlKind::ListBox, "", {6, 6, 294, 94}, owl::CS_NOTIFY | owl::CS_VSCROLL | owl::CS_TABSTOP},
      {owl::IDOK, TControlKind::DefButton, "選択(&S)", {170, 100, 226, 114}, owl::CS_TABSTOP},
      {owl::IDCANCEL, TControlKind::Button, "閉じる(&C)", {236, 100, 294, 114}, owl::CS_TABSTOP},
  };
  registry.AddFamily(40, 7040, std::move(ids));
}

}  // namespace res
