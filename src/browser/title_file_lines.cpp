// Header recognisers by area code and the number parsers of the title file.
#include "browser/title_file_lines.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

// One column test of a header form.
struct TColumn {
  enum Kind { Is, IsNot, Blank, NotBlank } kind;
  std::size_t at;
  char byte = ' ';
};

using TForm = std::initializer_list<TColumn>;

constexpr TColumn Is(std::size_t at, char c) { return {TColumn::Is, at, c}; }
constexpr TColumn IsNot(std::size_t at, char c) { return {TColumn::IsNot, at, c}; }
constexpr TColumn B(std::size_t at) { return {TColumn::Blank, at}; }
constexpr TColumn N(std::size_t at) { return {TColumn::NotBlank, at}; }

// Callers have checked the minimum length, which exceeds every tested column.
bool Matches(std::string_view line, TForm form) {
  for (const TColumn& c : form) {
    // A column past the end fails the form. Some forms need this beyond IsHeaderLine's length
    // test: a 33-byte "TPB" line passes the minimum of 32 but has no byte 34 or 35.
    if (c.at >= line.size()) return false;
    char b = line[c.at];
    switch (c.kind) {
      case TColumn::Is: if (b != c.byte) return false; break;
      case TColumn::IsNot: if (b == c.byte) return false; break;
      case TColumn::Blank: if (b != ' ') return false; break;
      case TColumn::NotBlank: if (b == ' ') return false; break;
    }
  }
  return true;
}

// A mail header is known by a fixed start, by its columns, or as a date line such as "Date:
// 12-Jan-95 10:20", with '-' at 9 and 13 and ':' at 19. IsHeaderLine has already asked for 26
// bytes.
bool IsMailHeader(std::string_view line) {
  for (std::string_view p : {"---/ ", " 0  【メール送信】", " 0  【B-Mail送信】", " 0  【B-Mail受信】"}) {
    if (line.starts_with(p)) return true;
  }
  if (Matches(line, {N(1), B(2), N(4), B(21), B(39), Is(42, '/'), Is(45, '/'), B(48), Is(51, ':')})) return true;
  return line.starts_with("Date") && Matches(line, {Is(4, ':'), Is(9, '-'), Is(13, '-'), Is(19, ':')});
}

}  // namespace

THeaderRule HeaderRuleOf(std::string_view area) {
  if (area == "MES" || area == "INE") return THeaderRule::Room;
  if (area == "MAIL") return THeaderRule::Mail;
  if (area == "BILL") return THeaderRule::Bill;
  if (area == "CLIP") return THeaderRule::Clip;
  if (area == "PARTY") return THeaderRule::Party;
  if (area == "BUL") return THeaderRule::Board;
  if (area == "TPB") return THeaderRule::TopicBoard;
  if (area == "PATIO") return THeaderRule::Patio;
  if (area == "NEWS") return THeaderRule::News;
  if (area == "NWS") return THeaderRule::Nws;
  if (area == "TPC") return THeaderRule::Topic;
  return THeaderRule::None;
}

bool IsHeaderLine(THeaderRule rule, std::string_view line) {
  const std::size_t n = line.size();
  switch (rule) {
    // The length test has to come first, as line[5] is read directly. "00123/00456 ABC01234 " fits
    // the first form, and "123/456   ABC01234 " the second, with the ID at bytes 10-17 instead of
    // 12-19.
    case THeaderRule::Room:
      // Both forms need a '/' at 5 or 3: one test rejects nearly every body line.
      if (n < 40 || (line[5] != '/' && line[3] != '/')) return false;
      return (Matches(line, {Is(5, '/'), N(9), B(11), N(12), N(19), B(20)}) ||
                         Matches(line, {Is(3, '/'), N(6), B(7), B(9), N(10), N(17), B(18)}));
    case THeaderRule::Mail: return n >= 26 && IsMailHeader(line);
    case THeaderRule::Bill:
      // The whole line must equal one of the two texts, so a trailing blank already makes it no
      // header.
      return n >= 34 && (line == "　あなたの御利用状況は次のとおりです" || line == "  あなたのご利用状況は次のとおりです");
    case THeaderRule::Clip:
      return n >= 22 && Matches(line, {N(2), Is(8, '/'), Is(14, ':'), B(11), B(17), B(3), B(4), B(5), N(18)});
    case THeaderRule::Party:
      return n >= 25 && Matches(line, {N(2), B(3), B(4), Is(5, '['), Is(8, '/'), Is(11, '/'), Is(17, ':'), B(14),
                                       Is(20, ']'), B(22), N(23)});
    case THeaderRule::Board:
      return n >= 32 &&
             Matches(line, {N(2), B(3), B(4), B(5), N(6), N(13), B(14), Is(18, '/'), N(30), N(20), B(21)});
    case THeaderRule::TopicBoard:
      return n >= 32 &&
             Matches(line, {N(2), B(3), B(4), B(5), N(6), N(13), B(14), Is(18, '/'), Is(24, ':'), N(35), B(34)});
    // Neither form asks for a '/', so HeaderKeyOf has no key byte for this rule. The highest
    // column tested is 39, which the minimum of 40 covers.
    case THeaderRule::Patio:
      return n >= 40 && (Matches(line, {N(10), B(11), N(12), N(19), B(20), B(21), N(22), B(38), N(39)}) ||
                         Matches(line, {N(6), B(7), B(8), B(9), N(10), N(17), B(18), B(19), N(20), B(37), N(38)}));
    case THeaderRule::News:
      return n >= 32 && Matches(line, {N(3), B(4), B(5), N(6), Is(8, '/'), IsNot(10, '/'), B(14), N(18)});
    // Accepts the "TPC" columns, with '/' at 8 and 11, or the "CLIP" ones, with ':' at 14, as at
    // the start of "  1   12/05 10:30 Title"; both have the '/' at byte 8 that the key relies on.
    case THeaderRule::Nws:
      return n >= 32 && (Matches(line, {N(2), B(3), B(4), B(5), Is(8, '/'), Is(11, '/'), B(17), N(18)}) ||
                         Matches(line, {N(2), Is(8, '/'), Is(14, ':'), B(11), B(17), B(3), B(4), B(5), N(18)}));
    case THeaderRule::Topic:
      return n >= 32 && Matches(line, {N(2), B(3), B(4), B(5), Is(8, '/'), Is(11, '/'), B(17), N(18)});
    case THeaderRule::None: return false;
  }
  return false;
}

// Must agree with IsHeaderLine: Scan passes over lines without the key, so a form added there
// without this byte would lose its messages. `within` is the byte's highest position plus one.
THeaderKey HeaderKeyOf(THeaderRule rule) {
  switch (rule) {
    case THeaderRule::Room: return {'/', 6};  // byte 5, or 3 in the second form
    case THeaderRule::Clip:
    case THeaderRule::Party:
    case THeaderRule::News:
    case THeaderRule::Nws:
    case THeaderRule::Topic: return {'/', 9};  // byte 8
    case THeaderRule::Board:
    case THeaderRule::TopicBoard: return {'/', 19};  // byte 18
    case THeaderRule::Mail:
    case THeaderRule::Bill:
    case THeaderRule::Patio:
    case THeaderRule::None: break;
  }
  return {};
}

bool IsListHeaderLine(std::string_view area, std::string_view line) {
  return IsHeaderLine(HeaderRuleOf(area), line);
}

long LeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Digits after the ninth are passed over but not added: "1234567890" gives 123456789. The
    // largest result, 999999999, fits an int, so the callers' casts do not change it.
    if (digits++ < 9) value = value * 10 + (text[i] - '0');
  }
  return value;
}

int MessageNumberOf(std::string_view line) {
  for (std::string_view mark : {"★", "　", "・"}) {
    if (line.starts_with(mark)) {
      line.remove_prefix(mark.size());
      break;
    }
  }
  std::size_t slash = line.find('/');
  if (slash == std::string_view::npos) return 0;
  // "  12/34" gives 12, while a header that starts with a letter gives 0, which the builder takes
  // as a mail without a number.
  return static_cast<int>(LeadingDecimal(line.substr(0, slash)));
}

int CommentTargetOf(std::string_view line) {
  if (line.size() < 24 || line[23] == ' ') return 0;
  constexpr std::string_view kComment = "へのコメント";
  // Lines of 24 or 25 bytes end before either mark position.
  if (line.size() >= 26 && line.substr(26, kComment.size()) == kComment) {
    return static_cast<int>(LeadingDecimal(line.substr(23, 3)));
  }
  // Needs its own length test: substr throws when it starts past the end, as byte 28 would in a
  // 27-byte line.
  if (line.size() >= 28 && line.substr(28, kComment.size()) == kComment) {
    return static_cast<int>(LeadingDecimal(line.substr(23, 5)));
  }
  return static_cast<int>(LeadingDecimal(line.substr(23)));
}

int BatchNumberOf(std::string_view line) {
  std::size_t slash = line.find('/');
  if (slash == std::string_view::npos) return 0;
  std::string_view rest = line.substr(slash + 1);
  // Without a blank, find gives npos and substr takes the rest, so "00123/00456" also gives 456.
  return static_cast<int>(LeadingDecimal(rest.substr(0, rest.find(' '))));
}
