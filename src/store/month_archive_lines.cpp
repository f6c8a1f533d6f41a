// The monthly archive's line rules: message header lines by log kind, the message's month, the
// month folder and the twelve month entries of the menu.
#include "store/month_archive.h"

#include <cstdio>

#include "settings/initial.h"

namespace archive {

namespace {

// An index past the end fails Blank as well as Mark and Is, so the shape tests below may probe any
// column of a short line; Blank is therefore not the negation of Mark.
bool Blank(std::string_view s, std::size_t i) { return i < s.size() && s[i] == ' '; }
bool Mark(std::string_view s, std::size_t i) { return i < s.size() && s[i] != ' '; }
bool Is(std::string_view s, std::size_t i, char c) { return i < s.size() && s[i] == c; }

// Two layouts count: '/' at 5 with an eight-column field at 12-19, or '/' at 3 with that field at
// 10-17 between blanks at 9 and 18. Just the ends of the field are probed, not its content.
bool IsMesHeader(std::string_view l) {
  if (l.size() < 40) return false;
  return (Is(l, 5, '/') && Mark(l, 9) && Blank(l, 11) && Mark(l, 12) && Mark(l, 19) && Blank(l, 20)) ||
         (Is(l, 3, '/') && Mark(l, 6) && Blank(l, 7) && Blank(l, 9) && Mark(l, 10) && Mark(l, 17) && Blank(l, 18));
}

// Example: "001  [96/03/05 12:34]" has '[' at 5, '/' at 8 and 11, ':' at 17 and ']' at 20; a blank
// at 22 and text at 23 must follow.
bool IsPartyHeader(std::string_view l) {
  return l.size() >= 25 && Mark(l, 2) && Blank(l, 3) && Blank(l, 4) && Is(l, 5, '[') && Is(l, 8, '/') &&
         Is(l, 11, '/') && Blank(l, 14) && Is(l, 17, ':') && Is(l, 20, ']') && Blank(l, 22) && Mark(l, 23);
}

bool IsPatioHeader(std::string_view l) {
  if (l.size() < 40) return false;
  return (Mark(l, 10) && Blank(l, 11) && Mark(l, 12) && Mark(l, 19) && Blank(l, 20) && Blank(l, 21) &&
          Mark(l, 22) && Blank(l, 38) && Mark(l, 39)) ||
         (Mark(l, 6) && Blank(l, 7) && Blank(l, 8) && Blank(l, 9) && Mark(l, 10) && Mark(l, 17) &&
          Blank(l, 18) && Blank(l, 19) && Mark(l, 20) && Blank(l, 37) && Mark(l, 38));
}

bool IsMailHeader(std::string_view l) {
  if (l.size() < 26) return false;
  if (l.starts_with("---/ ")) return true;
  for (std::string_view head : {" 0  【メール送信】", " 0  【B-Mail送信】", " 0  【B-Mail受信】"})
    if (l.starts_with(head)) return true;
  // This shape carries the date MessageMonth reads: with '/' at 42 the year lies in 40-41 and the
  // month in 43-44.
  if (Mark(l, 1) && Blank(l, 2) && Mark(l, 4) && Blank(l, 21) && Blank(l, 39) && Is(l, 42, '/') &&
      Is(l, 45, '/') && Blank(l, 48) && Is(l, 51, ':'))
    return true;
  return l.starts_with("Date") && Is(l, 4, ':') && Is(l, 9, '-') && Is(l, 13, '-') && Is(l, 19, ':');
}

// `value` is left as it was unless both bytes are digits; the length is tested before either byte
// is read.
bool TwoDigits(std::string_view s, std::size_t at, int& value) {
  if (at + 2 > s.size() || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  value = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

}  // namespace

TLogKind KindOfFolder(std::string_view folderName) {
  if (folderName == "hp") return TLogKind::Party;
  if (folderName == "patio") return TLogKind::Patio;
  if (folderName == "mail") return TLogKind::Mail;
  return TLogKind::Mes;
}

bool IsLogHeaderLine(std::string_view line, TLogKind kind) {
  switch (kind) {
    case TLogKind::Mes: return IsMesHeader(line);
    case TLogKind::Party: return IsPartyHeader(line);
    case TLogKind::Patio: return IsPatioHeader(line);
    case TLogKind::Mail: return IsMailHeader(line);
  }
  return false;
}

// The day is not checked. Example (Party): in "001  [96/03/05 12:34]" the '/' at 8 puts "96" at
// 6-7 and "03" at 9-10, giving 1996-03.
std::optional<TYearMonth> MessageMonth(std::string_view header, std::string_view next, TLogKind kind) {
  const bool own = kind == TLogKind::Party || kind == TLogKind::Mail;
  const std::string_view line = own ? header : next;
  if (line.size() <= 16) return std::nullopt;
  const std::size_t slash = kind == TLogKind::Party ? 8 : kind == TLogKind::Mail ? 42 : 9;
  int year = 0;
  int month = 0;
  if (slash < 2 || !Is(line, slash, '/') || !TwoDigits(line, slash - 2, year) || !TwoDigits(line, slash + 1, month))
    return std::nullopt;
  if (month < 1 || month > 12) return std::nullopt;
  // The century turns at 70: 69 gives 2069, 70 gives 1970.
  return TYearMonth{year < 70 ? 2000 + year : 1900 + year, month};
}

std::string MonthFolder(std::string_view common, TYearMonth month) {
  char name[40];
  std::snprintf(name, sizeof name, "%d_%02d", month.year, month.month);
  return dosfs::Join(common, name);
}

// `today.month` must be 1-12, since it indexes kDigits. Stepping back from 2024-02 gives 2024-02,
// 2024-01, then month 0, which becomes 2023-12.
void SetMonthEntries(TInitial& settings, TYearMonth today) {
  static constexpr char kDigits[] = "123456789ABC";
  TYearMonth m = today;
  for (std::size_t i = 0; i < kMonthCount; ++i) {
    char label[24];
    std::snprintf(label, sizeof label, "&%c:%d月", kDigits[m.month - 1], m.month);
    settings.oldlogname[i] = label;
    settings.oldlogpath[i] = MonthFolder(settings.oldlogcommon, m);
    if (--m.month == 0) {
      m.month = 12;
      --m.year;
    }
  }
}

}  // namespace archive
