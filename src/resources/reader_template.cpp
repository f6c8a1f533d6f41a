// Layout of the message reader (family DIALOG_25) and its menu.
#include "resources/reader_template.h"

#include <algorithm>
#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Places the reader's controls on a character grid of 4 by 8 units and registers the resulting
// dialog together with its menu. ReaderLayout computes the positions from a width and height, so
// the same arrangement serves the registered template and other sizes. AddReaderTemplates calls it
// with the template's own size.
constexpr unsigned kTab = owl::CS_TABSTOP;
constexpr int kRow = 8;     // units per row
constexpr int kColumn = 4;  // units per column

// Converts grid columns to dialog units; top is already in units. Column 13 with 11 columns gives
// left 52 and right 96.
owl::TControlTemplate At(int id, TControlKind kind, std::string text, int column, int top, int columns, unsigned style) {
  return {id, kind, std::move(text), {column * kColumn, top, (column + columns) * kColumn, top + kRow}, style};
}

}  // namespace

std::vector<owl::TControlTemplate> ReaderLayout(int width, int height) {
  // Smaller sizes are raised to 80 columns by 6 rows. The button row reaches column 76, so it
  // still fits, and the list keeps three rows.
  width = std::max(width, 80 * kColumn);
  height = std::max(height, 6 * kRow);
  // Rows are counted from the bottom. For height 200 the list ends at 176, the scroll bar takes
  // 176 to 184, the buttons 184 to 192 and the handles 192 to 200.
  const int buttons = height - 2 * kRow;
  const int handles = height - kRow;
  // Keeps the button near the right edge: width 320 gives column 68, and its 11 columns end at 79,
  // one short of the edge.
  const int quit = std::max(67, width / kColumn - 12);
  // Only the first handle radio is a tab stop and opens the group; the quit button's CS_GROUP
  // closes it.
  std::vector<owl::TControlTemplate> c = {
      {kReaderList, TControlKind::ListBox, "", {0, 0, width, height - 3 * kRow},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kReaderScroll, TControlKind::ScrollBar, "", {0, height - 3 * kRow, width, buttons}, owl::CS_HORIZONTAL},
      At(kReaderPrevious, TControlKind::Button, "前へ(&B)", 1, buttons, 11, kTab),
      At(kReaderNext, TControlKind::DefButton, "後へ(&N)", 13, buttons, 11, kTab),
      At(kReaderRoute, TControlKind::Button, "ルート(&O)", 25, buttons, 13, kTab),
      At(kReaderPost, TControlKind::Button, "発言(&S)", 39, buttons, 11, kTab),
      At(kReaderReply, TControlKind::Button, "返答(&R)", 51, buttons, 11, kTab),
      At(kReaderMail, TControlKind::Button, "メール(&M)", 63, buttons, 13, kTab),
      At(-1, TControlKind::Static, "ハンドル", 1, handles, 9, 0),
      At(kReaderHandle1, TControlKind::RadioButton, "ハンドル１", 10, handles, 18, kTab | owl::CS_GROUP | owl::CS_AUTO),
      At(kReaderHandle2, TControlKind::RadioButton, "ハンドル２", 29, handles, 18, owl::CS_AUTO),
      At(kReaderHandle3, TControlKind::RadioButton, "ハンドル３", 48, handles, 18, owl::CS_AUTO),
      At(kReaderQuit, TControlKind::Button, "終了(&Q)", quit, handles, 11, kTab | owl::CS_GROUP),
  };
  return c;
}

void AddReaderTemplates(TTemplateRegistry& registry) {
  owl::TDialogTemplate reader;
  reader.caption = "ログブラウザ";
  reader.width = kReaderWidth;
  reader.height = kReaderHeight;
  reader.controls = ReaderLayout(kReaderWidth, kReaderHeight);
  // Family 25 has a small-screen variant, so DIALOG_325 is answered as well.
  registry.AddFamily(25, 0, std::move(reader));

  owl::TMenu menu({
      TMenuItem::Popup("&T:ツール", {TMenuItem::Command("&S:シスオペ宛メール", kReaderSysopMail),
                                     TMenuItem::Command("&P:プロフィール取得", kReaderProfile),
                                     TMenuItem::Command("&L:リンク登録", kReaderLink),
                                     TMenuItem::Command("&M:記事をマーク", kReaderMark)}),
      TMenuItem::Popup("&K:切り抜き", {TMenuItem::Command("&C:ファイルへコピー", kReaderClip),
                                       TMenuItem::Command("&D:ファイルを削除", kReaderDeleteClip),
                                       TMenuItem::Command("&A:すべてを選択", kReaderSelectAll),
                                       TMenuItem::Command("&U:選択を解除", kReaderDeselect)}),
      TMenuItem::Command("&X:接続取消!", kReaderCancelLine),
      TMenuItem::Command("&E:環境設定!", kReaderSettings),
      TMenuItem::Command("&H:ヘルプ!", kReaderHelp),
  });
  registry.AddMenu(kReaderMenu, std::move(menu));
}

}  // namespace res
