// The program's help texts, by help context number.
#pragma once

#include "resources/template_registry.h"

namespace res {

void AddHelpTexts(TTemplateRegistry& registry);

}  // namespace res
