// The windows of this library that the main window opens through its factory: the room, title and
// library lists.
#pragma once

#include "mainwindow/window_factory.h"

void AddListWindows(TWindowMakers& makers);
