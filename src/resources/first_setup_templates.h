// The templates of the first-run set-up's own pages: the method page (family 81) and the quick
// set-up (family 82).
#pragma once

#include "resources/template_registry.h"

namespace res {

enum : int {
  kSelectSetupFamily = 81,
  kQuickSetupFamily = 82,
};

// Controls of the method page.
enum : int {
  kSelectPrompt = 50,
  kSelectQuick = 101,
  kSelectCustom = 102,
};

// Controls of the quick set-up.
enum : int {
  kQuickName = 101,
  kQuickId = 102,
  kQuickPassword = 103,
  kQuickAreaCode = 104,
  kQuickTone = 105,
  kQuickPulse = 106,
  kQuickCom1 = 107,
  kQuickCom2 = 108,
  kQuickOutsideYes = 61,
  kQuickOutsideNo = 62,
  kQuickModemCommand = 109,
  kQuickDesktop = 57,
  kQuickNotebook = 58,
};

void AddFirstSetupTemplates(TTemplateRegistry& registry);

}  // namespace res
