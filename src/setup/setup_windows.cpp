// Registers the makers of this library's windows with the program's factory.
#include "setup/setup_windows.h"

void AddSetupWindows(TWindowMakers& /*makers*/) {}
