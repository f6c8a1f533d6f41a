// The template of a library's file list (family DIALOG_11, with the menu "MENU_4").
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control and command ids of DIALOG_11 and MENU_4.
enum : int {
  kLibReserve = 1,          // 予約(&G)
  kLibClose = 2,            // 終了(&Q)
  kLibSearchText = 164,     // menu: 文字列検索
  kLibFiles = 165,          // the files (multiple selection)
  kLibSelectAll = 166,      // menu: すべて選択
  kLibKeep = 167,           // menu: 抽出
  kLibDirect = 168,         // menu: ファイル直接指定
  kLibSupplement = 169,     // 補足(&H)
  kLibReload = 170,         // menu: やり直し
  kLibSearchId = 171,       // menu: ID検索
  kLibCsv = 172,            // menu: ＣＳＶファイル作成
  kLibBrowse = 173,         // menu: 閲覧
  kLibLink = 174,           // リンク(&L)
  kLibBeforeDownload = 175, // menu: ダウンロード前
  kLibAfterDownload = 176,  // menu: ダウンロード後
  kLibClearSel = 177,       // menu: 選択取り消し
  kLibHelp = 180,           // menu: ヘルプ
  kLibSort = 193,           // ソート(&S)
  kLibDelete = 194,         // menu: 削除
  kLibWrite = 195,          // menu: リスト更新
};

inline constexpr const char* kLibraryMenu = "MENU_4";

void AddLibraryListTemplate(TTemplateRegistry& registry);

}  // namespace res
