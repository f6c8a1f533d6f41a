// Layouts of the option pages: one row of 8 units per check box or edit, the buttons below.
#include "resources/option_page_templates.h"

#include <string>
#include <utility>
#include <vector>

namespace res {

using owl::TControlKind;

namespace {

// Builds the option pages as dialog templates and registers each under its family number. Pages
// made up of check boxes alone mostly come from one table-driven builder, while pages with edits
// or another button row are laid out by hand from the same row and label helpers. Positions are
// counted in text rows of 8 units, with row 0 left empty as the top margin. A page's width has to
// be set before its button row is added, because the buttons are placed from the right edge.
constexpr unsigned kTab = owl::CS_TABSTOP;

// One check box of a page. The label is a bare pointer, so its text must live until the page is
// built; the string literals used here do.
struct TBox {
  int id;
  const char* label;
};

// The three buttons of a page on text row `row`.
void Buttons(owl::TDialogTemplate& t, int row, const char* ok, const char* cancel, const char* help) {
  const int top = row * 8;
  // The row is right-aligned with a margin of 8. At width 200, right is 192 and the buttons span
  // 32 to 80, 88 to 136 and 144 to 192. A page narrower than 168 would push the first button past
  // the left edge.
  const int right = t.width - 8;
  t.controls.push_back({owl::IDOK, TControlKind::DefButton, ok, {right - 160, top, right - 112, top + 8}, kTab});
  t.controls.push_back({owl::IDCANCEL, TControlKind::Button, cancel, {right - 104, top, right - 56, top + 8}, kTab});
  t.controls.push_back({kOptionPageHelp, TControlKind::Button, help, {right - 48, top, right, top + 8}, kTab});
}

// Gives each box its own row in table order, so the order of the table is the order on screen. The
// height follows from the number of boxes, and adding an entry needs no other change here.
owl::TDialogTemplate CheckPage(const char* caption, int width, const std::vector<TBox>& boxes) {
  owl::TDialogTemplate t;
  t.caption = caption;
  t.width = width;
  int row = 1;
  for (const TBox& b : boxes) {
    t.controls.push_back({b.id, TControlKind::CheckBox, b.label, {8, row * 8, width - 8, row * 8 + 8},
                          kTab | owl::CS_AUTO});
    ++row;
  }
  // After the loop, row is the first free row; the + 1 leaves it blank above the buttons. Nine
  // boxes fill rows 1 to 9, so row is 10 and the buttons start at 88.
  Buttons(t, row + 1, "了解(&G)", "取消(&Q)", "ヘルプ(&H)");
  // One row for the gap, one for the buttons and one as bottom margin: with row at 10 the height
  // is 104.
  t.height = (row + 3) * 8;
  return t;
}

// A label and its edit on text row `row`.
void LabelledEdit(owl::TDialogTemplate& t, int row, int id, const char* label, int labelWidth, int editRight) {
  const int top = row * 8;
  // Labels share the id -1, so code cannot tell them apart by id; they take no tab stop either.
  t.controls.push_back({-1, TControlKind::Static, label, {8, top, 8 + labelWidth, top + 8}, 0});
  // The edit starts 4 units after the label: a label width of 48 gives a label from 8 to 56 and an
  // edit from 60. editRight is an absolute position, not a width.
  t.controls.push_back({id, TControlKind::Edit, "", {12 + labelWidth, top, editRight, top + 8}, kTab});
}

owl::TDialogTemplate Directories() {
  owl::TDialogTemplate t;
  t.caption = "ディレクトリ";
  t.width = 300;
  const std::pair<int, const char*> edits[] = {
      {kDirLog, "LOGパス名"},     {kDirOldLog, "過去ログ"},  {kDirMerge, "ログ結合元"},
      {kDirDownload, "DOWNLOAD先"}, {kDirMok, "MOKパス名"},   {kDirViewer, "Viewer名"},
      {kDirEditor, "Editor名"},   {kDirEndCommand, "終了ｺﾏﾝﾄﾞ"}, {kDirBookmark, "BookMark"},
  };
  int row = 1;
  // The nine edits take rows 1 to 9. Their right edge at 292 keeps the margin of 8 in a page 300
  // wide and has to change along with that width.
  for (const auto& [id, label] : edits) LabelledEdit(t, row++, id, label, 48, 292);
  Buttons(t, row + 1, "了解(&G)", "取消(&Q)", "ヘルプ(&H)");
  t.height = (row + 3) * 8;
  return t;
}

owl::TDialogTemplate Terminal() {
  owl::TDialogTemplate t;
  t.caption = "SarFundo用ホスト名設定";
  t.width = 260;
  LabelledEdit(t, 1, kTerminalProgram, "Install先", 48, 252);
  LabelledEdit(t, 2, kTerminalHighHost, "高速回線", 48, 160);
  LabelledEdit(t, 3, kTerminalMidHost, "中速回線", 48, 160);
  LabelledEdit(t, 4, kTerminalLowHost, "低速回線", 48, 160);
  // Row 6, with row 5 left blank to set the check box apart from the edits. The rows of this page
  // are fixed numbers, so another edit means moving this box, the button row and the height
  // together.
  t.controls.push_back({kTerminalNoIniCheck, TControlKind::CheckBox, "sarfundo.iniチェックを行わない",
                        {8, 48, 252, 56}, kTab | owl::CS_AUTO});
  Buttons(t, 8, "設定(&G)", "取消(&Q)", "&?");
  t.height = 80;
  return t;
}

owl::TDialogTemplate WindowSizes() {
  owl::TDialogTemplate t;
  t.caption = "ウィンドウ枠の修正";
  t.width = 240;
  t.controls.push_back({-1, TControlKind::Static, "幅", {120, 8, 160, 16}, 0});
  t.controls.push_back({-1, TControlKind::Static, "高さ", {176, 8, 216, 16}, 0});
  const char* const labels[] = {"通信ウィンドウ", "モニターウィンドウ", "マニュアルモードウィンドウ",
                                "チャットハンドルウィンドウ"};
  // The column heads are on row 1, so window k stands on row k + 2, from 16 for the first to 40
  // for the last. The bound must match the number of labels.
  for (int k = 0; k < 4; ++k) {
    const int top = (k + 2) * 8;
    t.controls.push_back({-1, TControlKind::Static, labels[k], {8, top, 116, top + 8}, 0});
    // Widths and heights alternate in the numbering: the windows use 11 and 12, 13 and 14, 15 and
    // 16, then 17 and 18. Only the first pair has names, so reordering the labels changes which
    // window an id stands for.
    t.controls.push_back({kWindowWidth1 + 2 * k, TControlKind::Edit, "", {120, top, 168, top + 8}, kTab});
    t.controls.push_back({kWindowHeight1 + 2 * k, TControlKind::Edit, "", {176, top, 224, top + 8}, kTab});
  }
  Buttons(t, 7, "設定(&G)", "取消(&Q)", "&?");
  t.height = 72;
  return t;
}

// Places its boxes as the check-box builder does, but has no help button and wider buttons, so it
// adds its own button row.
owl::TDialogTemplate DuringPatrol() {
  owl::TDialogTemplate t;
  t.caption = "巡回中の処理方法";
  t.width = 220;
  const TBox boxes[] = {
      {kDuringMokFirst, "MOKの指示を先に実行する"},
      {kDuringDeleteArchives, "LZHファイルは解凍後に削除する"},
      {kDuringResumeTransfers, "B-Plus転送を中断した所から再開する"},
      {kDuringCloseAfterStartPatrol, "起動時の巡回が終わったら終了する"},
  };
  int row = 1;
  for (const TBox& b : boxes) {
    t.controls.push_back({b.id, TControlKind::CheckBox, b.label, {8, row * 8, 212, row * 8 + 8}, kTab | owl::CS_AUTO});
    ++row;
  }
  const int top = (row + 1) * 8;
  t.controls.push_back({owl::IDOK, TControlKind::DefButton, "了解(&G)", {80, top, 140, top + 8}, kTab});
  t.controls.push_back({owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {148, top, 208, top + 8}, kTab});
  // Four boxes leave row at 5: the buttons start at 48 and the page is 64 high.
  t.height = (row + 3) * 8;
  return t;
}

}  // namespace

// Control ids are unique within one page only: 278 is a box on both the log-fetching and the
// line-connection page, and 11 and 12 recur on three pages. A control must therefore be looked up
// in its own page. A new id must also avoid the page's OK, cancel and help ids.
void AddOptionPageTemplates(TTemplateRegistry& registry) {
  registry.AddFamily(kLogFetchingFamily, kLogFetchingFamily,
                     CheckPage("ログの取得方法", 200,
                               {{kFetchNewMailOnly, "未読メールのみ取得する"},
                                {kFetchKeepMail, "電子メール取得後保存する"},
                                {kFetchBulkRead, "本文をMREADにて一括取得する"},
                                {kFetchSplitByDate, "ログを日付単位で分割する"},
                                {kFetchOverwriteGlobal, "GLOBAL.LOGは常に上書きする"},
                                {kFetchSplitGlobal, "GLOBAL.LOGも日付分割する"},
                                {kFetchAutoArchive, "過去ログ自動化"},
                                {kFetchDlmOn, "SET DLM ON有効"},
                                {kFetchCommentHead, "コメントヘッダを[RE^]とする"}}));
  registry.AddFamily(kLineConnectionFamily, kLineConnectionFamily,
                     CheckPage("回線接続方法", 200,
                               {{kLineSkipFenics, "FENICS接続手順をスキップする"},
                                {kLineExpert, "エキスパートモードで巡回する"},
                                {kLineModemHangUp, "回線切断を\"+++\"にて行う"},
                                {kLineNoLoginCheck, "ログインチェックを行わない"},
                                {kLineNoComment, "コメント機能を使用しない"},
                                {kLineMaskNull, "B-Plus転送でNULLをマスクする"}}));
  registry.AddFamily(kBuiltInFunctionsFamily, kBuiltInFunctionsFamily,
                     CheckPage("内蔵機能の選択", 200,
                               {{kUseBrowser, "内蔵ログブラウザを使用する"},
                                {kUseEngine, "内蔵通信ソフトを使用する"},
                                {kCheckMokFirst, "巡回前にMOKを確認する"},
                                {kNoDailyLimit, "１日の巡回数の制限を無効にする"},
                                {kUseMailingLists, "メーリングリスト機能を使用する"},
                                {kAlwaysMonitor, "通信モニター画面を常に表示する"},
                                {kCloseInsteadOfShutdown, "シャットダウンではなく終了する"},
                                {kKeepBrowseState, "本文／タイトル状態を保持"},
                                {kShareSettingsFile, "MOKTUR.INIファイルを共有する"}}));
  // This page is 232 wide instead of 200, which gives its two longer labels 216 units.
  registry.AddFamily(kBasicFilesFamily, kBasicFilesFamily,
                     CheckPage("基本ファイルの取得", 232,
                               {{kFetchJoinedForums, "入会しているフォーラム一覧を取得する"},
                                {kFetchAllForums, "サービスメニューからフォーラム一覧を取得する"}}));
  // Number 3 belongs to the main window's family: this family is named only.
  registry.AddFamily(kDirectoriesFamily, 0, Directories());
  registry.AddFamily(kTerminalFamily, kTerminalFamily, Terminal());
  registry.AddFamily(kWindowSizesFamily, kWindowSizesFamily, WindowSizes());
  registry.AddFamily(kDuringPatrolFamily, kDuringPatrolFamily, DuringPatrol());
}

}  // namespace res
