// The title list family DIALOG_2 with its menu, which the new-title list shares with a room's title
// list: the list of titles, the reservation and selection buttons, and the search and tool menu.
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids and commands of DIALOG_2 and its menu.
enum : int {
  kTitleReserveBodies = 1,     // 記事取得
  kTitleList = 103,
  kTitleCancelOwn = 104,       // menu: 発言取消予約
  kTitleFetched = 105,         // 既読記事
  kTitleSearchText = 106,      // menu: 文字検索
  kTitleBPlus = 107,           // menu: B-Plus予約
  kTitleClearSelection = 108,  // 選択取消
  kTitleLink = 109,            // リンク
  kTitleRoots = 121,           // 発言元
  kTitleThread = 122,          // ｺﾒﾝﾄ検索
  kTitleSearchId = 123,        // menu: ID検索
  kTitleNewest = 124,          // 最新
  kTitleShowAgain = 125,       // 再表示
  kTitleKeepSelected = 126,    // 抽出
  kTitleSelectAll = 127,       // menu: 全記事選択
  kTitleHelp = 178,            // menu: ヘルプ
  kTitleDelete = 196,          // 削除
  kTitleWrite = 197,           // 更新
};

// The menu of the title list's variants but the 9-point one.
inline constexpr const char* kTitleListMenu = "MENU_3";

void AddTitleListTemplates(TTemplateRegistry& registry);

}  // namespace res
