// The log browser list's template family DIALOG_28 (with its small-screen variant) and its menu
// "MENU_1".
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_28 and commands of MENU_1.
enum : int {
  kListView = 1,           // 閲覧 (default button)
  kListQuit = 2,           // 終了
  kListFindSenders = 171,  // menu ＩＤ検索
  kListFindText = 164,     // menu 文字検索
  kListBox = 165,
  kListKeep = 167,         // 抽出
  kListClearSelection = 168,
  kListThreadRoots = 169,  // 発言元
  kListShowAll = 170,      // 再表示
  kListTree = 172,         // ツリー
  kListMemorising = 173,   // check mark 記憶中
  kListMemorise = 174,     // menu 本文記憶
  kListEndMemorise = 175,  // menu 記憶解除／保存
  kListLatest = 176,       // 最新
  kListCompress = 178,     // menu 圧縮削除
  kListRegister = 179,     // menu ＩＤ登録
  kListCancelOwn = 181,    // menu 発言取消
  kListFindInBodies = 182, // 本文検索
  kListDelete = 194,       // 削除
  kListUpdate = 195,       // 更新
  kListTransfer = 106,     // menu ログ転送
  kListHelp = 166,         // menu ヘルプ
};

inline constexpr const char* kLogListMenu = "MENU_1";
// The family's 12-point member.
inline constexpr const char* kLogListTemplate = "DIALOG_28";

void AddLogListTemplates(TTemplateRegistry& registry);

}  // namespace res
