// Layout of the timer settings (family 43).
#include "resources/timer_settings_template.h"

namespace res {

using owl::TControlKind;

// Builds the dialog layout as data and hands it to the template registry. A local template gets
// its caption and size, then a table of controls whose rows give id, kind, text, rectangle and
// style flags, and AddFamily takes the finished result. Rectangles are left, top, right, bottom in
// the units of the template's width and height. Labels and the group box carry id -1 and no flags,
// so they are not tab stops.
void AddTimerSettingsTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  // Shared by the checkboxes and the radios. The tab stop is already included, so the radio that
  // opens a group adds just CS_GROUP.
  constexpr unsigned kAuto = owl::CS_AUTO | kTab;
  owl::TDialogTemplate t;
  t.caption = "タイマー設定";
  // The size must enclose the controls: the group box reaches 296 across and the bottom buttons
  // reach 192 down, which leaves a margin of 4 on both sides.
  t.width = 300;
  t.height = 196;
  // Rows follow the screen, not the ids: the shutdown hour (120) stands before its minute (119),
  // and the closing hour (252) before its minute (251). The radio group opened at kTimerCourse1
  // runs until the next CS_GROUP, on kTimerSet1Hour, so a control put between them would join it.
  // The three time settings repeat at a step of 74: their hour edits start at 36, 110 and 184.
  t.controls = {
      {kTimerOff, TControlKind::CheckBox, "タイマーオフ", {6, 4, 96, 14}, kAuto},
      {kTimerMokOff, TControlKind::CheckBox, "MOK処理オフ", {104, 4, 196, 14}, kAuto},
      {kTimerMailCheck, TControlKind::CheckBox, "メールチェック", {6, 20, 80, 30}, kAuto},
      {kTimerMailHours, TControlKind::Edit, "", {84, 19, 128, 31}, kTab},
      {-1, TControlKind::Static, "時間毎", {132, 21, 170, 29}, 0},
      {kTimerAuto, TControlKind::CheckBox, "自動巡回", {6, 36, 80, 46}, kAuto},
      // The six radios are one group, as the handlers expect: each handler sets the other four or
      // two again from the stored value.
      {kTimerCourse1, TControlKind::RadioButton, "巡回１", {6, 50, 54, 60}, kAuto | owl::CS_GROUP},
      {104, TControlKind::RadioButton, "巡回２", {58, 50, 106, 60}, kAuto},
      {105, TControlKind::RadioButton, "巡回３", {110, 50, 158, 60}, kAuto},
      {kTimerCourse4, TControlKind::RadioButton, "巡回４", {162, 50, 210, 60}, kAuto},
      {kTimerFixed, TControlKind::RadioButton, "指定時刻制", {6, 64, 80, 74}, kAuto},
      {kTimerInterval, TControlKind::RadioButton, "時間間隔制", {90, 64, 164, 74}, kAuto},
      {-1, TControlKind::Static, "設定１", {6, 80, 34, 88}, 0},
      {kTimerSet1Hour, TControlKind::Edit, "", {36, 78, 52, 90}, kTab | owl::CS_GROUP},
      {kTimerSet1Minute, TControlKind::Edit, "", {56, 78, 72, 90}, kTab},
      {-1, TControlKind::Static, "設定２", {80, 80, 108, 88}, 0},
      {kTimerSet2Hour, TControlKind::Edit, "", {110, 78, 126, 90}, kTab},
      {kTimerSet2Minute, TControlKind::Edit, "", {130, 78, 146, 90}, kTab},
      {-1, TControlKind::Static, "設定３", {154, 80, 182, 88}, 0},
      {kTimerSet3Hour, TControlKind::Edit, "", {184, 78, 200, 90}, kTab},
      {kTimerSet3Minute, TControlKind::Edit, "", {204, 78, 220, 90}, kTab},
      {kTimerHours, TControlKind::Edit, "", {6, 94, 50, 106}, kTab},
      {-1, TControlKind::Static, "時間毎", {54, 96, 90, 104}, 0},
      {kTimerShut, TControlKind::CheckBox, "オートシャットダウン", {6, 112, 104, 122}, kAuto},
      {kTimerShutHour, TControlKind::Edit, "", {108, 111, 124, 123}, kTab},
      {kTimerShutMinute, TControlKind::Edit, "", {128, 111, 144, 123}, kTab},
      {-1, TControlKind::Static, "(24時間制)", {148, 113, 200, 121}, 0},
      {-1, TControlKind::GroupBox, "起動時自動巡回", {4, 128, 296, 174}, 0},
      {kTimerStartup, TControlKind::CheckBox, "自動巡回を行う", {10, 136, 100, 146}, kAuto},
      {kTimerOpenHour, TControlKind::Edit, "", {10, 148, 26, 160}, kTab},
      {-1, TControlKind::Static, "時", {28, 150, 36, 158}, 0},
      {kTimerOpenMinute, TControlKind::Edit, "", {38, 148, 54, 160}, kTab},
      {-1, TControlKind::Static, "分より", {56, 150, 84, 158}, 0},
      {kTimerCloseHour, TControlKind::Edit, "", {88, 148, 104, 160}, kTab},
      {-1, TControlKind::Static, "時", {106, 150, 114, 158}, 0},
      {kTimerCloseMinute, TControlKind::Edit, "", {116, 148, 132, 160}, kTab},
      {-1, TControlKind::Static, "分までに起動した際に巡回実行", {134, 150, 294, 158}, 0},
      {kTimerStartupShut, TControlKind::CheckBox, "自動巡回後、シャットダウンする", {10, 162, 200, 172}, kAuto},
      {owl::IDOK, TControlKind::DefButton, "設定(&G)", {164, 178, 210, 192}, kTab},
      {owl::IDCANCEL, TControlKind::Button, "取消(&Q)", {214, 178, 260, 192}, kTab},
      {10, TControlKind::Button, "&?", {264, 178, 294, 192}, kTab},
  };
  // The template is moved from here, so changes to the layout belong above this call.
  registry.AddFamily(kTimerSettingsFamily, kTimerSettingsFamily, std::move(t));
}

}  // namespace res
