// Layout of the library list (DIALOG_11 family): the files above one row of buttons; the searches,
// the list edits, the supplement searches and the file commands in its menu.
#include "resources/library_list_template.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;
using owl::TMenuItem;

namespace {

// Registers the library list window and, separately, its menu. Button places the lower row on a
// grid of columns, and the window's template and the menu are then stored in the registry under
// their own names. Buttons, list and menu commands draw their ids from one enum, so a new menu
// command must not reuse the id of a control.
constexpr unsigned kTab = owl::CS_TABSTOP;

owl::TControlTemplate Button(int column, int id, std::string text, TControlKind kind = TControlKind::Button) {
  // Columns are 67 units apart and 64 wide, leaving a gap of 3. Column 1 spans 69 to 133, and
  // column 5 spans 337 to 401 in a window 406 wide.
  const int left = 2 + column * 67;
  return {id, kind, std::move(text), {left, 226, left + 64, 236}, kTab};
}

}  // namespace

void AddLibraryListTemplate(TTemplateRegistry& registry) {
  owl::TDialogTemplate files;
  files.caption = "ライブラリリスト";
  files.width = 406;
  files.height = 240;
  // Column 4 is left empty, which sets the closing button apart. Reserve has id 1 and close id 2,
  // the usual OK and cancel ids.
  files.controls = {
      {kLibFiles, TControlKind::ListBox, "", {2, 2, 404, 220}, owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      Button(0, kLibReserve, "予約(&G)", TControlKind::DefButton),
      Button(1, kLibSupplement, "補足(&H)"),
      Button(2, kLibSort, "ソート(&S)"),
      Button(3, kLibLink, "リンク(&L)"),
      Button(5, kLibClose, "終了(&Q)"),
  };
  // The resource number 0 means the family is reached by name only, as DIALOG_11.
  registry.AddFamily(11, 0, std::move(files));

  // The template above does not refer to this menu; kLibraryMenu is what ties the two together.
  // The letter after & has to be unique only within its own popup, so D can occur under both the
  // edit and the tool popup.
  registry.AddMenu(kLibraryMenu, owl::TMenu({
      TMenuItem::Popup("&F:検索", {TMenuItem::Command("&I:ID検索", kLibSearchId),
                                   TMenuItem::Command("&W:文字列検索", kLibSearchText)}),
      TMenuItem::Popup("&E:編集", {TMenuItem::Command("&S:抽出", kLibKeep), TMenuItem::Command("&D:削除", kLibDelete),
                                   TMenuItem::Command("&U:やり直し", kLibReload),
                                   TMenuItem::Command("&A:すべて選択", kLibSelectAll),
                                   TMenuItem::Command("&C:選択取り消し", kLibClearSel)}),
      TMenuItem::Popup("&I:補足情報", {TMenuItem::Command("&B:ダウンロード前", kLibBeforeDownload),
                                       TMenuItem::Command("&A:ダウンロード後", kLibAfterDownload),
                                       TMenuItem::Command("&R:閲覧", kLibBrowse)}),
      TMenuItem::Popup("&T:ツール", {TMenuItem::Command("&W:リスト更新", kLibWrite),
                                     TMenuItem::Command("&D:ファイル直接指定", kLibDirect),
                                     TMenuItem::Command("&C:ＣＳＶファイル作成", kLibCsv)}),
      TMenuItem::Popup("&Y:ヘルプ", {TMenuItem::Command("&H:ヘルプ!", kLibHelp)}),
  }));
}

}  // namespace res
