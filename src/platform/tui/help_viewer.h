// The help viewer: a help text in a read-only, scrollable text field of a modal dialog.
#pragma once

#include <string_view>

#include "platform/owl/application.h"

namespace tui {

// Shows the CP932 help text until the member closes it.
void RunHelpViewer(owl::TApplication& app, std::string_view text);

}  // namespace tui
