// The message reader's template family DIALOG_25 (with its small-screen variant), its menu "MENU_2"
// and the layout it takes for any size (the reader fills the screen).
#pragma once

#include <vector>

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_25 and commands of MENU_2.
enum : int {
  kReaderQuit = 1,            // 終了
  kReaderRoute = 52,          // ルート
  kReaderCancelLine = 51,     // menu 接続取消
  kReaderList = 101,
  kReaderPrevious = 102,      // 前へ
  kReaderNext = 103,          // 後へ (default button)
  kReaderReply = 104,         // 返答
  kReaderPost = 105,          // 発言
  kReaderMark = 106,          // menu 記事をマーク
  kReaderSelectAll = 107,     // menu すべてを選択
  kReaderDeselect = 108,      // menu 選択を解除
  kReaderDeleteClip = 109,    // menu ファイルを削除
  kReaderSettings = 110,      // menu 環境設定
  kReaderClip = 111,          // menu ファイルへコピー
  kReaderMail = 112,          // メール
  kReaderProfile = 113,       // menu プロフィール取得
  kReaderScroll = 114,        // one position per message
  kReaderSysopMail = 115,     // menu シスオペ宛メール
  kReaderHandle1 = 116,
  kReaderHandle2 = 117,
  kReaderHandle3 = 118,
  kReaderLink = 119,          // menu リンク登録
  kReaderHelp = 120,          // menu ヘルプ
  kReaderPageDown = 130,      // keys: the next page of the message (PgDn)
  kReaderPageUp = 131,        // the previous page (PgUp)
  kReaderReadOn = 132,        // the next page, or the next message at the end (Space)
};

inline constexpr const char* kReaderMenu = "MENU_2";
// The family's 12-point member.
inline constexpr const char* kReaderTemplate = "DIALOG_25";
// The size the template gives, in dialog units (the reader takes the space it gets).
inline constexpr int kReaderWidth = 320;
inline constexpr int kReaderHeight = 200;

// The reader's controls laid out for a client of `width`×`height` dialog units: the message list
// above, the message scroll bar, a row of buttons and the row of handles with 終了.
std::vector<owl::TControlTemplate> ReaderLayout(int width, int height);

void AddReaderTemplates(TTemplateRegistry& registry);

}  // namespace res
