// The templates of the maker's library dialogs (busy window, ID windows).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of the library templates.
enum : int {
  kBusyText = 101,  // DIALOG_14: the busy window's line
  kIdList = 101,    // DIALOG_40: the ID lines
};

void AddLibraryTemplates(TTemplateRegistry& registry);

}  // namespace res
