// Layouts of the forum rename (family 47) and of the order dialog (family 46).
#include "resources/forum_order_templates.h"

namespace res {

using owl::TControlKind;

// Registers two unrelated dialogs: one that takes an old and a new forum code, and one that
// rebuilds the order of a list. The order dialog has an upper list of entries still to place and a
// lower list with the new order, and two buttons carry entries between them. Both templates number
// their controls from 101, so the same value names an edit in one and a list in the other. Each
// template is moved into the registry and must not be used afterwards.
void AddForumOrderTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate rename;
  rename.caption = "フォーラム名変更";
  rename.width = 200;
  rename.height = 62;
  rename.controls = {
      {-1, TControlKind::Static, "変更前", {6, 8, 40, 16}, 0},
      {kRenameCurrent, TControlKind::Edit, "", {44, 6, 130, 18}, kTab},
      {-1, TControlKind::Static, "変更後", {6, 26, 40, 34}, 0},
      {kRenameNew, TControlKind::Edit, "", {44, 24, 130, 36}, kTab},
      {owl::IDOK, TControlKind::DefButton, "実行(&G)", {84, 44, 138, 58}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {142, 44, 194, 58}, kTab},
  };
  registry.AddFamily(kForumRenameFamily, kForumRenameFamily, std::move(rename));

  // Both lists share one style so that they behave alike; CS_MULTIPLE lets several entries move in
  // one step.
  constexpr unsigned kList = owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab;
  owl::TDialogTemplate order;
  order.caption = "フォーラムリスト順序組み替え";
  order.width = 300;
  order.height = 190;
  // Each move button stands beside the list it takes from: 下へ at 40 to 54 next to the upper list,
  // 上へ at 112 to 126 next to the lower. Both lists are 78 units high.
  order.controls = {
      {-1, TControlKind::Static, "登録前", {6, 4, 100, 12}, 0},
      {kOrderBefore, TControlKind::ListBox, "", {6, 14, 240, 92}, kList},
      {-1, TControlKind::Static, "登録後", {6, 96, 100, 104}, 0},
      {kOrderAfter, TControlKind::ListBox, "", {6, 106, 240, 184}, kList},
      {kOrderDown, TControlKind::Button, "下へ(&D)", {246, 40, 294, 54}, kTab},
      {kOrderUp, TControlKind::Button, "上へ(&U)", {246, 112, 294, 126}, kTab},
      {owl::IDOK, TControlKind::DefButton, "登録(&G)", {246, 150, 294, 164}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {246, 170, 294, 184}, kTab},
  };
  registry.AddFamily(kForumOrderFamily, kForumOrderFamily, std::move(order));
}

}  // namespace res
