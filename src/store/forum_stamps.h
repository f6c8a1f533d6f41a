// The read marks (stamps) of one forum's body files and the rebuild of its room registration from
// the files in the log store: what the room list keeps while it is open, and what the registration
// from a log does for every forum of the table.
#pragma once

#include <array>
#include <string>
#include <string_view>

class TInitial;

namespace upkeep {

inline constexpr std::size_t kStampSlotCount = 21;

// One stamp: the upper-case body file name ("FABC.M05") and its DOS date and time as decimal text,
// as an unread position entry holds them. An empty name is a free slot.
struct TStampSlot {
  std::string fileName;
  std::string fileDate;
  std::string fileTime;
};
using TStampTable = std::array<TStampSlot, kStampSlotCount>;

enum class TStampStatus {
  Ok,
  TableFull,  // all 21 slots hold other names: the files not yet seen keep their old stamps
};

// Records the stamp of every file the DOS pattern finds, in directory order, into the table and
// into the settings' unread positions (an entry's last read number is left as it is; a stamp the
// full unread table cannot take stays in the table only).
TStampStatus RecordStamps(TInitial& settings, TStampTable& stamps, std::string_view pattern);

// Rebuilds the room registration of forum slot `forum` from the files under `logDir`: its body
// files are stamped read; its title rooms become the rooms that have files and, for a forum (title
// beginning "＜"), its library rooms the libraries that have lists. The caller saves the settings.
TStampStatus ResetForumStamps(TInitial& settings, int forum, std::string_view logDir);

}  // namespace upkeep
