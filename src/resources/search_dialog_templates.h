// The templates of the library's two list helpers: the text search (family 12) and the direct
// download of a library file (family 27).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids.
enum : int {
  kScanText = 101,        // DIALOG_12: the text to look for
  kDirectNumber = 101,    // DIALOG_27: the file number
  kDirectName = 102,      // DIALOG_27: the file name
};

void AddSearchDialogTemplates(TTemplateRegistry& registry);

}  // namespace res
