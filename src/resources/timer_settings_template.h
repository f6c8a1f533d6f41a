// The template of the timer settings (family 43: 43, 143, 243), opened by the settings notebook.
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kTimerSettingsFamily = 43;

// Control ids of template 43.
enum : int {
  kTimerMailCheck = 101,   // check: timermchk
  kTimerAuto = 102,        // check: timerauto
  kTimerCourse1 = 103,     // radios 103-106: autoroot "1"-"4"
  kTimerCourse4 = 106,
  kTimerFixed = 107,       // radio: timerfix 1
  kTimerInterval = 108,    // radio: timerfix 0
  kTimerMailHours = 109,   // edit: mailp
  kTimerSet1Hour = 110,    // edits 110-115: set1h, set1m, set2h, set2m, set3h, set3m
  kTimerSet1Minute = 111,
  kTimerSet2Hour = 112,
  kTimerSet2Minute = 113,
  kTimerSet3Hour = 114,
  kTimerSet3Minute = 115,
  kTimerHours = 116,       // edit: setp
  kTimerOff = 117,         // check: timeroff
  kTimerMokOff = 118,      // check: timermok 0
  kTimerShutMinute = 119,  // edit: set4m
  kTimerShutHour = 120,    // edit: set4h
  kTimerShut = 121,        // check: timeshut
  kTimerStartup = 248,     // check: enableauto
  kTimerOpenHour = 249,    // edits 249, 250: autoopen
  kTimerOpenMinute = 250,
  kTimerCloseMinute = 251, // edits 252, 251: autoclose
  kTimerCloseHour = 252,
  kTimerStartupShut = 253, // check: autoshut
};

void AddTimerSettingsTemplates(TTemplateRegistry& registry);

}  // namespace res
