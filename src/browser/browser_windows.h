// The windows of this library that the main window opens through its factory: the log browser: the message list and the reader.
#pragma once

#include "mainwindow/window_factory.h"

void AddBrowserWindows(TWindowMakers& makers);
