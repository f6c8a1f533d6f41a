// Registers the makers of this library's windows with the program's factory.
#include "browser/browser_windows.h"

void AddBrowserWindows(TWindowMakers& /*makers*/) {}
