// The template of a room's title list (family DIALOG_2, with the menu "MENU_3").
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control and command ids of DIALOG_2 and MENU_3.
enum : int {
  kTitleFetch = 1,          // 記事取得(&G)
  kTitleClose = 2,          // 終了(&Q)
  kTitleList = 103,         // the titles (multiple selection)
  kTitleCancel = 104,       // menu: 発言取消予約
  kTitleFetched = 105,      // 既読記事(&K)
  kTitleSearchText = 106,   // menu: 文字検索
  kTitleBPlus = 107,        // menu: B-Plus予約
  kTitleClearSel = 108,     // 選択取消(&E)
  kTitleLink = 109,         // リンク(&L)
  kTitleRoots = 121,        // 発言元(&R)
  kTitleThread = 122,       // ｺﾒﾝﾄ検索(&C)
  kTitleSearchId = 123,     // menu: ID検索
  kTitleNewest = 124,       // 最新(&N)
  kTitleAgain = 125,        // 再表示(&A)
  kTitleKeep = 126,         // 抽出(&S)
  kTitleSelectAll = 127,    // menu: 全記事選択
  kTitleHelp = 178,         // menu: ヘルプ
  kTitleDelete = 196,       // 削除(&D)
  kTitleWrite = 197,        // 更新(&U)
};

inline constexpr const char* kTitleMenu = "MENU_3";

void AddTitleListTemplate(TTemplateRegistry& registry);

}  // namespace res
