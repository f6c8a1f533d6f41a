// The file names that a download reservation may carry: names taken from captured library lists or
// typed by the member become the engine's download file names, so only a bare name passes.
#pragma once

#include <string_view>

// True for a bare file name: not empty, valid Shift-JIS, no folder part ('/' or a '\' that is not a
// trail byte), no drive (':'), no "..", no blank or control character, and not beginning with '*'
// or '#' (which would read as an instruction). "TOOL.LZH" passes; "..\X.BAT", "C:X.LZH" do not.
bool IsBareFileName(std::string_view name);
