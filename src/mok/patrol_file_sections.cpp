// The patrol file generator's sections: forums, Home Party and Patio areas, topic forums, the
// scheduled service areas, and the schedule, daily limit and room period tests behind them.
#include <algorithm>
#include <cstdio>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "mok/patrol_file.h"
#include "platform/text/cp932.h"

namespace {

// YYMMDD of a DOS-packed date: 3905 (1987-10-01) gives 871001, 10245 (2000-01-05) gives 000105.
std::string FormatDosDate(std::uint16_t date) {
  // The year sits in the bits from 9 up, the month in bits 5-8 and the day in bits 0-4. 8240 is 16
  // * 512 + 1 * 32 + 16, so 1996, month 1, day 16: "960116". The remainder by 100 keeps the year
  // at two digits from 2000 on.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", ((date >> 9) + 1980) % 100, (date >> 5) & 15, date & 31);
  return buffer;
}

// Slot 20, the board, counts too, so a forum with only the board set still gets its *ARTICLE line.
bool AnySet(const TRoomSet& rooms) {
  return std::any_of(rooms.begin(), rooms.end(), [](std::int16_t f) { return f != 0; });
}

}  // namespace

// Slots are filled from the front: the first empty code ends the search. The result indexes
// settings_.forums, and callers must test for -1 before using it.
int TPatrolFileGenerator::FindForum(std::string_view code) const {
  for (std::size_t i = 0; i < kForumCount; ++i) {
    const std::string& c = settings_.forums[i].code;
    if (c.empty()) break;
    if (c == code) return static_cast<int>(i);
  }
  return -1;
}

const TAreaEntry* TPatrolFileGenerator::FindArea(const std::array<TAreaEntry, kAreaCount>& table,
                                                 std::string_view code) const {
  for (const TAreaEntry& e : table) {
    if (e.code.empty()) break;
    if (e.code == code) return &e;
  }
  return nullptr;
}

bool TPatrolFileGenerator::IsDueToday(const TForum& forum) const {
  // Bit 0x100 chooses between two readings of the word. With it, the low byte is an interval in
  // days: 0x103 and a last fetch on day 41250 make the forum due from day 41253. Without it, the
  // low seven bits are a weekday mask, and a mask of 0 is never due. The sum is taken in 64 bits
  // so that it cannot wrap.
  const auto word = static_cast<std::uint16_t>(forum.schedule);
  if (word & 0x100u) return std::uint64_t{forum.titleFetchDay} + (word & 0xFFu) <= today_;
  return IsDueByWeekday(word & 0x7Fu);
}

bool TPatrolFileGenerator::PassesDailyLimit(TForum& forum, bool freerunApplies) const {
  // Although the method is const, it changes the forum passed in: the count starts again at 0 when
  // the last title fetch was not today. The patrol being written is tested but not counted here.
  // With a limit of 2, a count of 1 passes (2 <= 2) and a count of 2 does not; a limit of 0 passes
  // only through freerun.
  if (forum.titleFetchDay != today_) forum.patrolsToday = 0;
  return forum.patrolsToday + 1 <= forum.dailyLimit || (freerunApplies && settings_.freerun);
}

bool TPatrolFileGenerator::IsRoomDue(int room) const {
  // Without a period file every room is due. The leading :: is needed to reach the free function
  // of period_file.h, since the plain name would find this method. `room` must be 1 or more, as it
  // is turned into an index.
  return settings_.mesalways || !hasPeriodFile_ ||
         ::IsRoomDue(periods_[static_cast<std::size_t>(room - 1)], weekday_, today_);
}

std::uint16_t TPatrolFileGenerator::StartDate() const {
  return static_cast<std::uint16_t>(settings_.libscan ? settings_.libtemp : settings_.libstart);
}

std::uint16_t TPatrolFileGenerator::LibraryDate(std::string_view code) const {
  std::string name(code);
  name += ".lib";
  auto found = libraryDates_.find(cp932::ToUpperAscii(name));
  // A forum without a library menu file in the log folder falls back to the common start date.
  return found != libraryDates_.end() ? found->second : StartDate();
}

void TPatrolFileGenerator::WriteLibraryDates(std::uint16_t dateA) {
  // Always two lines, the area's own date and then the common start date, even when both are the
  // same.
  Line(FormatDosDate(dateA));
  Line(FormatDosDate(StartDate()));
}

// The first kind that matches settles the entry: service areas, then Home Party, Patio, topic and
// plain forum. A retry skips the service and topic forms but still has to be due today.
void TPatrolFileGenerator::WriteCourseEntry(const std::string& code, bool retry) {
  if (!retry) {
    if (code == "sdl") {
      Line("*SDL");
      return;
    }
    if (code == "news") {
      // News goes out once seven days have passed: with newsdate 41250, first on day 41257. The
      // signed subtraction keeps a newsdate later than today from turning into a huge difference.
      if (static_cast<std::int64_t>(today_) - static_cast<std::int64_t>(settings_.newsdate) > 6) Line("*NEWS");
      return;
    }
    if (code == "bill" || code == "clip1" || code == "clip2" || code == "clip3") {
      WriteScheduledArea(code);
      return;
    }
  }
  if (const TAreaEntry* hp = FindArea(settings_.hp, code)) {
    const int f = FindForum(code);
    // The area's schedule and limit live in the forum slot with the same code, so an area without
    // a slot is left out of a course.
    if (f >= 0 && IsDueToday(settings_.forums[static_cast<std::size_t>(f)]))
      WriteHomePartySection(*hp, settings_.forums[static_cast<std::size_t>(f)]);
    return;
  }
  if (const TAreaEntry* patio = FindArea(settings_.patio, code)) {
    const int f = FindForum(code);
    if (f >= 0 && IsDueToday(settings_.forums[static_cast<std::size_t>(f)]))
      WritePatioSection(*patio, settings_.forums[static_cast<std::size_t>(f)]);
    return;
  }
  // True means that the code belongs to a topic forum, even if nothing was written for it, so it
  // must not go on to the forum form.
  if (!retry && WriteTopicSection(code, true)) return;
  const int f = FindForum(code);
  if (f >= 0 && IsDueToday(settings_.forums[static_cast<std::size_t>(f)])) WriteForumSection(f);
}

bool TPatrolFileGenerator::WriteScheduledArea(std::string_view code) {
  const int f = FindForum(code);
  if (f < 0) return false;
  TForum& forum = settings_.forums[static_cast<std::size_t>(f)];
  // The daily limit of billing and clipping folders holds even with freerun.
  if (!IsDueToday(forum) || !PassesDailyLimit(forum, false)) return false;
  Line("*", cp932::ToUpperAscii(code));
  return true;
}

void TPatrolFileGenerator::WriteHomePartySection(const TAreaEntry& entry, TForum& forum) {
  // The caller has already tested the schedule; only the daily limit remains, which freerun lifts.
  if (!PassesDailyLimit(forum, true)) return;
  Line("*GO HP");
  Line(entry.code);
  Line(entry.ownerId);
  Line(entry.password);
}

void TPatrolFileGenerator::WritePatioSection(const TAreaEntry& entry, TForum& forum) {
  if (!PassesDailyLimit(forum, true)) return;
  Line("*GO PATIO");
  Line(forum.bulkRead != 0 ? "*DOWNALL" : "*DOWNTITLE");
  Line(entry.code);
  Line(entry.ownerId);
  Line(entry.password);
}

void TPatrolFileGenerator::WriteForumSection(int index) {
  TForum& forum = settings_.forums[static_cast<std::size_t>(index)];
  const std::uint16_t dateA = LibraryDate(forum.code);
  // This return comes before the period file is loaded, so a forum over its limit gets neither a
  // section nor a stamp.
  if (!PassesDailyLimit(forum, true)) return;

  // Each forum starts from empty periods: rooms its file does not list are due on every patrol.
  const std::string periodPath = PeriodFilePath(settings_.logpath, forum.code);
  periods_ = TPeriodTable{};
  hasPeriodFile_ = pendingPeriods_.Load(periodPath, periods_);
  // Period files keep only the low 16 bits of the day number.
  const auto today16 = static_cast<std::uint16_t>(today_);

  Line("*TITLE");
  Line(forum.code);
  if (AnySet(forum.bodyRooms)) {
    Line("*ARTICLE");
    // Rooms 1-20 are written by number; slot 20 is the board, which has its own word *BUL after
    // them.
    for (int room = 1; room <= 20; ++room) {
      if (forum.bodyRooms[static_cast<std::size_t>(room - 1)] == 0 || !IsRoomDue(room)) continue;
      Number(room);
      periods_[static_cast<std::size_t>(room - 1)].lastFetchDay = today16;
    }
    if (forum.bodyRooms[20] != 0) Line("*BUL");
  }
  Line("*MESTITLE");
  for (int room = 1; room <= 20; ++room) {
    if (forum.titleRooms[static_cast<std::size_t>(room - 1)] == 0 || !IsRoomDue(room)) continue;
    if (settings_.titlelmt && titleLimitStart_) {
      // The RC line stands directly before the number of the room it applies to; a start of 0
      // means no limit and no line.
      if (const std::uint16_t start = titleLimitStart_(index, room); start != 0) Line("RC ", std::to_string(start));
    }
    Number(room);
    periods_[static_cast<std::size_t>(room - 1)].lastFetchDay = today16;
  }
  // A forum without a period file gets none created. The stamp only reaches the disk when Finish
  // commits it.
  if (hasPeriodFile_) pendingPeriods_.Stamp(periodPath, periods_);
  if (forum.titleRooms[20] != 0) Line("*BUL");
  // With an interval of 7 and a last library fetch on day 41250, the library part is due from day
  // 41257.
  if (forum.libraryOn != 0 && std::int64_t{forum.libInterval} + forum.libFetchDay <= std::int64_t{today_}) {
    Line("*LIBTITLE");
    WriteLibraryDates(dateA);
    for (int lib = 1; lib <= 20; ++lib) {
      if (forum.libRooms[static_cast<std::size_t>(lib - 1)] != 0) Number(lib);
    }
  }
  Line("*END");
}

bool TPatrolFileGenerator::WriteTopicSection(std::string_view code, bool scheduling) {
  // False tells the caller that the code is no topic forum and that it should try the forum form.
  if (std::find(topicCodes_.begin(), topicCodes_.end(), code) == topicCodes_.end()) return false;
  if (scheduling) {
    const int f = FindForum(code);
    if (f < 0 || !IsDueToday(settings_.forums[static_cast<std::size_t>(f)])) return true;
  }
  const std::string codeText(code);
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(settings_.logpath, codeText + ".dat"), "rt");
  // A topic forum without its .dat file has no selection to write; it still counts as handled.
  if (!in) return true;
  Line("*GO TOPIC");
  Line("*", codeText);
  bool roomMode = false;
  bool libraryMode = false;
  const std::string libraryBase = dosfs::Join(dosfs::Join(settings_.logpath, codeText), codeText + ".L");
  std::string line;
  while (ReadLine(in, line) == 1) {
    // The headers are tested at the end of the loop body, so a header line does not go out as an
    // entry of its own section. "[MAIN]", "3", an empty line, "[LIB]", "2" gives "*MES 3" and
    // "*LIB 2".
    if (line.empty()) roomMode = libraryMode = false;
    // A header without a blank line before it leaves the other mode on: a line then goes out in both.
    if (roomMode) Line("*MES ", line);
    if (libraryMode) {
      Line("*LIB ", line);
      char number[16];
      // The entry's leading number picks the library file: "2" gives the extension .L02. Date
      // lines follow only when that file exists.
      std::snprintf(number, sizeof number, "%02u", static_cast<unsigned>(ReadLeadingNumber(line)));
      if (std::optional<dosfs::DosDateTime> stamp = dosfs::GetDateTime(libraryBase + number)) {
        WriteLibraryDates(stamp->date);
      }
    }
    if (line == "[MAIN]") roomMode = true;
    if (line == "[LIB]") libraryMode = true;
  }
  Line("*END");
  return true;
}

void TPatrolFileGenerator::WriteSelectionEntry(std::string_view code) {
  today_ = TInitial::DayNumber(clock_.Now());
  // No schedule or daily limit is tested in this form. Home Party and Patio areas go out even
  // without a forum slot; a Patio area then gets *DOWNTITLE, as there is no bulkRead to ask.
  const int f = FindForum(code);
  if (const TAreaEntry* hp = FindArea(settings_.hp, code)) {
    Line("*GO HP");
    Line(hp->code);
    Line(hp->ownerId);
    Line(hp->password);
    return;
  }
  if (const TAreaEntry* patio = FindArea(settings_.patio, code)) {
    const bool bulk = f >= 0 && settings_.forums[static_cast<std::size_t>(f)].bulkRead != 0;
    Line("*GO PATIO");
    Line(bulk ? "*DOWNALL" : "*DOWNTITLE");
    Line(patio->code);
    Line(patio->ownerId);
    Line(patio->password);
    return;
  }
  if (WriteTopicSection(code, false)) return;
  if (f < 0) return;
  const TForum& forum = settings_.forums[static_cast<std::size_t>(f)];
  Line("*TITLE");
  Line(forum.code);
  if (AnySet(forum.bodyRooms)) {
    Line("*ARTICLE");
    for (int room = 1; room <= 20; ++room) {
      if (forum.bodyRooms[static_cast<std::size_t>(room - 1)] != 0) Number(room);
    }
    if (forum.bodyRooms[20] != 0) Line("*BUL");
  }
  Line("*MESTITLE");
  for (int room = 1; room <= 20; ++room) {
    if (forum.titleRooms[static_cast<std::size_t>(room - 1)] == 0) continue;
    if (settings_.titlelmt && titleLimitStart_) {
      if (const std::uint16_t start = titleLimitStart_(f, room); start != 0) Line("RC ", std::to_string(start));
    }
    Number(room);
  }
  if (forum.titleRooms[20] != 0) Line("*BUL");
  const bool libraryDue = std::int64_t{forum.libInterval} + forum.libFetchDay <= std::int64_t{today_};
  // The library interval is the one timing rule that still holds for a selection, and getlib
  // overrides it.
  if (forum.libraryOn != 0 && (libraryDue || settings_.getlib)) {
    Line("*LIBTITLE");
    WriteLibraryDates(LibraryDate(forum.code));
    for (int lib = 1; lib <= 20; ++lib) {
      if (forum.libRooms[static_cast<std::size_t>(lib - 1)] != 0) Number(lib);
    }
  }
  Line("*END");
}
