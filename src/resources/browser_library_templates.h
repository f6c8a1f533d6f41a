// The templates of the maker's library dialogs that the log browser opens: the body search
// (family 36), the browser settings (family 26) and the compress-or-delete of a log (family 44).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids.
enum : int {
  kScanWord = 101,       // DIALOG_36: the text to look for
  kScanResult = 102,     // DIALOG_36: what the last search found
  kSetupKinds = 101,     // DIALOG_26: the eleven kinds of answer
  kSetupHeader = 102,    // DIALOG_26: the header template of the chosen kind
  kSetupFooter = 103,    // DIALOG_26: its footer template
  kArchiveKeep = 101,    // DIALOG_44: radio: delete old messages, keep the newest
  kArchiveDelete = 102,  // DIALOG_44: radio: delete the whole log
  kArchiveCount = 103,   // DIALOG_44: how many messages to keep
  kArchiveInfo = 104,    // DIALOG_44: the log and its message count
};

void AddBrowserLibraryTemplates(TTemplateRegistry& registry);

}  // namespace res
