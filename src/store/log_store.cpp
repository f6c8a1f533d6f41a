// Log store names, paths, input checks and the stamp comparison.
#include "store/log_store.h"

#include <cstdio>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"

namespace logstore {

// Builds the file names and paths of the log store from forum codes, room numbers and folder
// lists, and compares file stamps with recorded ones. The builders stack: a room file's path is
// the forum folder joined with the room file name, and a sub-forum path starts from the same forum
// folder. They check nothing themselves, so a code or number from outside has to pass the validity
// tests before it goes into a path. No state is shared between the functions, and only the topic
// forum test opens a file.
bool IsValidForumCode(std::string_view code) {
  if (code.empty() || code.size() > 8) return false;
  for (unsigned char c : code) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsValidRoom(int room) { return room >= 1 && room <= 21; }
bool IsValidMailGroup(int group) { return (group >= 1 && group <= 30) || group == 99; }

std::string RoomFileName(std::string_view code, char kind, int room) {
  char number[16];
  std::snprintf(number, sizeof number, ".%c%02d", kind, room);
  return std::string(code) + number;
}

std::string MenuPath(std::string_view base, std::string_view code) {
  return dosfs::Join(base, std::string(code) + ".frm");
}

std::string LibMenuPath(std::string_view base, std::string_view code) {
  return dosfs::Join(base, std::string(code) + ".lib");
}

std::string ForumFolder(std::string_view base, std::string_view code) { return dosfs::Join(base, code); }

std::string SubFolder(std::string_view base, std::string_view code, const std::vector<int>& folders) {
  std::string path = ForumFolder(base, code);
  for (int f : folders) {
    char name[16];
    // Folders {3, 12} of code ABC give <base>/ABC/SUB03/SUB12; an empty list leaves the forum
    // folder itself.
    std::snprintf(name, sizeof name, "SUB%02d", f);
    path = dosfs::Join(path, name);
  }
  return path;
}

std::string RoomFilePath(std::string_view base, std::string_view code, char kind, int room) {
  return dosfs::Join(ForumFolder(base, code), RoomFileName(code, kind, room));
}

std::string MainFileName(std::string_view code) {
  struct TAreaFile {
    std::string_view code;
    std::string_view file;
  };
  static constexpr TAreaFile kAreaFiles[] = {
      {"mail", "mail"},   {"news", "nifnews"}, {"opening", "opening.log"}, {"flash", "flash"},
      {"bill", "bill"},   {"prof", "prof"},    {"sdl", "sdl.log"},         {"clip", "clip"},
      {"clip1", "clip1"}, {"clip2", "clip2"},  {"clip3", "clip3"},
  };
  for (const TAreaFile& a : kAreaFiles)
    if (a.code == code) return std::string(a.file);
  // Reached only for codes the table does not hold, so plain "mail" never gets here; the
  // comparison is case-sensitive.
  if (code.find("mailid") != std::string_view::npos) return std::string(code) + ".log";
  return std::string(code) + ".frm";
}

std::string TopicListPath(std::string_view base) { return dosfs::Join(base, "topic.lst"); }
std::string LinkFilePath(std::string_view logpath) { return dosfs::Join(logpath, "link.dat"); }

bool IsTopicForum(std::string_view base, std::string_view code) {
  dosfs::TFile in = dosfs::TFile::Open(TopicListPath(base), "rt");
  // A list that cannot be opened means no code is a topic forum; the caller gets no separate
  // error.
  if (!in) return false;
  std::string line;
  while (ReadLine(in, line) != 0)
    if (line == code) return true;
  return false;
}

namespace {
// Skips leading blanks and stops at the first character that is no digit: " 123x" gives 123 and
// "x123" gives 0.
unsigned long ParseStamp(std::string_view text) {
  unsigned long value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned long>(text[i] - '0');
    if (value > 0xFFFFFFFFul) break;
  }
  return value;
}
}  // namespace

bool IsNewer(dosfs::DosDateTime file, std::string_view recordedDate, std::string_view recordedTime) {
  const unsigned long date = ParseStamp(recordedDate);
  // The time only breaks a tie of dates, and an equal stamp is not newer. With an empty recorded
  // date, which reads as 0, a file with a nonzero date is newer whatever its time.
  if (file.date != date) return file.date > date;
  return file.time > ParseStamp(recordedTime);
}

std::string StampText(std::uint16_t value) { return std::to_string(value); }

}  // namespace logstore
