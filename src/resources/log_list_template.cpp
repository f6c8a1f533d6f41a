// Layout of the log browser list (family DIALOG_28) and its menu.
#include "resources/log_list_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Registers the log browser's list window and its menu. Button lays out two rows beneath the list
// on a grid of 4-unit columns, and the menu holds the commands that have no button. Controls and
// menu commands share one set of ids, so a new command needs a number unused by both. The numbers
// are not those of the library list: 172 is the tree button here and the CSV command there.
constexpr unsigned kTab = owl::CS_TABSTOP;

// A button of the two rows under the list, from column `left`, `columns` wide.
owl::TControlTemplate Button(int row, int left, int columns, int id, std::string text,
                             TControlKind kind = TControlKind::Button) {
  // Rows are 12 units apart and 8 high. Button(0, 12, 11) gives 48 to 92 across and 152 to 160
  // down, and the next button starts at column 24, one column of 4 units further on.
  const int top = 152 + row * 12;
  return {id, kind, std::move(text), {left * 4, top, (left + columns) * 4, top + 8}, kTab};
}

}  // namespace

void AddLogListTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate list;
  list.caption = "ログブラウザ";
  list.width = 336;
  list.height = 168;
  // The check box for memorising is written by hand on the same grid, at columns 52 to 62 of row
  // 1. It has neither a tab stop nor CS_AUTO, so a click does not toggle it by itself and the
  // window code must set the mark. The last buttons of both rows end at column 81, which keeps
  // their right edges aligned.
  list.controls = {
      {kListBox, TControlKind::ListBox, "", {2, 2, 334, 148},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Button(0, 0, 11, kListView, "閲覧(&G)", TControlKind::DefButton),
      Button(0, 12, 11, kListLatest, "最新(&N)"),
      Button(0, 24, 13, kListTree, "ツリー(&T)"),
      Button(0, 38, 13, kListThreadRoots, "発言元(&R)"),
      Button(0, 52, 13, kListShowAll, "再表示(&A)"),
      Button(0, 66, 15, kListClearSelection, "選択解除(&C)"),
      Button(1, 0, 15, kListFindInBodies, "本文検索(&K)"),
      Button(1, 16, 11, kListKeep, "抽出(&S)"),
      Button(1, 28, 11, kListDelete, "削除(&D)"),
      Button(1, 40, 11, kListUpdate, "更新(&U)"),
      {kListMemorising, TControlKind::CheckBox, "記憶中", {52 * 4, 164, 62 * 4, 172}, 0},
      Button(1, 70, 11, kListQuit, "終了(&Q)"),
  };
  // Known by name only: its number would be 84, which is the settings notebook's.
  registry.AddFamily(28, 0, std::move(list));

  // Help is a plain command on the menu bar, while the other three entries are popups.
  owl::TMenu menu({
      TMenuItem::Popup("&F:検索", {TMenuItem::Command("&I:ＩＤ検索", kListFindSenders),
                                   TMenuItem::Command("&W:文字検索", kListFindText)}),
      TMenuItem::Popup("&L:ログ処理", {TMenuItem::Command("&Z:圧縮削除", kListCompress),
                                       TMenuItem::Command("&M:ログ転送", kListTransfer)}),
      TMenuItem::Popup("&O:ツール", {TMenuItem::Command("&I:ＩＤ登録", kListRegister),
                                     TMenuItem::Command("&C:発言取消", kListCancelOwn),
                                     TMenuItem::Command("&M:本文記憶", kListMemorise),
                                     TMenuItem::Command("&D:記憶解除／保存", kListEndMemorise)}),
      TMenuItem::Command("&H:ヘルプ!", kListHelp),
  });
  // The menu is stored under its own name; the list template holds no reference to it.
  registry.AddMenu(kLogListMenu, std::move(menu));
}

}  // namespace res
