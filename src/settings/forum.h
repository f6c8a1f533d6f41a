// One forum, Home Party or Patio area of the forum table, with its per-forum patrol settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Rooms (and libraries) of one forum: 1-21, room 21 being the board. Element k is room k+1.
inline constexpr std::size_t kRoomCount = 21;
using TRoomSet = std::array<std::int16_t, kRoomCount>;

// Longest texts the records hold, in bytes (the old fixed widths less their terminating zero).
inline constexpr std::size_t kForumCodeMax = 9;    // char[10]
inline constexpr std::size_t kForumTitleMax = 59;  // char[60]
inline constexpr std::size_t kStampTextMax = 7;    // char[8]: a DOS date or time as decimal text

struct TForum {
  std::string code;     // used with *GO and in file and folder names; "" = free slot
  std::string title;    // as the rebuild forms it; a forum's: its name padded to 46 bytes, then its code
  std::string frmDate;  // DOS date of <code>.frm, decimal text
  std::string frmTime;  // DOS time of <code>.frm, decimal text
  std::string libDate;  // the same for <code>.lib
  std::string libTime;
  std::int16_t listPosition = -1;    // row in the main list box, -1 = not shown
  std::uint32_t titleFetchDay = 0;   // day number of the last title fetch
  std::int16_t schedule = 256;       // bit 8: every N days (N = low byte); else weekday mask, bit 0 Sunday
  std::int16_t dailyLimit = 10;      // patrols a day, 0-20
  std::int16_t libInterval = 7;      // library list every N days
  std::int16_t patrolsToday = 0;    // patrols counted today, against dailyLimit
  std::int16_t forumGroup = 0;       // 1-30 = entry of the forum group list, 0 = none
  std::uint32_t libFetchDay = 0;     // day number of the last library-title fetch
  TRoomSet titleRooms{};             // rooms whose titles are patrolled
  TRoomSet bodyRooms{};              // rooms whose bodies are read in bulk
  TRoomSet libRooms{};               // libraries whose lists are fetched
  std::int16_t bulkRead = 0;         // a patio's bodies are read in bulk
  std::int16_t libraryOn = 1;        // 0 = library fetching off for this forum

  // Back to the state of a freshly built record.
  void Reset() { *this = TForum{}; }
};

// Room set <-> 32-bit mask: bit k stands for room k+1.
std::uint32_t RoomMask(const TRoomSet& rooms);
// Sets element k to 1 for every set bit k (0..20); other elements are left as they are.
void AddRoomMask(TRoomSet& rooms, std::uint32_t mask);
