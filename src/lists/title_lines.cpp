// Parsers of title-list lines and body header lines.
#include "lists/title_lines.h"

namespace lists {

namespace {

// Reads fields out of title-list lines and body headers by blanks and fixed columns, and supplies
// the area words for each kind of list. The parsers answer 0 when there is no number, so 0 stands
// for "none" throughout. FindThreadRoot combines two of them to follow a thread from a title down
// to older ones. Nothing is changed or remembered between calls.
bool Blank(std::string_view s, std::size_t i) { return s[i] == ' '; }

// Position after the next blank at or after `pos` (the end when there is none).
std::size_t AfterNextBlank(std::string_view s, std::size_t pos) {
  while (pos < s.size() && s[pos] != ' ') ++pos;
  return pos < s.size() ? pos + 1 : pos;
}

// Stops at the first non-digit, the end or max digits. With a max of 9 the result is at most
// 999,999,999, which fits 32 bits.
std::uint32_t Digits(std::string_view s, std::size_t pos, std::size_t max) {
  std::uint32_t value = 0;
  for (std::size_t n = 0; pos < s.size() && n < max && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++n)
    value = value * 10 + static_cast<std::uint32_t>(s[pos] - '0');
  return value;
}

}  // namespace

// The tables are static, so the returned reference stays valid. An unknown kind gets kOther.
const TAreaWords& AreaWordsOf(int kind) {
  static constexpr TAreaWords kNews{"*NWS", "*ETC", "ETC", "bul", "TPC", "MES"};
  static constexpr TAreaWords kRoom{"*MES", "*BPL", "MES", "rtn", "RTN", "MES"};
  static constexpr TAreaWords kTopic{"*TPB", "*BPT", "TPB", "bul", "TPB", "BUL"};
  static constexpr TAreaWords kBoard{"*BUL", "*BPB", "BUL", "bul", "BUL", "BUL"};
  static constexpr TAreaWords kOther{"*ETC", "*ETC", "ETC", "rtn", "RTN", "MES"};
  switch (kind) {
    case kKindNews: return kNews;
    case kKindRoom: return kRoom;
    case kKindTopicBoard: return kTopic;
    case kKindBoard: return kBoard;
    default: return kOther;
  }
}

std::uint32_t LeadingNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return Digits(line, i, 9);
}

bool IsListingEntry(std::string_view line) {
  if (line.size() <= 30) return false;
  const auto number = [&](std::size_t n) {
    // The number must lie within the cut: "    12" gives 0 for four columns and 12 for six.
    std::string_view head = line.substr(0, n);
    std::size_t i = 0;
    while (i < head.size() && head[i] == ' ') ++i;
    return Digits(head, i, n);
  };
  return number(4) != 0 || number(6) != 0;
}

std::uint32_t ParseCommentedNumber(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && Blank(line, pos)) ++pos;
  pos = AfterNextBlank(line, pos);  // the number and the blank after it
  pos = AfterNextBlank(line, pos);  // the ID
  pos = AfterNextBlank(line, pos);  // the date
  // Steps over a second blank before the time, as in "96/01/01  9:00". Otherwise that blank would
  // count as the whole time field and the 9 would be read as the commented number.
  if (pos < line.size() && Blank(line, pos)) ++pos;
  pos = AfterNextBlank(line, pos);  // the time
  if (pos >= line.size() || Blank(line, pos)) return 0;
  return Digits(line, pos, 13);
}

int FindThreadRoot(const std::vector<std::string>& lines, int a) {
  if (a < 0 || a >= static_cast<int>(lines.size())) return a;
  std::uint32_t target = ParseCommentedNumber(lines[static_cast<std::size_t>(a)]);
  int root = a;
  // A single pass downward, so the search ends even if numbers refer to each other. With rows 105
  // (on 103), 104 and 103 (on 101), starting at row 0 gives row 2 when 101 is not listed.
  for (int i = a + 1; target != 0 && i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (LeadingNumber(line) != target) continue;
    root = i;
    target = ParseCommentedNumber(line);
  }
  return root;
}

std::uint32_t ParseParenNumber(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return 0;
  std::string_view inside = text.substr(open + 1);
  return LeadingNumber(inside.substr(0, inside.find(')')));
}

bool IsMessageHeader(std::string_view s) {
  // The length check comes first because the tests below index up to column 20. They look at the
  // slash, the blanks and the ends of the ID, not at whether the numbers are digits.
  if (s.size() < 40) return false;
  const bool fiveDigits = s[5] == '/' && Blank(s, 11) && !Blank(s, 12) && !Blank(s, 19) && Blank(s, 20);
  const bool threeDigits =
      s[3] == '/' && !Blank(s, 6) && Blank(s, 7) && Blank(s, 9) && !Blank(s, 10) && !Blank(s, 17) && Blank(s, 18);
  return fiveDigits || threeDigits;
}

std::uint32_t ParseCommentTarget(std::string_view line) {
  if (line.size() <= 23 || Blank(line, 23)) return 0;
  return Digits(line, 23, 9);
}

}  // namespace lists
