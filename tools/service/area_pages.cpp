// Formatting of the stand-in's area pages.
#include "service/area_pages.h"

#include <cstdio>

#include "service/service_pages.h"

namespace service::page {
namespace {

// Turns records, numbers and names into the text lines of the area pages. The header methods join
// fixed columns out of small helpers: Format for numbers, three slicers for the date, Visible for
// text that may be blank, Fit and PadTo for widths. The methods that return a whole message hand
// its header to WithBody, which adds the body and a closing empty line. No state is kept between
// calls, and no line end is added here.
std::string Format(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// The three slicers cut by byte position: "96/05/07 12:34" gives "96/05/07", "05/07" from byte 3
// and "12:34" from byte 9. A date too short for its slice gives a placeholder of the same width,
// so later columns do not move.
std::string YearDate(const std::string& date) { return date.size() >= 8 ? date.substr(0, 8) : "00/01/01"; }
std::string MonthDay(const std::string& date) { return date.size() >= 8 ? date.substr(3, 5) : "01/01"; }
std::string Clock(const std::string& date) { return date.size() >= 14 ? date.substr(9, 5) : "00:00"; }

// A field that must start with a non-blank byte.
std::string Visible(std::string_view text, std::string_view fallback = "-") {
  // Leading blanks go and trailing ones stay; empty or all-blank text gives the fallback.
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string(fallback) : std::string(text.substr(start));
}

std::vector<std::string> WithBody(std::vector<std::string> lines, const TRecord& m) {
  lines.insert(lines.end(), m.body.begin(), m.body.end());
  lines.emplace_back();
  return lines;
}

}  // namespace

std::string PadTo(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// With a number of up to four digits the subject starts at byte 21, so a subject under 11 bytes is
// padded to reach 32.
std::string NewsHeader(const TRecord& news) {
  return PadTo(Format("%4d", news.number) + "  " + YearDate(news.date) + " " + Clock(news.date) + " " +
                   Visible(news.subject, "お知らせ"),
               32);
}

std::string ClipHeader(const TRecord& clip) {
  return PadTo(Format("%3d", clip.number) + "   " + MonthDay(clip.date) + " " + Clock(clip.date) + " " +
                   Visible(clip.subject, "ニュース"),
               22);
}

std::string PartyHeader(const TRecord& m) {
  return Format("%3d", m.number) + "  [" + YearDate(m.date) + " " + Clock(m.date) + "]  " + Fit(m.from, 8) + " " +
         Visible(m.subject, "（無題）");
}

std::string PatioHeader(const TRecord& m, int newest) {
  // A blank handle becomes "-" before it is fitted to its column, so the column is not left empty.
  return Format("%05d", m.number) + "/" + Format("%05d", newest) + " " + Fit(m.from, 8) + "  " +
         Fit(Visible(m.handle), 16) + " " + Visible(m.subject, "（無題）");
}

std::string TopicBoardHeader(const TRecord& m) {
  return Format("%3d", m.number) + "   " + Fit(m.from, 8) + "  " + MonthDay(m.date) + " " + Clock(m.date) + " " +
         Fit(Visible(m.handle), 6) + " " + Visible(m.subject, "（無題）");
}

std::string TopicNewsHeader(const TRecord& m) {
  return PadTo(Format("%3d", m.number) + "   " + MonthDay(m.date) + " " + Clock(m.date) + " " +
                   Visible(m.subject, "ニュース"),
               32);
}

std::vector<std::string> TopicBoardLines(const TRecord& m) { return WithBody({TopicBoardHeader(m)}, m); }
std::vector<std::string> TopicNewsLines(const TRecord& m) { return WithBody({TopicNewsHeader(m)}, m); }

std::vector<std::string> PartyLines(const TRecord& m) { return WithBody({PartyHeader(m)}, m); }
std::vector<std::string> PatioLines(const TRecord& m, int newest) {
  // The comment line goes between header and body, unlike in the other message shapes here.
  return WithBody({PatioHeader(m, newest), CommentLine(m)}, m);
}
std::vector<std::string> NewsLines(const TRecord& news) { return WithBody({NewsHeader(news)}, news); }
std::vector<std::string> ClipLines(const TRecord& clip) { return WithBody({ClipHeader(clip)}, clip); }

// 31 bytes and one blank put the second entry at byte 32. A row with one entry is returned without
// padding.
std::string MenuRow(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  return Fit(first, 31) + " " + std::string(second);
}

std::string BoardEntry(int number, std::string_view name) { return Format("%2d", number) + "." + std::string(name); }
std::string TopicEntry(int number, std::string_view name) { return Format("%02d", number) + "." + std::string(name); }

std::string BoardLine(int board, int sub, std::string_view name) {
  return "掲示板 " + Format("%02d", board) + (sub > 0 ? "-" + Format("%02d", sub) : std::string()) + " " +
         std::string(name);
}

// A code of 10 bytes or more is not cut, and the name then follows it without a blank.
std::string ForumListLine(std::string_view code, std::string_view name) {
  return PadTo(code, 10) + std::string(name);
}

std::string SentBookLine(int index, const TRecord& sent) {
  return Format("%2d", index) + "  " + YearDate(sent.date) + " " + Clock(sent.date) + "  " + PadTo(sent.to, 8) + "  " +
         sent.subject;
}

std::vector<std::string> FinderLines(int index, std::string_view code, int library, const TRecord& file) {
  // The last dot splits the name: "TOOL.LZH" gives "TOOL" and ".LZH", "A.B.C" gives "A.B" and
  // ".C". Without a dot the whole name is the stem and the extension column is blank.
  const std::size_t dot = file.name.rfind('.');
  const std::string stem = dot == std::string::npos ? file.name : file.name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file.name.substr(dot);
  return {Format("%4d", index) + ". " + Fit(stem, 8) + Fit(extension, 4) + "  " + file.subject,
          Fit("    フォーラム", 16) + std::string(code), Fit("    ライブラリ", 16) + std::to_string(library)};
}

}  // namespace service::page
