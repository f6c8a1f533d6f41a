// The windows of this library that the main window opens through its factory: the room, title and
// library lists, the new-title list, the keyword editor, the ID search, the link follower and the
// board notices.
#pragma once

#include "mainwindow/window_factory.h"

void AddListWindows(TWindowMakers& makers);
