// Where each kind of log keeps its title file, and which kinds keep one at all.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Five levels of a room inside a forum's topic tree; [a, 0, 0, 0, 0] is room a of the forum.
using TRoomPath = std::array<short, 5>;

// True for the kinds whose title file is kept from one opening to the next ("PATIO", "MES", "INE",
// "MAIL"); every other kind uses a temporary title file rebuilt at each opening.
bool KeepsTitleFile(std::string_view area);

// The room number a room path names: its last non-zero level (so a topic room's title and body
// files pair), 0 for an all-zero path.
int RoomNumberOf(const TRoomPath& path);

// The title file of a kept kind:
//   "PATIO": <logDir>/patio/<code>.T01
//   "MES", "INE": <logDir>/<code>[/SUBaa...]/<code>.Tnn, one SUB%02d folder for every level followed
//                 by a non-zero level, nn the last non-zero level ([2, 3, 0, 0, 0] -> <code>/SUB02/<code>.T03)
//   "MAIL": the mail log's own name with ".ttl" for its extension, next to it (mail -> mail.ttl,
//           mailid03.log -> mailid03.ttl)
// "" for the other kinds (see TemporaryTitlePath).
std::string KeptTitlePath(std::string_view area, std::string_view logDir, std::string_view forumCode,
                          const TRoomPath& path, std::string_view mailBodyPath);

// The temporary title file of one list window: _BROTTL.<instance as %03d> in the work directory
// (workpath, or the current directory when workpath is empty). Each window has its own.
std::string TemporaryTitlePath(std::string_view workDir, int instance);
