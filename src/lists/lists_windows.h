// The windows of this library that the main window opens through its factory: the room, title, library, topic, board, new-title and mail lists.
#pragma once

#include "mainwindow/window_factory.h"

void AddListWindows(TWindowMakers& makers);
