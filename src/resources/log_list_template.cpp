// Layout of the log browser list (family DIALOG_28) and its menu.
#include "resources/log_list_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

constexpr unsigned kTab = owl::CS_TABSTOP;

// Buttons of the two rows under the list, 13 columns apart.
owl::TControlTemplate Button(int row, int column, int id, std::string text, TControlKind kind = TControlKind::Button) {
  const int top = 152 + row * 14;
  const int left = 2 + column * 52;
  return {id, kind, std::move(text), {left, top, left + 48, top + 10}, kTab};
}

}  // namespace

void AddLogListTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate list;
  list.caption = "ログブラウザ";
  list.width = 320;
  list.height = 178;
  list.controls = {
      {kListBox, TControlKind::ListBox, "", {2, 2, 318, 148},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Button(0, 0, kListView, "閲覧(&G)", TControlKind::DefButton),
      Button(0, 1, kListLatest, "最新(&N)"),
      Button(0, 2, kListTree, "ツリー(&T)"),
      Button(0, 3, kListThreadRoots, "発言元(&R)"),
      Button(0, 4, kListShowAll, "再表示(&A)"),
      Button(0, 5, kListClearSelection, "選択解除(&C)"),
      Button(1, 0, kListFindInBodies, "本文検索(&K)"),
      Button(1, 1, kListKeep, "抽出(&S)"),
      Button(1, 2, kListDelete, "削除(&D)"),
      Button(1, 3, kListUpdate, "更新(&U)"),
      {kListMemorising, TControlKind::CheckBox, "記憶中", {210, 166, 256, 176}, 0},
      Button(1, 5, kListQuit, "終了(&Q)"),
  };
  registry.AddFamily(28, 84, std::move(list));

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
  registry.AddMenu(kLogListMenu, std::move(menu));
}

}  // namespace res
