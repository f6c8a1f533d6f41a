// Layout of the title list family (DIALOG_2, 406 x 240) and its menu.
#include "resources/new_title_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Builds the title list dialog and its menu as plain data and hands both to the registry. The
// button helper turns a row and a column into a placed control, so the twelve buttons keep one
// grid, while the menu holds the commands that have no button. Apart from the cancel id, buttons
// and menu entries take their ids from one enum, so a new id must be free in both.
constexpr unsigned kTab = owl::CS_TABSTOP;

// The buttons stand in two rows under the list, six a row.
owl::TControlTemplate Button(int row, int column, int id, std::string text, TControlKind kind = TControlKind::Button) {
  // Buttons are 64 units wide with gaps of 3: column 5 spans 339 to 403 of the dialog's 406, so a
  // seventh would not fit.
  const int left = 4 + column * 67;
  // Row 0 spans 204 to 217 and row 1 spans 220 to 233, between the list's bottom edge at 200 and
  // the dialog's height of 240.
  const int top = 204 + row * 16;
  return {id, kind, std::move(text), {left, top, left + 64, top + 13}, kTab};
}

}  // namespace

void AddTitleListTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate list;
  list.caption = "タイトルリスト";
  list.width = 406;
  list.height = 240;
  list.controls = {
      {kTitleList, TControlKind::ListBox, "", {4, 4, 402, 200},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Button(0, 0, kTitleReserveBodies, "記事取得(&G)", TControlKind::DefButton),
      Button(0, 1, kTitleNewest, "最新(&N)"),
      Button(0, 2, kTitleThread, "ｺﾒﾝﾄ検索(&C)"),
      Button(0, 3, kTitleRoots, "発言元(&R)"),
      Button(0, 4, kTitleFetched, "既読記事(&K)"),
      Button(0, 5, kTitleKeepSelected, "抽出(&S)"),
      Button(1, 0, kTitleDelete, "削除(&D)"),
      Button(1, 1, kTitleWrite, "更新(&U)"),
      Button(1, 2, kTitleShowAgain, "再表示(&A)"),
      Button(1, 3, kTitleClearSelection, "選択取消(&E)"),
      Button(1, 4, kTitleLink, "リンク(&L)"),
      Button(1, 5, owl::IDCANCEL, "終了(&Q)"),
  };
  registry.AddFamily(2, 0, std::move(list));

  // Help sits on the bar itself as a command, without a popup to open first.
  owl::TMenu menu({
      TMenuItem::Popup("検索", {TMenuItem::Command("&I:ID検索", kTitleSearchId),
                                 TMenuItem::Command("&W:文字検索", kTitleSearchText)}),
      TMenuItem::Popup("ツール", {TMenuItem::Command("&B:B-Plus予約", kTitleBPlus),
                                   TMenuItem::Command("&C:発言取消予約", kTitleCancelOwn),
                                   TMenuItem::Command("&A:全記事選択", kTitleSelectAll)}),
      TMenuItem::Command("&H:ヘルプ!", kTitleHelp),
  });
  registry.AddMenu(kTitleListMenu, std::move(menu));
}

}  // namespace res
