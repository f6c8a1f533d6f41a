// Appending link fragments to the link file (<logpath>/link.dat, whatever month is viewed).
#pragma once

#include <string_view>

class TInitial;

namespace lists {

// Appends `text` as it is, in text mode. False when the file cannot be opened or written.
bool AppendToLinkFile(const TInitial& settings, std::string_view text);

}  // namespace lists
