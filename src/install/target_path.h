// The install target as the member sees it: the default folder and the path typed in the dialog.
#pragma once

#include <string>
#include <string_view>

// The member's home folder followed by "MOKTUR" (for example /home/me/MOKTUR), as the system writes
// paths (CP932).
std::string DefaultTarget();

// The typed path with a leading "~" (alone or before a separator) meaning the home folder; anything
// else is kept as typed, its case included.
std::string TypedTarget(std::string_view typed);
