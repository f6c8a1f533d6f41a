// The templates of the engine's windows: the patrol-list check (family 33) and the communication
// window (family 54).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids.
enum : int {
  kCheckMokList = 101,  // DIALOG_33: the areas the patrol file visits
  kComStatus = 101,     // DIALOG_54: the engine's state line
};

void AddCheckMokTemplates(TTemplateRegistry& registry);

}  // namespace res
