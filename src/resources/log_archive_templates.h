// The templates of the log archive dialogs: the archive's settings (family 78) and the log
// transfer's target (family 80).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_78 and DIALOG_80.
enum : int {
  kAutoLogFolder = 101,   // edit: oldlogcommon
  kAutoLogDay = 102,      // edit: divide_period
  kAutoLogRunNow = 103,   // button: run the archive now
  kAutoLogRuns = 104,     // check: dividerun
  kAutoLogDelete = 105,   // check: oldlogdel
  kLogTransList = 101,    // list: the latest log and the twelve months
};

void AddLogArchiveTemplates(TTemplateRegistry& registry);

}  // namespace res
