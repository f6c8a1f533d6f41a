// Layouts of the unread position (family 65) and the access gift (family 42).
#include "resources/unread_gift_templates.h"

namespace res {

using owl::TControlKind;

// Builds two independent dialog layouts one after the other and registers each under its own
// family number. Both follow the same path: fill a local template, list its controls as id, kind,
// text, rectangle and flags, then move it into AddFamily. Their control ids both start at 101, so
// an id has a meaning only together with its dialog.
void AddUnreadGiftTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  constexpr unsigned kCombo = owl::CS_DROPDOWNLIST | owl::CS_VSCROLL | kTab;
  owl::TDialogTemplate unread;
  unread.caption = "未読位置の変更";
  unread.width = 260;
  unread.height = 100;
  // A combo box's rectangle includes its dropped-down list, which is why the forum combo (14 to
  // 90) overlaps the room combo (40 to 96) and the rows below. Shortening it to the closed height
  // would leave no room for the list.
  unread.controls = {
      {-1, TControlKind::Static, "フォーラム名", {6, 4, 120, 12}, 0},
      {kUnreadForum, TControlKind::ComboBox, "", {6, 14, 254, 90}, kCombo},
      {-1, TControlKind::Static, "会議室名", {6, 30, 120, 38}, 0},
      {kUnreadRoom, TControlKind::ComboBox, "", {6, 40, 254, 96}, kCombo},
      {-1, TControlKind::Static, "新しく設定する記事番号", {6, 60, 112, 68}, 0},
      {kUnreadNumber, TControlKind::Edit, "", {116, 58, 166, 70}, kTab},
      {kUnreadNewest, TControlKind::CheckBox, "最新", {172, 59, 220, 69}, kTab | owl::CS_AUTO},
      {owl::IDOK, TControlKind::DefButton, "MOK作成(&G)", {136, 80, 196, 94}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {200, 80, 254, 94}, kTab},
  };
  // The template is moved from here; the second dialog uses a fresh one.
  registry.AddFamily(kUnreadPositionFamily, kUnreadPositionFamily, std::move(unread));

  constexpr unsigned kRadio = owl::CS_AUTO | kTab;
  owl::TDialogTemplate gift;
  gift.caption = "アクセスギフト";
  gift.width = 260;
  gift.height = 112;
  // The three amount radios form one group: CS_GROUP on kGift500 opens it and CS_GROUP on the
  // message edit ends it. A further choice must stand between those two rows.
  gift.controls = {
      {-1, TControlKind::Static, "送り先", {6, 4, 100, 12}, 0},
      {kGiftRecipient, TControlKind::Edit, "", {6, 14, 110, 26}, kTab},
      {kGiftIdList, TControlKind::Button, "&IDリスト", {116, 13, 170, 27}, kTab},
      {-1, TControlKind::GroupBox, "送金額", {4, 32, 256, 54}, 0},
      {kGift500, TControlKind::RadioButton, "500円", {10, 40, 70, 50}, kRadio | owl::CS_GROUP},
      {kGift1000, TControlKind::RadioButton, "1000円", {80, 40, 140, 50}, kRadio},
      {kGiftCancel, TControlKind::RadioButton, "取り消し", {150, 40, 220, 50}, kRadio},
      {-1, TControlKind::Static, "メッセージ", {6, 60, 100, 68}, 0},
      {kGiftMessage, TControlKind::Edit, "", {6, 70, 254, 82}, kTab | owl::CS_GROUP},
      {owl::IDOK, TControlKind::DefButton, "予約(&G)", {146, 92, 198, 106}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {202, 92, 254, 106}, kTab},
  };
  registry.AddFamily(kAccessGiftFamily, kAccessGiftFamily, std::move(gift));
}

}  // namespace res
