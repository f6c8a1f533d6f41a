// Names and paths of the log store: the one naming rule for forum files, room files and folders,
// the checks on codes and numbers that come from the store, and the "newer" rule of file stamps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace logstore {

// The header lines of the service's list pages, compared whole with captured pages (the room
// reader, the topic navigator through the text table, the service stand-in that serves them). The
// room list and the library list head a forum's menu files; the lines after them are the entries.
inline constexpr std::string_view kRoomListHeader = "番号　発言 (未読) 　最新　　会議室名";
inline constexpr std::string_view kLibraryListHeader = "番号　総数　登録済　最新　　ライブラリ名";
// The heads of a topic area's news list (by date, and the flash form by time), topic board and board
// pages: a page that carries one is a leaf of the topic tree.
inline constexpr std::string_view kNewsListHeader = "番号　日付　　　　　ニュース見出し";
inline constexpr std::string_view kFlashListHeader = "番号　時刻　　　　　ニュース見出し";
inline constexpr std::string_view kTopicBoardHeader = "番号　ＩＤ　　　　　日時　　　　　題名";
inline constexpr std::string_view kBoardListHeader = "番号　ＩＤ　　　　　日付　　題名";

inline constexpr int kBoardRoom = 21;  // room 21 is a forum's board

// A forum code as a file or folder name: 1-8 ASCII letters, digits or '_'.
bool IsValidForumCode(std::string_view code);
// Room (and library) numbers that may index a room table: 1-21.
bool IsValidRoom(int room);
// Mail group numbers: 1-30, and 99 for senders outside every group.
bool IsValidMailGroup(int group);

// "<code>.<kind><NN>": kind 'M' body, 'R' title list, 'T' title file, 'L' library list.
std::string RoomFileName(std::string_view code, char kind, int room);
// <base>/<code>.frm and <base>/<code>.lib
std::string MenuPath(std::string_view base, std::string_view code);
std::string LibMenuPath(std::string_view base, std::string_view code);
// <base>/<code>: a forum's folder.
std::string ForumFolder(std::string_view base, std::string_view code);
// <base>/<code>/SUB<a>/SUB<b>/...: folders of a special-board forum's sub-forums.
std::string SubFolder(std::string_view base, std::string_view code, const std::vector<int>& folders);
// <base>/<code>/<code>.<kind><NN>
std::string RoomFilePath(std::string_view base, std::string_view code, char kind, int room);
// The file under logpath whose stamp tells whether a forum or area has new logs: the fixed areas'
// logs (sdl -> sdl.log, news -> nifnews, mail -> mail, ...), mailidNN -> mailidNN.log, and
// <code>.frm for every other code.
std::string MainFileName(std::string_view code);
// <base>/topic.lst
std::string TopicListPath(std::string_view base);
// The link file is always under logpath, whatever month is being viewed.
std::string LinkFilePath(std::string_view logpath);

// True when `code` equals a whole line of <base>/topic.lst (a special-board forum).
bool IsTopicForum(std::string_view base, std::string_view code);

// A file stamp is newer than a recorded one when its date is greater, or the dates are equal and its
// time is greater. Recorded values are decimal text; empty or bad text reads as 0.
bool IsNewer(dosfs::DosDateTime file, std::string_view recordedDate, std::string_view recordedTime);
// Stamp values as the settings record them ("%u").
std::string StampText(std::uint16_t value);

}  // namespace logstore
