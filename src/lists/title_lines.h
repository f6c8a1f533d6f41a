// The lines of a room's title list: which lines are titles, their numbers, the message a title
// comments on and its thread root, and the area words each kind of list reserves with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// The title-list kinds of the openers.
inline constexpr int kKindNews = 1;
inline constexpr int kKindRoom = 2;
inline constexpr int kKindTopicBoard = 3;
inline constexpr int kKindBoard = 4;

// What a kind of list writes and reads.
struct TAreaWords {
  std::string_view body;          // area word of body and link reservations ("*MES")
  std::string_view bplus;         // area word of B-Plus downloads ("*BPL")
  std::string_view cancel;        // area line word of a cancellation ("MES")
  std::string_view getTitle;      // kind of the title reader ("rtn" or "bul")
  std::string_view search;        // kind of the text search ("RTN")
  std::string_view senderLayout;  // layout of the sender ID in a title line ("MES" or "BUL")
};
const TAreaWords& AreaWordsOf(int kind);

// The decimal number after the leading blanks, 0 when none: "  105 ABC01234 ..." -> 105. Stops
// taking digits past nine, so no value overflows.
std::uint32_t LeadingNumber(std::string_view line);

// A title (or file) line of a captured listing: longer than 30 bytes, and its first four or else
// its first six characters read as a nonzero number.
bool IsListingEntry(std::string_view line);

// The number of the message a title line comments on, 0 for none. The fields are the number, the
// ID, the date, the time and then the commented number, right after one blank (a blank there: none):
//   "  105 ABC01234 96/01/01 12:00 103 件名" -> 103;  "  103 ABC01234 96/01/01 12:00  件名" -> 0.
std::uint32_t ParseCommentedNumber(std::string_view line);

// The root of the thread of line `a` in a newest-first list: follows the commented numbers down the
// list (to older lines) as far as they are found; `a` itself when it comments on nothing found.
int FindThreadRoot(const std::vector<std::string>& lines, int a);

// The number inside the first "(" up to ")" or the end, 0 without "(": " 3  10 (   5) ..." -> 5.
std::uint32_t ParseParenNumber(std::string_view text);

// A message header line of a conference room's body file (at least 40 bytes; the "/" of
// "00105/00110 ABC01234 ..." at column 5, or of "105/110 ..." at column 3).
bool IsMessageHeader(std::string_view line);

// The commented-on number in the line after a header: the number at column 23 when the line is
// longer than 23 bytes and column 23 is not blank, else 0.
std::uint32_t ParseCommentTarget(std::string_view line);

}  // namespace lists
