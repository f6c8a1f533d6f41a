// Formatting of the stand-in's page lines.
#include "service/service_pages.h"

#include <cstdio>

#include "platform/text/cp932.h"

namespace service::page {
namespace {

// Builds page lines as byte strings with fixed columns, so that numbers, IDs, dates and names land
// where a reader of the page looks for them. Small helpers format numbers, cut or pad text and
// slice date stamps; the line builders combine them, and the page builders put a record's body
// under those lines. No state is kept between calls. The base64 pair at the end turns file bytes
// into lines and back through one shared alphabet.
std::string Format(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// Only lengthens: text already at or over the width comes back uncut, where Fit would cut it.
std::string Pad(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Parts of a "YY/MM/DD HH:MM" stamp; a short stamp gives placeholders of the same width.
std::string YearDate(const std::string& date) { return date.size() >= 8 ? date.substr(0, 8) : "00/01/01"; }
// "96/05/07 12:34" gives "05/07" here and "12:34" in Clock, which needs 14 bytes before it slices.
std::string MonthDay(const std::string& date) { return date.size() >= 8 ? date.substr(3, 5) : "01/01"; }
std::string Clock(const std::string& date) { return date.size() >= 14 ? date.substr(9, 5) : "00:00"; }

// A field that must start with a non-blank byte.
std::string_view Visible(std::string_view text) {
  // Leading blanks are dropped, and an empty or all-blank field becomes "-". Otherwise the result
  // points into the caller's bytes, so it must be used while they live.
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view("-") : text.substr(start);
}

// The builders below append to one line instead of joining temporaries: every message of a reading
// passes through them.

// printf's "%0<width>d" (fill '0') or "%<width>d" (fill ' ').
void AppendNumber(std::string& out, int n, std::size_t width, char fill) {
  // The digit loop below needs a non-negative n, since a negative remainder would not give a
  // digit; -7 at width 5 with '0' becomes "-0007" here.
  if (n < 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fill == '0' ? "%0*d" : "%*d", static_cast<int>(width), n);
    out += buf;
    return;
  }
  char digits[16];
  std::size_t count = 0;
  // Digits come lowest first and are written out backwards: 12 at width 5 with '0' becomes
  // "00012". The loop runs once for 0, and a number wider than the width is kept whole.
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  if (count < width) out.append(width - count, fill);
  while (count > 0) out += digits[--count];
}

// Fit(text, width), appended.
void AppendFit(std::string& out, std::string_view text, std::size_t width) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A double-byte character is taken whole or not at all: four of them at width 7 stop at byte
    // 6, and one blank fills the rest. A lead byte with nothing after it counts as one byte.
    const std::size_t len = (cp932::IsLeadByte(text[end]) && end + 1 < text.size()) ? 2 : 1;
    if (end + len > width) break;
    end += len;
  }
  out.append(text.substr(0, end));
  if (end < width) out.append(width - end, ' ');
}

// A character's index is its six-bit value; Base64Lines indexes the table and DecodeBase64
// searches it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Fit(std::string_view text, std::size_t width) {
  std::string out;
  AppendFit(out, text, width);
  return out;
}

std::string ForumTitleLine(std::string_view name, std::string_view code) {
  std::string line = Pad(name, 40);
  // A name of 40 bytes or more is not cut, so the blank that sets off the code has to be added.
  if (line.back() != ' ') line += ' ';
  return line + std::string(code);
}

std::string RoomListRow(int room, int count, int unread, std::string_view date, std::string_view name) {
  return Format("%2d", room) + Format("%8d", count) + " (" + Format("%4d", unread) + ") " +
         std::string(date.empty() ? "--/--/--" : date) + " " + std::string(name);
}

std::string RoomLine(std::string_view code, int room, std::string_view name) {
  return "- " + std::string(code) + "  MES(" + Format("%02d", room) + ") " + std::string(name);
}

std::string MessageHeader(const TRecord& m, int newest) {
  std::string line;
  line.reserve(40 + m.subject.size());
  AppendNumber(line, m.number, 5, '0');
  line += '/';
  AppendNumber(line, newest, 5, '0');
  line += ' ';
  AppendFit(line, m.from, 8);
  line += ' ';
  AppendFit(line, Visible(m.handle), 16);
  line += ' ';
  line += m.subject;
  return line;
}

std::string CommentLine(const TRecord& m) {
  // A comment number of 0 means the message answers no other, and the line is the bare date.
  if (m.comment == 0) return m.date;
  std::string line = m.date;
  if (line.size() < 23) line.append(23 - line.size(), ' ');
  AppendNumber(line, m.comment, 5, '0');
  line += "へのコメント";
  return line;
}

std::string BoardHeader(const TRecord& m) {
  return Format("%3d", m.number) + "   " + Fit(m.from, 8) + "  " + MonthDay(m.date) + " " + Clock(m.date) +
         " 【" + std::string(Visible(m.handle)) + "】" + m.subject;
}

std::string TitleLine(const TRecord& m) {
  std::string line;
  line.reserve(40 + m.subject.size());
  // The wider field moves every later column by two bytes: the title starts at 36 up to number
  // 9999 and at 38 from 10000.
  AppendNumber(line, m.number, m.number >= 10000 ? 6 : 4, ' ');
  line += ' ';
  AppendFit(line, m.from, 8);
  line += ' ';
  line += YearDate(m.date);
  line += ' ';
  line += Clock(m.date);
  line += ' ';
  AppendFit(line, Visible(m.handle), 7);
  line += m.subject;
  return line;
}

std::vector<std::string> MessageLines(const TRecord& m, int newest, bool board) {
  std::vector<std::string> lines;
  lines.reserve(m.body.size() + 3);
  if (board) {
    lines.push_back(BoardHeader(m));
  } else {
    lines.push_back(MessageHeader(m, newest));
    lines.push_back(CommentLine(m));
  }
  lines.insert(lines.end(), m.body.begin(), m.body.end());
  lines.emplace_back();
  return lines;
}

std::string MailHeader(int index, const TRecord& mail) {
  return Format("%2d", index) + "  " + Fit(Visible(mail.handle), 17) + " " + Fit(mail.from, 8) +
         std::string(10, ' ') + YearDate(mail.date) + " " + Clock(mail.date);
}

std::string MailSubjectLine(const TRecord& mail) { return "Subject:  " + mail.subject; }

std::vector<std::string> MailLines(int index, const TRecord& mail) {
  std::vector<std::string> lines = {MailHeader(index, mail), MailSubjectLine(mail)};
  lines.insert(lines.end(), mail.body.begin(), mail.body.end());
  lines.emplace_back();
  return lines;
}

std::string LibraryRow(int library, int files, std::string_view date, std::string_view name) {
  return Format("%4d", library) + "  " + Format("%4d", files) + "  " + Format("%4d", files) + "  " +
         std::string(date.empty() ? "--/--/--" : date) + "  " + std::string(name);
}

std::string LibraryFileLine(const TRecord& file, long size) {
  char sizeText[32];
  std::snprintf(sizeText, sizeof sizeText, "%8ld", size);
  // The entry part is cut as a whole, so a long title gives way and the file name keeps its
  // column; the 23 bytes before the title leave it 16.
  return Fit(Format("%4d", file.number) + " " + Fit(file.from, 8) + " " + YearDate(file.date) + " " + file.subject,
             39) +
         Fit(file.name, 12) + sizeText;
}

std::vector<std::string> HosokuLines(int library, const TRecord& file, long size) {
  // The substr call relies on LibraryFileLine fitting its first part to exactly 39 bytes.
  std::vector<std::string> lines = {
      "補足説明  LIB " + std::to_string(library) + "  No." + std::to_string(file.number),
      "登録者  " + file.from + "  " + file.handle + "  " + YearDate(file.date),
      "ファイル名" + LibraryFileLine(file, size).substr(39),
  };
  lines.insert(lines.end(), file.body.begin(), file.body.end());
  return lines;
}

std::string LogoutLine(std::string_view id, std::string_view date, std::string_view time, long minutes) {
  return Fit(id, 8) + " ログオフ日時  " + Fit(date, 8) + "    " + std::string(time) + " (接続 " +
         std::to_string(minutes) + "分)";
}

std::vector<std::string> Base64Lines(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned b0 = static_cast<unsigned char>(bytes[i]);
    const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
    // Three bytes become four characters; missing bytes count as zero and their characters become
    // '='. The single byte 'M' gives "TQ==".
    const unsigned v = (b0 << 16) | (b1 << 8) | b2;
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < text.size(); i += 76) lines.push_back(text.substr(i, 76));
  return lines;
}

bool DecodeBase64(const std::vector<std::string>& lines, std::string& bytes) {
  bytes.clear();
  unsigned value = 0;
  int bits = 0;
  for (const std::string& line : lines) {
    for (char c : line) {
      if (c == '=') return true;
      const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
      if (at == nullptr) return false;
      value = (value << 6) | static_cast<unsigned>(at - kAlphabet);
      bits += 6;
      // For "TQ" the 12 bits collected hold 1232; shifting out the 4 left over gives 77, which is
      // 'M'.
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
      }
    }
  }
  return true;
}

}  // namespace service::page
