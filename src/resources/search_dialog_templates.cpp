// Layouts of the text search (DIALOG_12 family) and the direct download (DIALOG_27 family).
#include "resources/search_dialog_templates.h"

namespace res {

using owl::TControlKind;

// Registers two small dialogs, each with its labels, edits and a pair of buttons at the lower
// right. Both are registered by name only.
void AddSearchDialogTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;

  owl::TDialogTemplate scan;
  scan.caption = "文字検索";
  scan.width = 200;
  scan.height = 56;
  // The label stands directly before its edit, the order by which Windows dialogs pass a label's
  // access key on to the field.
  scan.controls = {
      {-1, TControlKind::Static, "探す文字(&T):", {6, 6, 194, 14}, 0},
      {kScanText, TControlKind::Edit, "", {6, 18, 194, 28}, kTab},
      {owl::IDOK, TControlKind::DefButton, "検索(&S)", {76, 40, 132, 50}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&C)", {138, 40, 194, 50}, kTab},
  };
  registry.AddFamily(12, 0, std::move(scan));

  owl::TDialogTemplate direct;
  direct.caption = "ファイル直接指定";
  direct.width = 220;
  direct.height = 72;
  // The number field has the same id, 101, as the search text above. That works because ids need
  // to differ only within one dialog; the labels share -1.
  direct.controls = {
      {-1, TControlKind::Static, "ファイル番号(&N):", {6, 6, 90, 14}, 0},
      {kDirectNumber, TControlKind::Edit, "", {94, 6, 150, 14}, kTab},
      {-1, TControlKind::Static, "ファイル名(&F):", {6, 22, 90, 30}, 0},
      {kDirectName, TControlKind::Edit, "", {94, 22, 214, 30}, kTab},
      {owl::IDOK, TControlKind::DefButton, "予約(&G)", {96, 54, 152, 64}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&C)", {158, 54, 214, 64}, kTab},
  };
  registry.AddFamily(27, 0, std::move(direct));
}

}  // namespace res
