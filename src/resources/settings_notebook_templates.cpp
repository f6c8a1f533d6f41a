// Layouts of the settings notebook (family 84) and its user page (family 85).
#include "resources/settings_notebook_templates.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;

namespace {

// Lays out two dialogs on rows of 8 units: a menu of buttons in two columns and a page of labelled
// edits. Small helpers turn a row number into coordinates, and the registering function at the end
// adds both dialogs under their names and numbers.
constexpr unsigned kTab = owl::CS_TABSTOP;

// One button of the notebook on text row `row` (8 units) of the left (0) or right (1) column.
owl::TControlTemplate NotebookButton(int column, int row, int id, std::string label) {
  // The columns span 8 to 108 and 120 to 220. Row 7 on the right gives a button from 56 to 64.
  const int left = column == 0 ? 8 : 120;
  return {id, TControlKind::Button, std::move(label), {left, row * 8, left + 100, row * 8 + 8}, kTab};
}

owl::TDialogTemplate Notebook() {
  owl::TDialogTemplate t;
  t.caption = "セットアップメニュー";
  t.width = 232;
  t.height = 120;
  // Ids do not follow the rows, so a button's place cannot be worked out from its id. On the
  // right, row 6 is left to the group box caption: the box runs from 48 to 96 and encloses the
  // buttons of rows 7 to 10, which end at 88.
  t.controls = {
      NotebookButton(0, 1, kNotebookUserPage, "ユーザー設定(&A)"),
      NotebookButton(0, 2, kNotebookDirectories, "ディレクトリ(&B)"),
      NotebookButton(0, 3, kNotebookEngineSettings, "内蔵通信環境(&C)"),
      NotebookButton(0, 4, kNotebookTerminal, "SarFundo利用環境(&D)"),
      NotebookButton(0, 5, kNotebookInternet, "Ｉｎｔｅｒｎｅｔ環境(&E)"),
      NotebookButton(0, 6, kNotebookTimer, "タイマー(&F)"),
      NotebookButton(0, 7, kNotebookBrowser, "ログブラウザ(&G)"),
      NotebookButton(0, 8, kNotebookForumOptions, "フォーラムオプション(&I)"),
      NotebookButton(0, 9, kNotebookEngineOptions, "通信オプション(&J)"),
      NotebookButton(1, 1, kNotebookFont, "フォント(&K)"),
      NotebookButton(1, 2, kNotebookBackground, "背景色(&L)"),
      NotebookButton(1, 3, kNotebookBasicFiles, "基本ファイル取得(&M)"),
      NotebookButton(1, 4, kNotebookAutoRegistration, "フォーラム自動登録(&N)"),
      NotebookButton(1, 5, kNotebookWindowSizes, "ウィンドウ枠の修正(&O)"),
      {kNotebookCustomizeGroup, TControlKind::GroupBox, "カスタマイズ", {116, 48, 226, 96}, 0},
      NotebookButton(1, 7, kNotebookDuringPatrol, "巡回中の処理方法(&P)"),
      NotebookButton(1, 8, kNotebookLogFetching, "ログの取得方法(&R)"),
      NotebookButton(1, 9, kNotebookLineConnection, "回線接続方法(&S)"),
      NotebookButton(1, 10, kNotebookBuiltInFunctions, "内蔵機能の選択(&T)"),
      {owl::IDOK, TControlKind::Button, "終了(&Q)", {8, 104, 108, 112}, kTab},
      {kNotebookHelp, TControlKind::Button, "ヘルプ(&H)", {120, 104, 220, 112}, kTab},
  };
  return t;
}

// A label on the left and its edit on the same text row.
void LabelledEdit(owl::TDialogTemplate& t, int row, int id, std::string label, unsigned style = 0) {
  // Row 3 gives 24 to 32 for both controls. The extra style goes to the edit alone, added to its
  // tab stop.
  const int top = row * 8;
  // The label is pushed first so that it directly precedes its edit in the control order.
  t.controls.push_back({-1, TControlKind::Static, std::move(label), {8, top, 96, top + 8}, 0});
  t.controls.push_back({id, TControlKind::Edit, "", {100, top, 236, top + 8}, kTab | style});
}

// Rows 1 to 5 hold the edits and end at 48; the check box at 56 and the buttons at 72 follow, each
// after an empty row. A further edit row means moving these and raising the height.
owl::TDialogTemplate UserPage() {
  owl::TDialogTemplate t;
  t.caption = "ユーザー設定";
  t.width = 244;
  t.height = 88;
  LabelledEdit(t, 1, kUserName, "お名前");
  LabelledEdit(t, 2, kUserId, "個人ＩＤ");
  LabelledEdit(t, 3, kUserPassword, "個人ＩＤのパスワード", owl::CS_PASSWORD);
  LabelledEdit(t, 4, kUserId2, "業務ＩＤ");
  LabelledEdit(t, 5, kUserPassword2, "業務ＩＤのパスワード", owl::CS_PASSWORD);
  t.controls.push_back({kUserDisclose, TControlKind::CheckBox, "会員情報を公開する", {8, 56, 236, 64},
                        kTab | owl::CS_AUTO});
  t.controls.push_back({owl::IDOK, TControlKind::DefButton, "了解(&G)", {100, 72, 164, 80}, kTab});
  t.controls.push_back({owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {172, 72, 236, 80}, kTab});
  return t;
}

}  // namespace

void AddSettingsNotebookTemplates(TTemplateRegistry& registry) {
  // The family doubles as the resource number, so the notebook answers to 84, 184 and 284, and the
  // user page to 85, 185 and 285.
  registry.AddFamily(kNotebookFamily, kNotebookFamily, Notebook());
  registry.AddFamily(kUserPageFamily, kUserPageFamily, UserPage());
}

}  // namespace res
