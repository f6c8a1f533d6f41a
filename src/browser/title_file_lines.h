// The line rules of the title file: which body lines start a message, per area code, and the three
// small parsers of message number, commented-on number and batch number.
#pragma once

#include <cstddef>
#include <string_view>

// True when `line` is a message header line in a log of the given area code (exact codes: "MES",
// "INE", "MAIL", "BILL", "CLIP", "PARTY", "BUL", "TPB", "PATIO", "NEWS", "NWS", "TPC"; any other
// code never has one). Column rules count bytes from 0; a line shorter than the area's minimum
// length is never a header.
//   "00123/00456 ABC01234 ..." is a "MES" header: [5]='/', [9]='5', [11]=' ', [12]='A', [20]=' '.
bool IsListHeaderLine(std::string_view area, std::string_view line);

// The same test with the area code looked up once, for scans over many lines.
enum class THeaderRule { None, Room, Mail, Bill, Clip, Party, Board, TopicBoard, Patio, News, Nws, Topic };
THeaderRule HeaderRuleOf(std::string_view area);
bool IsHeaderLine(THeaderRule rule, std::string_view line);

// A byte that every header line of a rule carries within its first `within` bytes ('/' at byte 5
// or 3 of a room header), so that a scan may pass over lines without it; within = 0 when the rule
// has no such byte (mail, billing, patio).
struct THeaderKey {
  char byte = 0;
  std::size_t within = 0;
};
THeaderKey HeaderKeyOf(THeaderRule rule);

// The number before the first '/', after one optional list mark ("★", "　" or "・") and blanks:
//   "★00123/00456 ..." -> 123; a line without '/' -> 0.
int MessageNumberOf(std::string_view line);

// The number of the message that the line after a header comments on: 0 when the line is shorter
// than 23 bytes or byte 23 is blank; "123へのコメント" at 23 -> 123 (three digits), "12345へのコメント"
// at 23 -> 12345 (five digits), else the decimal value from byte 23 on (0 without a digit).
int CommentTargetOf(std::string_view line);

// The number after the first '/' up to the next blank: "00123/00456 ..." -> 456; 0 without '/'.
int BatchNumberOf(std::string_view line);

// The decimal value at the start of text after blanks (as atoi, digits only, no sign), 0 when none.
// Stops accumulating past nine digits so that no value overflows.
long LeadingDecimal(std::string_view text);
