// Layout of the room list (DIALOG_4 family): the rooms on the left, the switches and buttons in a
// column on the right.
#include "resources/room_list_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;

namespace {

constexpr unsigned kTab = owl::CS_TABSTOP;

owl::TControlTemplate Column(int row, int id, TControlKind kind, std::string text, unsigned style = kTab) {
  const int top = 4 + row * 12;
  return {id, kind, std::move(text), {200, top, 256, top + 10}, style};
}

}  // namespace

void AddRoomListTemplate(TTemplateRegistry& registry) {
  owl::TDialogTemplate rooms;
  rooms.caption = "会議室リスト";
  rooms.width = 260;
  rooms.height = 168;
  // The list comes first: it has the focus when the window opens. A row is picked with Space or a
  // click, so that moving through the rooms opens nothing.
  rooms.controls = {
      {kRoomList, TControlKind::ListBox, "", {4, 4, 196, 164},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Column(0, kRoomClose, TControlKind::DefButton, "終了(&Q)"),
      Column(1, kRoomViewer, TControlKind::CheckBox, "&Viewer", kTab | owl::CS_AUTO | owl::CS_GROUP),
      Column(2, kRoomBuiltIn, TControlKind::RadioButton, "内蔵", kTab | owl::CS_AUTO | owl::CS_GROUP),
      Column(3, kRoomOutside, TControlKind::RadioButton, "外部", kTab | owl::CS_AUTO),
      Column(4, kRoomPost, TControlKind::CheckBox, "発言", kTab | owl::CS_AUTO | owl::CS_GROUP),
      Column(5, kRoomMarkRead, TControlKind::Button, "既読処理(&U)", kTab | owl::CS_DISABLED),
      Column(6, kRoomShowNew, TControlKind::Button, "最新(&N)", kTab | owl::CS_DISABLED),
      Column(7, kRoomShowAll, TControlKind::Button, "全表示(&A)", kTab | owl::CS_DISABLED),
      Column(8, kRoomHelp, TControlKind::Button, "&?"),
  };
  registry.AddFamily(4, 0, std::move(rooms));
}

}  // namespace res
