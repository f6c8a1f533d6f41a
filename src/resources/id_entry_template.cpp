// Layout of the ID search's entry dialog (DIALOG_13 family).
#include "resources/id_entry_template.h"

namespace res {

using owl::TControlKind;

// Registers a small dialog that asks for one ID to search for: a prompt, an edit and two buttons.
// It goes in as family 13 with 0 as its second number, since it is opened by the name DIALOG_13.
void AddIdEntryTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate entry;
  entry.caption = "ＩＤ検索";
  entry.width = 180;
  entry.height = 58;
  entry.controls = {
      {kIdEntryPrompt, TControlKind::Static, "検索したいIDを入力して下さい", {6, 6, 174, 14}, 0},
      {kIdEntryText, TControlKind::Edit, "", {6, 18, 174, 28}, kTab},
      {owl::IDOK, TControlKind::DefButton, "実行(&G)", {62, 40, 116, 52}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {120, 40, 174, 52}, kTab},
  };
  registry.AddFamily(13, 0, std::move(entry));
}

}  // namespace res
