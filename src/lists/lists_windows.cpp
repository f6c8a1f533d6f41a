// Registers the makers of this library's windows with the program's factory.
#include "lists/lists_windows.h"

void AddListWindows(TWindowMakers& /*makers*/) {}
