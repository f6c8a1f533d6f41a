// Layouts of the body search (DIALOG_36), the browser settings (DIALOG_26) and the log's
// compress-or-delete (DIALOG_44).
#include "resources/browser_library_templates.h"

namespace res {

using owl::TControlKind;

namespace {
// Builds three separate dialogs, each filled in as a local template and then moved into the
// registry as its own family. Control ids need to be unique only within one dialog: 101 is the
// search word in the first, the list of kinds in the second and a radio button in the third.
constexpr unsigned kTab = owl::CS_TABSTOP;
}  // namespace

void AddBrowserLibraryTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate scan;
  scan.caption = "本文検索";
  scan.width = 220;
  scan.height = 56;
  scan.controls = {
      {-1, TControlKind::Static, "探す言葉(&W):", {6, 6, 62, 14}, 0},
      {kScanWord, TControlKind::Edit, "", {64, 6, 214, 14}, kTab},
      {kScanResult, TControlKind::Static, "", {6, 20, 214, 28}, 0},
      {owl::IDOK, TControlKind::DefButton, "検索(&S)", {98, 38, 154, 50}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "閉じる(&C)", {158, 38, 214, 50}, kTab},
  };
  // The second number is the family number plus 7000, here 36 and 7036; the two families below
  // follow the same pattern.
  registry.AddFamily(36, 7036, std::move(scan));

  owl::TDialogTemplate setup;
  setup.caption = "ログブラウザの設定";
  setup.width = 320;
  setup.height = 184;
  // Two columns: the list spans 4 to 100 and the edit boxes 106 to 316, leaving a gap of 6 and a
  // right margin of 4 in the width of 320. The three labels share the id -1, so it cannot single
  // one out.
  setup.controls = {
      {-1, TControlKind::Static, "種類(&K):", {4, 4, 100, 12}, 0},
      {kSetupKinds, TControlKind::ListBox, "", {4, 14, 100, 164}, owl::CS_NOTIFY | kTab},
      {-1, TControlKind::Static, "ヘッダー(&H):", {106, 4, 316, 12}, 0},
      {kSetupHeader, TControlKind::Edit, "", {106, 14, 316, 84},
       owl::CS_MULTILINE | owl::CS_WANTRETURN | owl::CS_VSCROLL | kTab},
      {-1, TControlKind::Static, "フッター(&F):", {106, 88, 316, 96}, 0},
      {kSetupFooter, TControlKind::Edit, "", {106, 98, 316, 164},
       owl::CS_MULTILINE | owl::CS_WANTRETURN | owl::CS_VSCROLL | kTab},
      {owl::IDOK, TControlKind::DefButton, "OK", {200, 168, 256, 180}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "キャンセル", {260, 168, 316, 180}, kTab},
  };
  registry.AddFamily(26, 7026, std::move(setup));

  owl::TDialogTemplate archive;
  archive.caption = "ログの圧縮・削除";
  archive.width = 240;
  archive.height = 80;
  // The count box ends at 210 and its unit label starts at 214, on the same row as the first radio
  // button, so the three read as one line.
  archive.controls = {
      {kArchiveInfo, TControlKind::Static, "", {6, 4, 234, 12}, 0},
      {kArchiveKeep, TControlKind::RadioButton, "古い発言を消し、新しい発言を残す(&K)", {6, 18, 174, 26},
       kTab | owl::CS_GROUP | owl::CS_AUTO},
      {kArchiveCount, TControlKind::Edit, "", {178, 18, 210, 26}, kTab | owl::CS_GROUP},
      {-1, TControlKind::Static, "件", {214, 18, 234, 26}, 0},
      {kArchiveDelete, TControlKind::RadioButton, "ログをすべて消す(&D)", {6, 32, 174, 40}, kTab | owl::CS_GROUP | owl::CS_AUTO},
      {-1, TControlKind::Static, "消した発言は .BAK のファイルに残ります。", {6, 46, 234, 54}, 0},
      {owl::IDOK, TControlKind::DefButton, "実行(&O)", {118, 62, 174, 74}, kTab | owl::CS_GROUP},
      {owl::IDCANCEL, TControlKind::Button, "キャンセル", {178, 62, 234, 74}, kTab},
  };
  registry.AddFamily(44, 7044, std::move(archive));
}

}  // namespace res
