// The windows of this library that the main window opens through its factory: the set-up and registration dialogs.
#pragma once

#include "mainwindow/window_factory.h"

void AddSetupWindows(TWindowMakers& makers);
