// The forum sections of the settings file: [FORUM], [LIBRARY], [FORUMFILE] and [ACCESS].
#include <vector>

#include "settings/initial.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

using settings::Limit;
using settings::SplitValues;
using settings::ValueAt;

// Calls body(record, values) for a "CODE=values" line whose code is a used slot of the table; only
// the first line of a code in a section counts, so that the lines of a forum listed twice, whose
// second listing [FORUM] dropped, never overwrite the first one's.
template <class Body>
void ForKnownForum(TInitial& ini, std::string_view line, settings::TSlotsSeen& seen, Body body) {
  const int slot = settings::FindForum(ini, GetIniKey(line));
  if (slot < 0 || !seen.First(slot)) return;
  body(ini.forums[static_cast<std::size_t>(slot)], SplitValues(GetIniValue(line)));
}

// Calls write(record) for each used slot.
template <class Write>
void ForEachForum(const TInitial& ini, Write write) {
  for (std::size_t i = 0; i < kForumCount && !ini.forums[i].code.empty(); ++i) write(ini.forums[i]);
}

}  // namespace

namespace settings {

// "FCODE=ＸＸフォーラム" -> slot n gets code and title; its stamps and counters start at 0.
int ReadForumBody(TInitial& ini, dosfs::TFile& in) {
  std::size_t slot = 0;
  return ReadDataLines(in, [&](std::string_view line) {
    std::string code = Limit(GetIniKey(line), kForumCodeMax);
    if (code.empty() || slot >= kForumCount) return;  // an empty code would end the table early
    if (settings::FindForum(ini, code) >= 0) return;  // listed twice: the first listing is the forum
    TForum& f = ini.forums[slot++];
    f.code = std::move(code);
    f.title = Limit(GetIniValue(line), kForumTitleMax);
    f.frmDate.clear();
    f.frmTime.clear();
    f.libDate.clear();
    f.libTime.clear();
    f.listPosition = 0;
    f.titleFetchDay = 0;
    f.schedule = 0;
    f.dailyLimit = 0;
    f.libInterval = 0;
    f.patrolsToday = 0;
    f.libFetchDay = 0;
  });
}

// "FCODE=9921 8192" -> lib date "9921", lib time "8192".
int ReadLibBody(TInitial& ini, dosfs::TFile& in) {
  TSlotsSeen seen;
  return ReadDataLines(in, [&](std::string_view line) {
    ForKnownForum(ini, line, seen, [](TForum& f, const std::vector<std::string_view>& v) {
      f.libDate = Limit(ValueAt(v, 0), kStampTextMax);
      f.libTime = Limit(ValueAt(v, 1), kStampTextMax);
    });
  });
}

// "FCODE=9921 8192 41318 3" -> frm date, frm time, title fetch day, forum group.
int ReadFileBody(TInitial& ini, dosfs::TFile& in) {
  TSlotsSeen seen;
  return ReadDataLines(in, [&](std::string_view line) {
    ForKnownForum(ini, line, seen, [](TForum& f, const std::vector<std::string_view>& v) {
      f.frmDate = Limit(ValueAt(v, 0), kStampTextMax);
      f.frmTime = Limit(ValueAt(v, 1), kStampTextMax);
      if (v.size() > 2) f.titleFetchDay = static_cast<std::uint32_t>(ParseLong(v[2]));
      if (v.size() > 3) f.forumGroup = settings::CheckedGroup(v[3]);
    });
  });
}

std::int16_t CheckedGroup(std::string_view text) {
  std::int32_t g = ParseLong(text);
  return (g >= 1 && g <= static_cast<std::int32_t>(kForumGroupCount)) ? static_cast<std::int16_t>(g) : 0;
}

int ReadAccessBody(TInitial& ini, dosfs::TFile& in) {
  TSlotsSeen seen;
  return ReadDataLines(in, [&](std::string_view line) { ini.ApplyAccessLine(line, seen); });
}

}  // namespace settings

// "ABC=256 10 7 0 0 1 0 3 YES NO": schedule, daily limit, library interval, patrols today, library
// fetch day, title-room mask, library-room mask, body-room mask, bulk-read flag, library-on flag.
void TInitial::ApplyAccessLine(std::string_view line, settings::TSlotsSeen& seen) {
  ForKnownForum(*this, line, seen, [](TForum& f, const std::vector<std::string_view>& v) {
    f.schedule = settings::ParseShort(ValueAt(v, 0));
    f.dailyLimit = settings::ParseShort(ValueAt(v, 1));
    f.libInterval = settings::ParseShort(ValueAt(v, 2));
    f.patrolsToday = settings::ParseShort(ValueAt(v, 3));
    f.libFetchDay = static_cast<std::uint32_t>(settings::ParseLong(ValueAt(v, 4)));
    AddRoomMask(f.titleRooms, static_cast<std::uint32_t>(settings::ParseLong(ValueAt(v, 5))));
    AddRoomMask(f.libRooms, static_cast<std::uint32_t>(settings::ParseLong(ValueAt(v, 6))));
    AddRoomMask(f.bodyRooms, static_cast<std::uint32_t>(settings::ParseLong(ValueAt(v, 7))));
    if (v.size() > 8) f.bulkRead = v[8] == "YES" ? 1 : 0;
    if (v.size() > 9) f.libraryOn = v[9] == "NO" ? 0 : 1;
  });
}

void TInitial::WriteForum(dosfs::TFile& out) const {
  out.Write("[FORUM]\n");
  ForEachForum(*this, [&](const TForum& f) { settings::WriteKeyValue(out, f.code, f.title); });
  out.Write("\n");
}

void TInitial::WriteLib(dosfs::TFile& out) const {
  out.Write("[LIBRARY]\n");
  ForEachForum(*this, [&](const TForum& f) { settings::WriteKeyValue(out, f.code, f.libDate + " " + f.libTime); });
  out.Write("\n");
}

void TInitial::WriteFile(dosfs::TFile& out) const {
  out.Write("[FORUMFILE]\n");
  ForEachForum(*this, [&](const TForum& f) {
    settings::WriteKeyValue(out, f.code,
                            f.frmDate + " " + f.frmTime + " " + std::to_string(f.titleFetchDay) + " " +
                                std::to_string(f.forumGroup));
  });
  out.Write("\n");
}

void TInitial::WriteAccess(dosfs::TFile& out) const {
  out.Write("[ACCESS]\n");
  ForEachForum(*this, [&](const TForum& f) {
    out.Write(settings::OneLine(f.code));
    out.Printf("=%d %d %d %d %lu %lu %lu %lu %s %s\n", f.schedule, f.dailyLimit, f.libInterval, f.patrolsToday,
               static_cast<unsigned long>(f.libFetchDay), static_cast<unsigned long>(RoomMask(f.titleRooms)),
               static_cast<unsigned long>(RoomMask(f.libRooms)), static_cast<unsigned long>(RoomMask(f.bodyRooms)),
               f.bulkRead ? "YES" : "NO", f.libraryOn ? "YES" : "NO");
  });
  out.Write("\n");
}
