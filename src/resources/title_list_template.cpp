// Layout of the title list (DIALOG_2 family): the titles above two rows of buttons; the searches,
// the B-Plus and cancellation reservations and the select-all toggle in its menu.
#include "resources/title_list_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Describes a list window as data: one dialog template and one menu, both handed to the registry.
// Button computes the rectangles of the two button rows from a row and a column, while the list
// box above them is placed by hand. Buttons and menu commands take their ids from one enum without
// duplicates, so a new command needs an unused number.
constexpr unsigned kTab = owl::CS_TABSTOP;

// Columns are 67 apart for a width of 64, and rows 14 apart for a height of 10. Button(1, 5, ...)
// gives left 337, top 226, right 401 and bottom 236, just inside the 406 by 240 dialog; a seventh
// column or a third row would not fit.
owl::TControlTemplate Button(int row, int column, int id, std::string text, TControlKind kind = TControlKind::Button) {
  const int left = 2 + column * 67;
  const int top = 212 + row * 14;
  return {id, kind, std::move(text), {left, top, left + 64, top + 10}, kTab};
}

}  // namespace

void AddTitleListTemplate(TTemplateRegistry& registry) {
  owl::TDialogTemplate titles;
  titles.caption = "タイトルリスト";
  titles.width = 406;
  titles.height = 240;
  titles.controls = {
      {kTitleList, TControlKind::ListBox, "", {2, 2, 404, 208},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Button(0, 0, kTitleFetch, "記事取得(&G)", TControlKind::DefButton),
      Button(0, 1, kTitleNewest, "最新(&N)"),
      Button(0, 2, kTitleThread, "ｺﾒﾝﾄ検索(&C)"),
      Button(0, 3, kTitleRoots, "発言元(&R)"),
      Button(0, 4, kTitleFetched, "既読記事(&K)"),
      Button(0, 5, kTitleKeep, "抽出(&S)"),
      Button(1, 0, kTitleDelete, "削除(&D)"),
      Button(1, 1, kTitleWrite, "更新(&U)"),
      Button(1, 2, kTitleAgain, "再表示(&A)"),
      Button(1, 3, kTitleClearSel, "選択取消(&E)"),
      Button(1, 4, kTitleLink, "リンク(&L)"),
      Button(1, 5, kTitleClose, "終了(&Q)"),
  };
  // The buttons start at 212, below the list's bottom edge at 208.
  registry.AddFamily(2, 0, std::move(titles));

  registry.AddMenu(kTitleMenu, owl::TMenu({
      TMenuItem::Popup("&F:検索", {TMenuItem::Command("&I:ID検索", kTitleSearchId),
                                   TMenuItem::Command("&W:文字検索", kTitleSearchText)}),
      TMenuItem::Popup("&T:ツール", {TMenuItem::Command("&B:B-Plus予約", kTitleBPlus),
                                     TMenuItem::Command("&C:発言取消予約", kTitleCancel),
                                     TMenuItem::Command("&A:全記事選択", kTitleSelectAll)}),
      TMenuItem::Popup("&Y:ヘルプ", {TMenuItem::Command("&H:ヘルプ!", kTitleHelp)}),
  }));
}

}  // namespace res
