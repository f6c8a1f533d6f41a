// The help entry point: the viewer the application installs, or nothing to show without one.
#include "platform/win/help.h"

#include <utility>

namespace win {
namespace {

HelpHandler& Handler() {
  static HelpHandler handler;
  return handler;
}

}  // namespace

int ShowHelp(long context) {
  if (const HelpHandler& handler = Handler()) return handler(context);
  return 0;
}

HelpHandler SetHelpHandler(HelpHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace win
