// Fetch-date stamping from the patrol file.
#include "patrol/fetch_dates.h"

#include <string>
#include <string_view>

#include "helpers/line_reader.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "settings/initial.h"

namespace {

// Replays the patrol file line by line: a section command sets the current forum code, and the
// forum found under it gets today's day number. Settings are saved once, after the whole file is
// read.
TForum* FindForum(TInitial& settings, std::string_view code) {
  if (code.empty()) return nullptr;
  for (TForum& forum : settings.forums)
    if (forum.code == code) return &forum;
  return nullptr;
}

}  // namespace

bool StampFetchDates(TInitial& settings, std::time_t now) {
  const std::uint32_t today = TInitial::DayNumber(now);
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(settings.mokpath, "ttlmok."), "rt");
  if (!in.IsOpen()) return false;

  std::string current;
  std::string line;
  auto next = [&]() {
    std::string value;
    // At the end of the file the code becomes empty, which FindForum answers with null, so nothing
    // is stamped.
    if (!ReadLine(in, value)) value.clear();
    return value;
  };
  while (ReadLine(in, line)) {
    bool section = true;
    if (line == "*BILL") {
      current = "bill";
    } else if (line == "*CLIP1" || line == "*CLIP2" || line == "*CLIP3") {
      // Position 5 holds the digit: "*CLIP2" gives "clip2".
      current = "clip" + line.substr(5);
    } else if (line == "*GO HP") {
      current = next();
    } else if (line == "*GO PATIO") {
      next();  // *DOWNALL or *DOWNTITLE
      current = next();
    } else if (line == "*TITLE") {
      current = next();
    } else {
      section = false;
      // Belongs to the section read last and does not raise patrolsToday.
      if (line == "*LIBTITLE") {
        if (TForum* forum = FindForum(settings, current)) forum->libFetchDay = today;
      }
    }
    if (section) {
      if (TForum* forum = FindForum(settings, current)) {
        // A count left from an earlier day starts again: it counts today's patrols only.
        if (forum->titleFetchDay != today) forum->patrolsToday = 0;
        // Set after the test above, which needs the old day.
        forum->titleFetchDay = today;
        ++forum->patrolsToday;
      }
    }
  }
  in.Close();
  settings.Save();
  return true;
}
