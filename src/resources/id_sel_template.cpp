// Layout of the ID selector (family 61).
#include "resources/id_sel_template.h"

namespace res {

using owl::TControlKind;

// Registers the dialog in which a user picks, adds or deletes a named ID set. The list fills the
// left side; the right side holds the edit for a new name and the buttons.
void AddIdSelTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate sel;
  sel.caption = "ＩＤセレクタ";
  sel.width = 200;
  sel.height = 130;
  // The list is sorted, so a row's index does not tell when it was added; identify a set by its
  // text. Without CS_MULTIPLE one set is selected at a time. The default button is 選択, not 登録.
  sel.controls = {
      {kIdSelList, TControlKind::ListBox, "", {6, 6, 120, 124},
       kTab | owl::CS_SORTED | owl::CS_NOTIFY | owl::CS_VSCROLL},
      {50, TControlKind::Static, "新しいＩＤ", {128, 6, 194, 16}, 0},
      {kIdSelName, TControlKind::Edit, "", {128, 18, 194, 30}, kTab},
      {kIdSelAdd, TControlKind::Button, "登録(&R)", {128, 34, 194, 48}, kTab},
      {kIdSelDelete, TControlKind::Button, "削除(&D)", {128, 58, 194, 72}, kTab},
      {owl::IDOK, TControlKind::DefButton, "選択(&G)", {128, 90, 194, 104}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {128, 108, 194, 122}, kTab},
  };
  registry.AddFamily(61, 61, std::move(sel));
}

}  // namespace res
