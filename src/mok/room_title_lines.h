// The store lines the title agent reads: a room's title list line, a room row of the forum's menu
// file, and the message numbers of a room's title file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace titleagent {

// One title of a room's captured title list.
struct TRoomTitle {
  std::uint32_t number = 0;
  std::string_view title;  // the title text (from column 36, or 38 for six-digit numbers)
};
// A title line is at least 36 bytes long and has "/" at column 16 (a four-digit number in columns
// 0-3, the title from column 36) or at column 18 (six digits in columns 0-5, the title from 38); the
// number may be padded with leading blanks. Other lines give nullopt.
//   "0116 ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  新しいソフト" -> {116, "新しいソフト"}
std::optional<TRoomTitle> ParseRoomTitleLine(std::string_view line);

// The message count (columns 2-9) and the unread count (columns 12-15) of a room row; 0 where a
// field holds no number.
//   " 3     120 (   5) 96/01/16 質問" -> {120, 5}
struct TRoomCounts {
  std::int64_t messages = 0;
  std::int64_t unread = 0;
};
TRoomCounts ParseRoomCounts(std::string_view row);

// A title is new when its number lies above the last read one (messages - unread); a count of
// unread above the count of messages makes every title new.
bool IsAboveReadMessages(std::uint32_t number, const TRoomCounts& counts);

// The message numbers of a title file's records: each record's first line (its body header) holds
// the number before a "/" at column 5, or at column 3.
//   "00115/00115 ABC01234 ...\n0\n*0\n" -> {115}
std::unordered_set<std::uint32_t> TitleFileNumbers(std::string_view bytes);

}  // namespace titleagent
