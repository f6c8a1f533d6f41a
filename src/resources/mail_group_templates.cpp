// Layouts of the mail group list, the address book and the library's group name and ID entry dialogs.
#include "resources/mail_group_templates.h"

namespace res {

using owl::TControlKind;

namespace {

constexpr unsigned kTab = owl::CS_TABSTOP;

owl::TDialogTemplate GroupList() {
  owl::TDialogTemplate t;
  t.caption = "メール編集";
  t.width = 160;
  t.height = 150;
  t.controls = {
      {-1, TControlKind::Static, "ＩＤグループリスト", {6, 4, 154, 12}, 0},
      {kGroupList, TControlKind::ListBox, "", {6, 14, 154, 120}, owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kGroupRename, TControlKind::CheckBox, "名称変更", {6, 126, 80, 136}, owl::CS_AUTO | kTab},
      {owl::IDOK, TControlKind::Button, "終了(&Q)", {100, 124, 154, 138}, kTab},
  };
  return t;
}

owl::TDialogTemplate AddressBook() {
  owl::TDialogTemplate t;
  t.caption = "メール編集";
  t.width = 316;
  t.height = 196;
  const int bx = 212;
  const int br = 310;
  t.controls = {
      {kMailEntries, TControlKind::ListBox, "", {6, 6, 206, 100},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kMailSelectAll, TControlKind::Button, "すべて選択(&A)", {bx, 6, br, 17}, kTab},
      {kMailClearSelection, TControlKind::Button, "選択取消(&C)", {bx, 18, br, 29}, kTab},
      {kMailNewId, TControlKind::Button, "ＩＤ新規登録(&N)", {bx, 30, br, 41}, kTab},
      {kMailEditId, TControlKind::Button, "ＩＤ編集(&E)", {bx, 42, br, 53}, kTab},
      {kMailExtract, TControlKind::Button, "メールから抽出", {bx, 54, br, 65}, kTab},
      {kMailMove, TControlKind::Button, "ＩＤ移動(&M)", {bx, 66, br, 77}, kTab},
      {kMailDeleteIds, TControlKind::Button, "ＩＤ削除(&D)", {bx, 78, br, 89}, kTab},
      {kMailDeleteGroup, TControlKind::Button, "グループ削除", {bx, 90, br, 101}, kTab},
      {-1, TControlKind::Static, "Title", {6, 107, 26, 115}, 0},
      {kMailSubject, TControlKind::Edit, "", {28, 106, 206, 116}, kTab},
      {kMailWrite, TControlKind::Button, "文章作成(&W)", {bx, 105, br, 117}, kTab},
      {kMailInsertFile, TControlKind::CheckBox, "挿入ファイル名", {6, 120, 66, 130}, owl::CS_AUTO | kTab},
      {kMailFilePath, TControlKind::Edit, "", {68, 120, 206, 130}, kTab},
      {kMailBrowse, TControlKind::Button, "ファイルダイアログボックス", {bx, 119, br, 131}, kTab},
      {kMailBinary, TControlKind::CheckBox, "バイナリーメール", {6, 134, 72, 144}, owl::CS_AUTO | kTab},
      {kMailOwnHandle, TControlKind::CheckBox, "自分のハンドル", {76, 134, 136, 144}, owl::CS_AUTO | kTab},
      {kMailHandle, TControlKind::Edit, "", {138, 134, 206, 144}, kTab},
      {kMailSignatureOn, TControlKind::CheckBox, "署名", {bx, 134, 250, 144}, owl::CS_AUTO | kTab},
      {kMailSignature, TControlKind::Edit, "", {6, 148, 310, 176},
       owl::CS_MULTILINE | owl::CS_WANTRETURN | owl::CS_VSCROLL | kTab},
      {owl::IDOK, TControlKind::Button, "ＭＯＫ作成(&P)", {6, 180, 70, 192}, kTab},
      {kMailProfile, TControlKind::Button, "会員情報取得", {74, 180, 138, 192}, kTab},
      {kMailCancel, TControlKind::Button, "送信取消", {142, 180, 198, 192}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {214, 180, 262, 192}, kTab},
      {kMailHelp, TControlKind::Button, "ヘルプ(&?)", {266, 180, 310, 192}, kTab},
  };
  return t;
}

owl::TDialogTemplate GroupName() {
  owl::TDialogTemplate t;
  t.caption = "グループ名";
  t.width = 180;
  t.height = 56;
  t.controls = {
      {-1, TControlKind::Static, "グループ名", {6, 6, 174, 14}, 0},
      {kGroupNameEdit, TControlKind::Edit, "", {6, 16, 174, 26}, kTab},
      {owl::IDOK, TControlKind::DefButton, "ＯＫ", {70, 36, 118, 50}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "キャンセル", {122, 36, 174, 50}, kTab},
  };
  return t;
}

owl::TDialogTemplate Entry() {
  owl::TDialogTemplate t;
  t.caption = "ＩＤ登録";
  t.width = 220;
  t.height = 82;
  t.controls = {
      {-1, TControlKind::Static, "名前", {6, 7, 40, 15}, 0},
      {kEntryName, TControlKind::Edit, "", {42, 6, 214, 16}, kTab},
      {-1, TControlKind::Static, "ＩＤ", {6, 23, 40, 31}, 0},
      {kEntryId, TControlKind::Edit, "", {42, 22, 214, 32}, kTab},
      {-1, TControlKind::Static, "会員ＩＤ（英数字8文字）か INET:アドレス", {42, 36, 214, 44}, 0},
      {owl::IDOK, TControlKind::DefButton, "ＯＫ", {110, 62, 158, 76}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "キャンセル", {162, 62, 214, 76}, kTab},
  };
  return t;
}

}  // namespace

void AddMailGroupTemplates(TTemplateRegistry& registry) {
  // Named only: the openers ask for "DIALOG_7", "DIALOG_107" ... by name.
  registry.AddFamily(kGroupListFamily, 0, GroupList());
  registry.AddFamily(kAddressBookFamily, 0, AddressBook());
  registry.AddFamily(kGroupNameFamily, 0, GroupName());
  registry.AddFamily(kEntryFamily, 0, Entry());
}

}  // namespace res
