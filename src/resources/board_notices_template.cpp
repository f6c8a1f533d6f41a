// Layout of the board notices (template 38): the boards above the selection and reservation buttons.
#include "resources/board_notices_template.h"

namespace res {

using owl::TControlKind;

// Builds the board notices dialog, a multiple-selection list above one row of five buttons, and
// hands it to the registry as a template family.
void AddBoardNoticesTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate boards;
  boards.caption = "今週のお知らせ";
  boards.width = 260;
  // Control rectangles are left, top, right, bottom: the buttons end at 162, leaving 8 units below
  // them.
  boards.height = 170;
  boards.controls = {
      {kBoardList, TControlKind::ListBox, "", {6, 6, 254, 144}, owl::CS_MULTIPLE | owl::CS_VSCROLL | kTab},
      {kBoardAll, TControlKind::Button, "全部(&A)", {6, 150, 50, 162}, kTab},
      {kBoardClear, TControlKind::Button, "解除(&C)", {54, 150, 98, 162}, kTab},
      {owl::IDOK, TControlKind::DefButton, "予約(&R)", {114, 150, 158, 162}, kTab},
      {kBoardPost, TControlKind::Button, "発言(&S)", {162, 150, 206, 162}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {210, 150, 254, 162}, kTab},
  };
  // The template is moved from here, so changes to it belong above.
  registry.AddFamily(kBoardNoticesTemplate, kBoardNoticesTemplate, std::move(boards));
}

}  // namespace res
