// Layout of the keyword editor (template 90).
#include "resources/keyword_editor_template.h"

namespace res {

using owl::TControlKind;

// Registers the editor that ties keywords to a forum or to one of its rooms. Control runs from top
// to bottom: the combo box picks the forum, the left list a room, and the right list shows
// keywords, with the edit and buttons below to change them.
void AddKeywordEditorTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate editor;
  editor.caption = "タイトルエージェント";
  editor.width = 240;
  editor.height = 152;
  // The FORUM radio button has no style bits: it takes no tab stop and does not switch itself, so
  // code must set its state. The combo box's height of 72 includes its dropped list, which is why
  // its rectangle overlaps the lists that start at 32. Keywords are sorted and several can be
  // selected, while the room list allows one row.
  editor.controls = {
      {kKeywordAgentOn, TControlKind::CheckBox, "稼動する", {6, 4, 70, 14}, kTab | owl::CS_AUTO},
      {kKeywordForumIndicator, TControlKind::RadioButton, "FORUM", {80, 4, 130, 14}, 0},
      {kKeywordForum, TControlKind::ComboBox, "", {6, 18, 234, 90}, owl::CS_DROPDOWNLIST | owl::CS_VSCROLL | kTab},
      {-1, TControlKind::Static, "会議室", {6, 32, 116, 40}, 0},
      {kKeywordRooms, TControlKind::ListBox, "", {6, 42, 116, 128}, owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {-1, TControlKind::Static, "キーワード", {122, 32, 234, 40}, 0},
      {kKeywordList, TControlKind::ListBox, "", {122, 42, 234, 96},
       owl::CS_SORTED | owl::CS_MULTIPLE | owl::CS_VSCROLL | kTab},
      {kKeywordEdit, TControlKind::Edit, "", {122, 100, 196, 110}, kTab},
      {kKeywordAdd, TControlKind::Button, "登録(&R)", {198, 99, 234, 111}, kTab},
      {kKeywordDelete, TControlKind::Button, "削除(&D)", {122, 114, 158, 126}, kTab},
      {kKeywordForumWide, TControlKind::CheckBox, "フォーラム共通", {162, 115, 234, 125}, kTab | owl::CS_AUTO},
      {kKeywordClear, TControlKind::Button, "クリア(&C)", {6, 134, 50, 147}, kTab},
      {owl::IDOK, TControlKind::DefButton, "設定(&G)", {114, 134, 158, 147}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {162, 134, 206, 147}, kTab},
      {kKeywordHelp, TControlKind::Button, "&?", {210, 134, 234, 147}, kTab},
  };
  registry.AddFamily(kKeywordEditorTemplate, kKeywordEditorTemplate, std::move(editor));
}

}  // namespace res
