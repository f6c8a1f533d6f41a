// Title file names by area code.
#include "browser/title_file_names.h"

#include <cstdio>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"

// Maps an area code to the path of its title file, either a kept name next to the logs or a
// temporary name per window in the work directory. KeptTitlePath chooses the layout and takes the
// number in a room's extension from RoomNumberOf. It returns an empty string for the same areas
// that KeepsTitleFile rejects, so the two lists of areas must change together.
bool KeepsTitleFile(std::string_view area) {
  return area == "PATIO" || area == "MES" || area == "INE" || area == "MAIL";
}

int RoomNumberOf(const TRoomPath& path) {
  int number = 0;
  for (short level : path) {
    if (level != 0) number = level;
  }
  return number;
}

namespace {

std::string TwoDigits(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The mail log's name with its extension (if any) replaced by "ttl".
std::string MailTitlePath(std::string_view body) {
  std::size_t slash = cp932::FindLastChar(body, '/');
  std::size_t backslash = cp932::FindLastChar(body, '\\');
  std::size_t nameStart = 0;
  if (slash != std::string_view::npos) nameStart = slash + 1;
  // The later separator wins, so a path that mixes both kinds still yields the start of the file
  // name.
  if (backslash != std::string_view::npos && backslash + 1 > nameStart) nameStart = backslash + 1;
  std::size_t dot = body.rfind('.');
  // A dot before nameStart belongs to a folder: a.b/mail becomes a.b/mail.ttl, not a.ttl.
  std::string_view stem = (dot != std::string_view::npos && dot >= nameStart) ? body.substr(0, dot) : body;
  return std::string(stem) + ".ttl";
}

}  // namespace

std::string KeptTitlePath(std::string_view area, std::string_view logDir, std::string_view forumCode,
                          const TRoomPath& path, std::string_view mailBodyPath) {
  if (area == "PATIO") return dosfs::Join(dosfs::Join(logDir, "patio"), std::string(forumCode) + ".T01");
  if (area == "MES" || area == "INE") {
    std::string folder = dosfs::Join(logDir, forumCode);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      // A level becomes a folder only when the next one is non-zero; the deepest level goes into
      // the extension, so [2, 3, 4, 0, 0] gives SUB02/SUB03 and .T04.
      if (path[i + 1] != 0) folder = dosfs::Join(folder, TwoDigits("SUB%02d", path[i]));
    }
    return dosfs::Join(folder, std::string(forumCode) + TwoDigits(".T%02d", RoomNumberOf(path)));
  }
  if (area == "MAIL") return MailTitlePath(mailBodyPath);
  return "";
}

std::string TemporaryTitlePath(std::string_view workDir, int instance) {
  return dosfs::Join(workDir, TwoDigits("_BROTTL.%03d", instance));
}
