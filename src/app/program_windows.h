// The program's window factory: the makers of every library above the main window, and an empty
// window with its caption for a kind that is not built yet.
#pragma once

#include "mainwindow/window_factory.h"

namespace app {

void AddProgramWindows(TWindowMakers& makers);

}  // namespace app
