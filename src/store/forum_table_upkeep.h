// Keeping the settings' forum table in step with the log store: the rebuild from the files under
// `logpath`, and the change checks that tell which forums received new logs.
#pragma once

#include <cstdint>
#include <string_view>

class TInitial;

namespace upkeep {

// Rebuilds the forum table from the files under `logpath`, then Resume and NewTitle. False when
// the table filled up (the caller shows the warning; the records found so far stay).
bool GetForum(TInitial& ini);
// 1 when the forum's main file (or its Home Party file) is newer than recorded, else 0.
std::int16_t CheckTimeStamp(const TInitial& ini, int index);
// 1 when <logpath>/<code>.lib is newer than recorded, else 0.
std::int16_t CheckLibTimeStamp(const TInitial& ini, int index);
// 1 when one of the forum's body files is new or newer than its unread position, else 0.
std::int16_t CheckMesTimeStamp(const TInitial& ini, int index);
// The body-file test behind CheckMesTimeStamp, over the files matching `pattern`.
std::int16_t CheckKernel(const TInitial& ini, std::string_view pattern);

}  // namespace upkeep
