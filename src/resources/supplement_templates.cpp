// Layouts of the supplement list (DIALOG_37) and the supplement viewer (DIALOG_39): a list with a
// column of buttons on its right.
#include "resources/supplement_templates.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;

namespace {

constexpr unsigned kTab = owl::CS_TABSTOP;

owl::TControlTemplate Column(int left, int row, int id, std::string text) {
  const int top = 4 + row * 16;
  return {id, TControlKind::Button, std::move(text), {left, top, left + 52, top + 12}, kTab};
}

}  // namespace

void AddSupplementTemplates(TTemplateRegistry& registry) {
  // A file is opened by picking it (Space or a click); Enter deletes the picked file.
  owl::TDialogTemplate files;
  files.caption = "ライブラリ補足説明一覧";
  files.width = 200;
  files.height = 160;
  files.controls = {
      {kHosokuFiles, TControlKind::ListBox, "", {4, 4, 136, 156}, owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Column(142, 0, kHosokuBefore, "DL前(&B)"),
      Column(142, 1, kHosokuAfter, "DL済(&A)"),
      Column(142, 2, kHosokuClose, "終了(&Q)"),
  };
  registry.AddFamily(37, 0, std::move(files));

  owl::TDialogTemplate viewer;
  viewer.caption = "ライブラリ補足説明";
  viewer.width = 380;
  viewer.height = 200;
  viewer.controls = {
      {kLibBroLines, TControlKind::ListBox, "", {4, 4, 316, 196}, owl::CS_MULTIPLE | owl::CS_VSCROLL | kTab},
      Column(322, 0, kLibBroReserve, "予約(&R)"),
      Column(322, 1, kLibBroDelete, "削除(&D)"),
      Column(322, 2, kLibBroFinder, "FINDER(&F)"),
      Column(322, 3, kLibBroClose, "終了(&Q)"),
  };
  registry.AddFamily(39, 0, std::move(viewer));
}

}  // namespace res
