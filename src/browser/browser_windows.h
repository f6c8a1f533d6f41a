// The windows of this library that other libraries open through the program's factory: the log
// browser's list of one log and the reader's "EDIT" and "FLASH" views.
#pragma once

#include "mainwindow/window_factory.h"

// `makers` must outlive every window made: the windows open further windows through it.
void AddBrowserWindows(TWindowMakers& makers);
