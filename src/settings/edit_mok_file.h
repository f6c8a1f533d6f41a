// Opening a file of the MOK directory in the member's editor.
#pragma once

#include <string_view>

#include "platform/win/exec.h"

class TInitial;

// Opens <mokpath>/<base>. in the editor (editpath). The result tells whether the editor started,
// so the caller can say so when it did not.
win::ExecResult EditMokFile(const TInitial& settings, std::string_view baseName);
