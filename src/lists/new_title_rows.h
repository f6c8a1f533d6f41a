// The rows of the new-title list, built from the new-title log: per forum its title (a separator
// before every forum but the first), per room its label, then the room's titles newest first, each
// behind a two-byte mark: "↓" for a title that answers the line below it (or shares its parent with
// it), "●" for a message with answers above it, "　" otherwise; an empty row between the rooms of a
// forum. Each row keeps what it stands for, so the reservations never read it back from its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TInitial;

namespace newtitles {

inline constexpr std::string_view kSeparator = "-----------------------------------------------------";
inline constexpr std::string_view kNoAnswerMark = "　";
inline constexpr std::string_view kAnswerMark = "↓";
inline constexpr std::string_view kAnsweredMark = "●";
inline constexpr std::size_t kMarkSize = 2;

enum class TRowKind { Separator, Forum, Room, Title, Empty };

struct TNewTitleRow {
  std::string text;
  TRowKind kind = TRowKind::Empty;
  int forum = -1;  // forum slot of forum, room and title rows
  int room = 0;    // room 1-21 of room and title rows
};

// The number of the message that a title line comments on, 0 for none: past the number, the ID, the
// date and the time (one blank after each, one more blank allowed before the time), the decimal
// number that starts there (at most 13 characters up to the next blank).
//   "0117 ABC01234 96/01/16 12:00 116 ﾊﾝﾄﾞﾙ ..." -> 116; "... 12:00  ﾊﾝﾄﾞﾙ" -> 0
std::uint32_t ParseCommentedNumber(std::string_view line);
// The message number a title line begins with (after blanks), 0 when none.
std::uint32_t LeadingNumber(std::string_view line);
// A title row's line without its mark.
std::string_view TitleOf(const TNewTitleRow& row);

// The rows for the log's text. Forums are looked up in the settings' forum table; the titles of a
// forum that is not in it, and titles before a room line, are not listed. Room labels come from the
// forum's room list in `logDirectory`; a room without one is labelled "（旧会議室　n）" ("掲示板" for
// room 21).
std::vector<TNewTitleRow> BuildNewTitleRows(std::string_view log, const TInitial& settings,
                                            std::string_view logDirectory);

}  // namespace newtitles
