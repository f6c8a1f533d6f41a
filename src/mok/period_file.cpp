// The room patrol period file: reading, writing and the due test of a room.
#include "mok/period_file.h"

#include <cstdio>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "settings/settings_values.h"

namespace {

// The next field of a value split at single blanks; the rest after the last blank when none follows.
std::string_view NextField(std::string_view& rest) {
  // Cuts the field off the front of `rest`: "3 41250 0 FALSE" gives "3" and leaves "41250 0
  // FALSE". Two blanks in a row give an empty field, and once `rest` is used up every further call
  // does too.
  const std::size_t blank = rest.find(' ');
  std::string_view field = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return field;
}

// "[PERIOD]", a line "4=3 41250 0 FALSE" per room and the empty line that ends the section.
std::string PeriodSection(const TPeriodTable& table, std::string_view lineEnd) {
  std::string text = "[PERIOD]";
  text += lineEnd;
  // Every room gets a line, also those at their defaults.
  for (std::size_t k = 0; k < kRoomCount; ++k) {
    const TRoomPeriod& p = table[k];
    unsigned long mask = 0;
    for (std::size_t d = 0; d < kWeekdayCount; ++d) {
      // Bit d stands for weekday d, Sunday being bit 0: flags for Sunday and Wednesday give 1 + 8
      // = 9.
      if (p.weekdays[d] != 0) mask += 1ul << d;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%d=%d %u %lu %s", static_cast<int>(k + 1), p.interval, p.lastFetchDay, mask,
                  p.weekdayMode != 0 ? "TRUE" : "FALSE");
    text += line;
    text += lineEnd;
  }
  text += lineEnd;
  return text;
}

// The whole file from where the stream stands.
std::string ReadRest(dosfs::TFile& in) {
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = in.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

}  // namespace

void ReadPeriod(dosfs::TFile& in, TPeriodTable& table) {
  std::string line;
  // The empty line that ends the section is consumed, so the caller's next read starts after it.
  while (ReadLine(in, line) == 1 && !line.empty()) {
    const std::int32_t room = settings::ParseLong(GetIniKey(line));
    if (room < 1 || room > static_cast<std::int32_t>(kRoomCount)) continue;
    std::string_view value = GetIniValue(line);
    TRoomPeriod& p = table[static_cast<std::size_t>(room - 1)];
    // The three NextField calls must stay in this order, as each one advances `value`. What is
    // left is the mode word; anything but exactly "TRUE" means interval mode.
    p.interval = settings::ParseShort(NextField(value));
    p.lastFetchDay = static_cast<std::uint16_t>(settings::ParseLong(NextField(value)));
    const auto mask = static_cast<std::uint32_t>(settings::ParseLong(NextField(value)));
    for (std::size_t d = 0; d < kWeekdayCount; ++d) p.weekdays[d] = (mask >> d) & 1u ? 1 : 0;
    p.weekdayMode = value == "TRUE" ? 1 : 0;
  }
}

// Uses line feeds alone, while PeriodFileBytes gives the same section with CR LF; both share
// PeriodSection so that the two forms cannot drift apart.
bool WritePeriod(dosfs::TFile& out, const TPeriodTable& table) { return out.Write(PeriodSection(table, "\n")); }

bool IsRoomDue(const TRoomPeriod& period, int weekday, std::uint32_t today) {
  if (period.weekdayMode != 0) {
    return weekday >= 0 && weekday < static_cast<int>(kWeekdayCount) &&
           period.weekdays[static_cast<std::size_t>(weekday)] != 0;
  }
  // Last fetch 41250 with interval 3 gives 41253: not due on day 41252, due on 41253. A sum over
  // 65535 wraps, so 65534 + 3 becomes 1 and the room is due at once.
  const auto next = static_cast<std::uint16_t>(period.lastFetchDay + period.interval);
  return next <= today;
}

std::string PeriodFilePath(std::string_view logDirectory, std::string_view forumCode) {
  return dosfs::Join(dosfs::Join(logDirectory, forumCode), std::string(forumCode) + ".ini");
}

bool LoadPeriodFile(std::string_view path, TPeriodTable& table, std::string* bytes) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return false;
  if (bytes != nullptr) {
    *bytes = ReadRest(in);
    // Taking the bytes has moved the stream to its end; without going back no section would be
    // found.
    in.Seek(0);
  }
  std::string line;
  while (ReadLine(in, line) == 1) {
    // ReadPeriod reads on from the same stream, and this loop resumes where it stopped. If a room
    // is listed in two sections, the later line wins. A file without a section still counts as
    // loaded and changes nothing.
    if (line == "[PERIOD]") ReadPeriod(in, table);
  }
  return true;
}

bool SavePeriodFile(std::string_view path, const TPeriodTable& table) {
  dosfs::TReplaceFile out(path, true);
  if (!out.IsOpen()) return false;
  return WritePeriod(out.File(), table) && out.Commit();
}

std::string PeriodFileBytes(const TPeriodTable& table) { return PeriodSection(table, "\r\n"); }

bool TPeriodFileStamps::Load(const std::string& path, TPeriodTable& table) {
  // A file already seen in this generation is answered from memory, so a forum written twice sees
  // the stamps of its first section, which are not on disk yet.
  if (auto known = files_.find(path); known != files_.end()) {
    table = known->second.table;
    return true;
  }
  TFileState state;
  if (!LoadPeriodFile(path, table, &state.diskBytes)) return false;
  state.table = table;
  files_.emplace(path, std::move(state));
  return true;
}

void TPeriodFileStamps::Stamp(const std::string& path, const TPeriodTable& table) {
  // A path that Load did not find is ignored, so no new period file comes into being.
  if (auto known = files_.find(path); known != files_.end()) {
    known->second.table = table;
    known->second.stamped = true;
  }
}

bool TPeriodFileStamps::Commit() {
  dosfs::TReplaceBatch batch;
  bool ok = true;
  for (const auto& [path, state] : files_) {
    if (!state.stamped) continue;
    std::string bytes = PeriodFileBytes(state.table);
    // Files whose content would stay the same are left alone. Add stands before `ok` so that one
    // failure does not keep the remaining files out of the batch.
    if (bytes != state.diskBytes) ok = batch.Add(path, bytes, false) && ok;
  }
  files_.clear();
  // The batch is committed first, whatever `ok` says, so the files that were added are still
  // replaced.
  return batch.Commit() && ok;
}
