// Small text routines on list and settings lines: key=value, numbers, sender IDs, substring tests.
// They keep no state between calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "key=value": the text before the first '=' (the whole line without one), and the text after it
// (empty without one). Neither trims blanks.
std::string_view GetIniKey(std::string_view line);
std::string_view GetIniValue(std::string_view line);

// The decimal number at the start of a list line (after leading blanks), 0 when there is none.
std::uint16_t ReadLeadingNumber(std::string_view line);
// The sender's member ID of a title-list line; area is "MES" or "BUL".
std::string ExtractSenderId(std::string_view line, std::string_view area);
// True when pattern occurs in text (byte for byte, at any byte offset); false when either is empty.
bool ContainsText(std::string_view pattern, std::string_view text);
// True when text begins with prefix.
bool BeginsWithText(std::string_view prefix, std::string_view text);
// True when the title matches a keyword line of the title agent.
bool MatchKeyword(std::string_view keywordLine, std::string_view title);
// The archive file name that a line of a library supplement text names ("" when none).
std::string ExtractFileName(std::string_view line);

// One line of a text with its own line end (LF or CR LF; "" for a last line without one).
struct TTextLine {
  std::string_view text;   // without the line end
  std::string_view whole;  // with it
};
// The lines of `bytes` with their ends; an empty tail after the last line end is no line.
std::vector<TTextLine> SplitLinesWithEnds(std::string_view bytes);
