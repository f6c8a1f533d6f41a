// The installer's templates: the install dialog (number 2000) and its progress window (number 1).
#pragma once

#include "resources/template_registry.h"

namespace res {

enum : int {
  kInstallDialog = 2000,   // template number of the install dialog
  kInstallProgress = 1,    // template number of the progress window
  kInstallTarget = 101,    // edit: the target directory
  kInstallOverwrite = 102, // check box: overwrite the old version
  kInstallNoTcpIp = 103,   // check box: do not use TCP/IP
  kInstallStep = 110,      // progress window: the current step or file
};

void AddInstallTemplates(TTemplateRegistry& registry);

}  // namespace res
