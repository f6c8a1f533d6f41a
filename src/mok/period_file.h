// The room patrol period file <logpath>/<code>/<code>.ini: per room of a forum an interval in days or
// a set of weekdays, and the day the room was last listed in a patrol file. Read and written by the
// patrol file generator and the room period dialog.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"
#include "settings/forum.h"

inline constexpr std::size_t kWeekdayCount = 7;

// One room's period (rooms 1-21; 21 is the board).
struct TRoomPeriod {
  std::int16_t interval = 0;          // days between patrols of the room; 0 = every patrol
  std::uint16_t lastFetchDay = 0;     // low 16 bits of the day number it was last listed; 0 = never
  std::array<std::int16_t, kWeekdayCount> weekdays{};  // Sunday .. Saturday
  std::int16_t weekdayMode = 0;       // 1 = weekday mode, 0 = interval mode
  friend bool operator==(const TRoomPeriod&, const TRoomPeriod&) = default;
};

using TPeriodTable = std::array<TRoomPeriod, kRoomCount>;  // element k is room k+1

// Reads room lines after a "[PERIOD]" line up to an empty line or the end of the stream. A line
// "4=3 41250 0 FALSE" sets room 4: interval 3, last fetch day 41250, no weekdays, interval mode.
// Lines whose room is not 1-21 are skipped; rooms the stream does not list keep their entries.
void ReadPeriod(dosfs::TFile& in, TPeriodTable& table);
// Writes "[PERIOD]", the 21 room lines and the empty line that ends the section.
bool WritePeriod(dosfs::TFile& out, const TPeriodTable& table);

// Due today by the room's own period: weekday mode, today's flag set; interval mode, last fetch day
// + interval (a 16-bit sum) not after today. weekday is 0 (Sunday) .. 6.
bool IsRoomDue(const TRoomPeriod& period, int weekday, std::uint32_t today);

// "<logDirectory>/<code>/<code>.ini".
std::string PeriodFilePath(std::string_view logDirectory, std::string_view forumCode);
// Reads the file: every line "[PERIOD]" hands the stream to ReadPeriod. False (table untouched)
// when there is no file. With `bytes`, also gives the file's bytes as they are on disk.
bool LoadPeriodFile(std::string_view path, TPeriodTable& table, std::string* bytes = nullptr);
// Replaces the file with the [PERIOD] section (temporary file renamed over it); false when it could
// not be written, the old file then staying as it was.
bool SavePeriodFile(std::string_view path, const TPeriodTable& table);
// The bytes SavePeriodFile writes: the section of WritePeriod with CR LF line ends.
std::string PeriodFileBytes(const TPeriodTable& table);

// The period files that one patrol file generation reads and stamps. They are rewritten only once
// the patrol file is written, and only those whose bytes change; the changed ones are replaced
// together with one sync (so after a crash each is its old or its new self).
class TPeriodFileStamps {
 public:
  // The table of a file: the one stamped earlier in this generation, else the file's own, read
  // over `table`. False (table untouched) when there is no such file.
  bool Load(const std::string& path, TPeriodTable& table);
  // The new table of a file that Load found.
  void Stamp(const std::string& path, const TPeriodTable& table);
  // Rewrites every stamped file whose bytes change and forgets them all; false when a file could
  // not be replaced (it then stays as it was).
  bool Commit();
  void Clear() { files_.clear(); }

 private:
  struct TFileState {
    TPeriodTable table{};
    std::string diskBytes;  // the file as Load read it
    bool stamped = false;
  };
  std::map<std::string, TFileState> files_;
};
