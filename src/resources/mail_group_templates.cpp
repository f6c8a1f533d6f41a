// Layouts of the mail group list, the address book and the library's group name and ID entry dialogs.
#include "resources/mail_group_templates.h"

namespace res {

using owl::TControlKind;

namespace {

// Builds four dialogs around mail groups: the group list, the address book, and two small entry
// forms for a group name and an ID. Each function returns a complete template by value, and
// AddMailGroupTemplates passes the four on to the registry. Ids are separate per dialog: 101 is
// the group name in one form and the person's name in the other.
constexpr unsigned kTab = owl::CS_TABSTOP;

// The one button closes the list but carries IDOK, so IDOK does not mean that a group was picked;
// choices are reported by the list through CS_NOTIFY. The check box switches its own mark through
// CS_AUTO, and its state has to be read when a group is chosen.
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

// The entries and their commands fill the upper part, the fields of the mail to be written the
// lower. The usual ids have special roles here: IDOK creates the mail, and IDCANCEL is the button
// for finishing, not for discarding. Calling off a mail is kMailCancel, an id of its own.
owl::TDialogTemplate AddressBook() {
  owl::TDialogTemplate t;
  t.caption = "メール編集";
  t.width = 316;
  t.height = 196;
  // Left and right edge of the button column, 98 units wide. The binary mail check box and the
  // write button use them too, and the file dialog button shares the right edge, so a change here
  // moves these as well.
  const int bx = 212;
  const int br = 310;
  // The eight buttons beside the list are 10 units high and 11 apart, from 6 to 93, which matches
  // the list's end at 94. None of the buttons is a default button. The signature field takes Enter
  // as a new line because of CS_WANTRETURN.
  t.controls = {
      {kMailEntries, TControlKind::ListBox, "", {6, 6, 206, 94},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kMailSelectAll, TControlKind::Button, "すべて選択(&A)", {bx, 6, br, 16}, kTab},
      {kMailClearSelection, TControlKind::Button, "選択取消(&C)", {bx, 17, br, 27}, kTab},
      {kMailNewId, TControlKind::Button, "ＩＤ新規登録(&N)", {bx, 28, br, 38}, kTab},
      {kMailEditId, TControlKind::Button, "ＩＤ編集(&E)", {bx, 39, br, 49}, kTab},
      {kMailExtract, TControlKind::Button, "メールから抽出", {bx, 50, br, 60}, kTab},
      {kMailMove, TControlKind::Button, "ＩＤ移動(&M)", {bx, 61, br, 71}, kTab},
      {kMailDeleteIds, TControlKind::Button, "ＩＤ削除(&D)", {bx, 72, br, 82}, kTab},
      {kMailDeleteGroup, TControlKind::Button, "グループ削除", {bx, 83, br, 93}, kTab},
      {-1, TControlKind::Static, "Title", {6, 99, 26, 107}, 0},
      {kMailSubject, TControlKind::Edit, "", {28, 98, 190, 108}, kTab},
      {kMailWrite, TControlKind::Button, "文章作成(&W)", {bx, 97, br, 109}, kTab},
      {kMailInsertFile, TControlKind::CheckBox, "挿入ファイル名", {6, 112, 82, 122}, owl::CS_AUTO | kTab},
      {kMailFilePath, TControlKind::Edit, "", {84, 112, 190, 122}, kTab},
      {kMailBrowse, TControlKind::Button, "ファイルダイアログボックス", {192, 111, br, 123}, kTab},
      {kMailOwnHandle, TControlKind::CheckBox, "自分のハンドル", {6, 126, 82, 136}, owl::CS_AUTO | kTab},
      {kMailHandle, TControlKind::Edit, "", {84, 126, 166, 136}, kTab},
      {kMailSignatureOn, TControlKind::CheckBox, "署名", {170, 126, 206, 136}, owl::CS_AUTO | kTab},
      {kMailBinary, TControlKind::CheckBox, "バイナリーメール", {bx, 126, br, 136}, owl::CS_AUTO | kTab},
      {kMailSignature, TControlKind::Edit, "", {6, 140, 310, 176},
       owl::CS_MULTILINE | owl::CS_WANTRETURN | owl::CS_VSCROLL | kTab},
      {owl::IDOK, TControlKind::Button, "ＭＯＫ作成(&P)", {6, 180, 70, 192}, kTab},
      {kMailProfile, TControlKind::Button, "会員情報取得", {74, 180, 138, 192}, kTab},
      {kMailCancel, TControlKind::Button, "送信取消", {142, 180, 198, 192}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {214, 180, 262, 192}, kTab},
      {kMailHelp, TControlKind::Button, "ヘルプ(&?)", {266, 180, 310, 192}, kTab},
  };
  return t;
}

// The same form serves for a new group and for renaming. The field starts empty, so a renaming
// dialog has to put the old name in itself.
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

// The line under the ID field only tells the user the accepted forms, a member ID of 8 letters and
// digits or an address after INET:. The template sets no length or format limit, so the input has
// to be checked by the code that reads kEntryId.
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

// The family constants 7 to 10 become part of the names, so changing one breaks the openers that
// ask for that name.
void AddMailGroupTemplates(TTemplateRegistry& registry) {
  // Named only: the openers ask for "DIALOG_7", "DIALOG_107" ... by name.
  registry.AddFamily(kGroupListFamily, 0, GroupList());
  registry.AddFamily(kAddressBookFamily, 0, AddressBook());
  registry.AddFamily(kGroupNameFamily, 0, GroupName());
  registry.AddFamily(kEntryFamily, 0, Entry());
}

}  // namespace res
