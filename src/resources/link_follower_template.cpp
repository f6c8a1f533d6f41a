// Layout of the link follower (DIALOG_49 family): the forum and the room above the list of what the
// link names, and the three buttons.
#include "resources/link_follower_template.h"

namespace res {

using owl::TControlKind;

void AddLinkFollowerTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate links;
  links.caption = "リンク情報一覧";
  links.width = 320;
  links.height = 150;
  links.controls = {
      {kLinkForum, TControlKind::Static, "フォーラム名", {6, 4, 314, 12}, 0},
      {kLinkRoom, TControlKind::Static, "会議室名", {6, 14, 314, 22}, 0},
      {kLinkList, TControlKind::ListBox, "", {6, 26, 314, 126}, owl::CS_VSCROLL | kTab},
      {owl::IDOK, TControlKind::DefButton, "閲覧(&G)", {146, 132, 200, 144}, kTab},
      {kLinkReserve, TControlKind::Button, "記事取得(&R)", {204, 132, 258, 144}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {262, 132, 314, 144}, kTab},
  };
  registry.AddFamily(49, 0, std::move(links));
}

}  // namespace res
