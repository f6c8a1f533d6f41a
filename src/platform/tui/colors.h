// The terminal's colours: window colours (the settings' bg_color) map onto the 16 standard colours
// of owl/palette.h, and the text takes the colour that reads on them.
#pragma once

#include "platform/owl/palette.h"

namespace tui {

// Black or white text, whichever reads better on `background` (a palette index).
int TextColorOn(int background);

}  // namespace tui
