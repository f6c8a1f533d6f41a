// The product's help: help texts opened at a context number. The application installs the viewer.
#pragma once

#include <functional>

namespace win {

// Shows help topic `context`; returns nonzero when a topic could be shown.
using HelpHandler = std::function<int(long context)>;
int ShowHelp(long context);
HelpHandler SetHelpHandler(HelpHandler handler);

}  // namespace win
