// Layouts of the log archive dialogs (families 78 and 80).
#include "resources/log_archive_templates.h"

namespace res {

using owl::TControlKind;

// Registers two dialogs of the log archive: its settings, and the list from which a transfer
// target is picked. Each layout is filled in as a local record and moved into the registry, so the
// record must not be used after its AddFamily call. Both dialogs use control id 101, for an edit
// field in one and a list in the other.
void AddLogArchiveTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate autoLog;
  autoLog.caption = "ログ自動分割";
  autoLog.width = 240;
  autoLog.height = 110;
  // The texts 51 and 52 and the day field between them read as one sentence across the row, so
  // their edges have to be moved together: 6 to 36, 38 to 60, 64 to 140.
  autoLog.controls = {
      {50, TControlKind::Static, "過去ログ共通ディレクトリ", {6, 6, 200, 16}, 0},
      {kAutoLogFolder, TControlKind::Edit, "", {6, 18, 234, 30}, kTab},
      {51, TControlKind::Static, "毎月の", {6, 38, 36, 48}, 0},
      {kAutoLogDay, TControlKind::Edit, "", {38, 36, 60, 48}, kTab},
      {52, TControlKind::Static, "日目に実行する", {64, 38, 140, 48}, 0},
      {kAutoLogRuns, TControlKind::CheckBox, "稼動する", {6, 54, 100, 64}, kTab | owl::CS_AUTO},
      {kAutoLogDelete, TControlKind::CheckBox, "転送後消去する", {110, 54, 220, 64}, kTab | owl::CS_AUTO},
      {kAutoLogRunNow, TControlKind::Button, "直ちに実行(&R)", {6, 88, 76, 102}, kTab},
      {owl::IDOK, TControlKind::DefButton, "設定(&G)", {120, 88, 176, 102}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {180, 88, 234, 102}, kTab},
  };
  // Family and resource number are equal here, so the dialog can be reached by number as well as
  // by name.
  registry.AddFamily(78, 78, std::move(autoLog));

  owl::TDialogTemplate trans;
  trans.caption = "ログ転送先";
  trans.width = 160;
  trans.height = 150;
  // The single button has the id IDOK but its text means stop, so IDOK is no sign that a line was
  // chosen. The list reports through CS_NOTIFY.
  trans.controls = {
      {kLogTransList, TControlKind::ListBox, "", {6, 6, 154, 124}, kTab | owl::CS_NOTIFY | owl::CS_VSCROLL},
      {owl::IDOK, TControlKind::Button, "中止(&Q)", {98, 130, 154, 144}, kTab},
  };
  registry.AddFamily(80, 80, std::move(trans));
}

}  // namespace res
