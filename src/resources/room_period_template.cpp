// Layout of the room patrol periods (family 67).
#include "resources/room_period_template.h"

namespace res {

using owl::TControlKind;

// Builds the dialog that pairs a list of rooms on the left with the patrol rule on the right. The
// rule is either a number of days, with an edit and a scroll bar, or a set of weekdays, with seven
// check boxes.
void AddRoomPeriodTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  constexpr unsigned kAuto = owl::CS_AUTO | kTab;
  owl::TDialogTemplate t;
  t.caption = "会議室巡回設定";
  t.width = 300;
  t.height = 150;
  // The two radios belong to one group although other controls stand between them, because the
  // next CS_GROUP comes only at the Sunday box. The weekday ids must stay consecutive from 106:
  // Wednesday is 106 + 3 = 109.
  t.controls = {
      {50, TControlKind::Static, "会議室名", {6, 4, 170, 12}, 0},
      {kRoomPeriodRooms, TControlKind::ListBox, "", {6, 14, 170, 144}, owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kRoomPeriodInterval, TControlKind::RadioButton, "日付で指示", {176, 14, 294, 24}, kAuto | owl::CS_GROUP},
      {kRoomPeriodDays, TControlKind::Edit, "", {184, 28, 204, 38}, kTab},
      {kRoomPeriodScroll, TControlKind::ScrollBar, "", {206, 28, 246, 38}, owl::CS_HORIZONTAL | kTab},
      {-1, TControlKind::Static, "日毎に巡回", {248, 29, 294, 37}, 0},
      {kRoomPeriodWeekdays, TControlKind::RadioButton, "曜日で指示", {176, 44, 294, 54}, kAuto},
      {106, TControlKind::CheckBox, "日", {184, 58, 210, 68}, kAuto | owl::CS_GROUP},
      {107, TControlKind::CheckBox, "月", {212, 58, 238, 68}, kAuto},
      {108, TControlKind::CheckBox, "火", {240, 58, 266, 68}, kAuto},
      {109, TControlKind::CheckBox, "水", {268, 58, 294, 68}, kAuto},
      {110, TControlKind::CheckBox, "木", {184, 70, 210, 80}, kAuto},
      {111, TControlKind::CheckBox, "金", {212, 70, 238, 80}, kAuto},
      {112, TControlKind::CheckBox, "土", {240, 70, 266, 80}, kAuto},
      {kRoomPeriodAlways, TControlKind::CheckBox, "常に巡回する", {176, 92, 294, 102}, kAuto},
      {owl::IDOK, TControlKind::DefButton, "記録(&G)", {176, 128, 232, 142}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "終了(&Q)", {238, 128, 294, 142}, kTab},
  };
  // Passing the family as the number too makes the dialog reachable as 67, 167 and 267, besides
  // its names.
  registry.AddFamily(kRoomPeriodFamily, kRoomPeriodFamily, std::move(t));
}

}  // namespace res
