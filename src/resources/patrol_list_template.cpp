// Layout of a forum's patrol list (family 17).
#include "resources/patrol_list_template.h"

namespace res {

using owl::TControlKind;

// Describes one 300 by 178 dialog and hands it to the registry, which answers for it under each
// variant name of the family. The list takes the left side, and the choices and buttons share a
// column from 206 to 294.
void AddPatrolListTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  constexpr unsigned kAuto = owl::CS_AUTO | kTab;
  owl::TDialogTemplate t;
  t.caption = "巡回リスト設定";
  t.width = 300;
  t.height = 178;
  // CS_GROUP sits on the first radio and again on the first check box, so the four radios between
  // them form one exclusive set. Keep them adjacent when adding entries.
  t.controls = {
      {kPatrolListRows, TControlKind::ListBox, "", {6, 6, 200, 172},
       owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kPatrolListTitles, TControlKind::RadioButton, "タイトル巡回", {206, 6, 294, 16}, kAuto | owl::CS_GROUP},
      {kPatrolListBodies, TControlKind::RadioButton, "本文一括読込", {206, 18, 294, 28}, kAuto},
      {kPatrolListLibraries, TControlKind::RadioButton, "ライブラリ", {206, 30, 294, 40}, kAuto},
      {kPatrolListFirstPost, TControlKind::RadioButton, "初めて発言", {206, 42, 294, 52}, kAuto},
      {kPatrolListLibraryOff, TControlKind::CheckBox, "ﾗｲﾌﾞﾗﾘOFF", {206, 58, 294, 68}, kAuto | owl::CS_GROUP},
      {kPatrolListQuit, TControlKind::CheckBox, "退会する", {206, 70, 294, 80}, kAuto},
      {kPatrolListAll, TControlKind::Button, "ＡＬＬ", {206, 86, 248, 100}, kTab},
      {kPatrolListHelp, TControlKind::Button, "&?", {252, 86, 294, 100}, kTab},
      {kPatrolListSchedule, TControlKind::Button, "巡回間隔", {206, 104, 294, 118}, kTab},
      {kPatrolListRoomPeriods, TControlKind::Button, "会議室巡回", {206, 122, 294, 136}, kTab},
      {owl::IDOK, TControlKind::DefButton, "設定(&G)", {206, 156, 248, 170}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {252, 156, 294, 170}, kTab},
  };
  // Number 0 registers the family by name only.
  registry.AddFamily(kPatrolListFamily, 0, std::move(t));
}

}  // namespace res
