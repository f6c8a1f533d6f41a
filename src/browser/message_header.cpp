// Header parser of the reader, by area code.
#include "browser/message_header.h"

#include <cstdio>

#include "store/header_lines.h"
#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

namespace {

// Trimmed compares and removes two bytes at a time, so this literal must be the two bytes of
// CP932.
constexpr std::string_view kFullBlank = "　";

// A cursor over a line with the word and blank steps of the rules.
class TCursor {
 public:
  // The cursor and the parts it returns are views into the caller's line, which must outlive them.
  explicit TCursor(std::string_view line) : line_(line) {}
  bool AtEnd() const { return pos_ >= line_.size(); }
  void SkipBlanks() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  }
  // Stops on the blank without passing it, so a second call without SkipBlanks between gives an
  // empty word.
  std::string_view Word() {
    std::size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
    return line_.substr(start, pos_ - start);
  }
  std::string_view Take(std::size_t n) {
    std::string_view part = line_.substr(pos_, n);
    pos_ += part.size();
    return part;
  }
  // The cursor stays on the character found. Without one, the whole rest is taken and the cursor
  // is at the end.
  std::string_view UpTo(char c) {
    std::size_t end = line_.find(c, pos_);
    if (end == std::string_view::npos) end = line_.size();
    std::string_view part = line_.substr(pos_, end - pos_);
    pos_ = end;
    return part;
  }
  std::string_view Rest() { return Take(std::string_view::npos); }
  void Skip(std::size_t n) { pos_ = pos_ + n > line_.size() ? line_.size() : pos_ + n; }

 private:
  std::string_view line_;
  // Never goes past the size of the line, since each step is bounded by it; so substr at this
  // position cannot throw.
  std::size_t pos_ = 0;
};

// Trailing blanks, then trailing full-width blanks.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // The last two bytes can look like a full-width blank without being one: 83 81 40 is the
  // character 83 81 followed by '@'. The trail byte test keeps that text whole.
  while (s.size() >= 2 && s.substr(s.size() - 2) == kFullBlank && !cp932::IsTrailByteAt(s, s.size() - 2)) {
    s.remove_suffix(2);
  }
  return s;
}

// A limit in bytes can fall inside a two-byte character, so the cut goes through SafeCut rather
// than substr.
std::string Cut(std::string_view s, std::size_t n) { return std::string(cp932::SafeCut(s, n)); }

std::string NumberText(std::string_view text) { return std::to_string(LeadingDecimal(text)); }

void ParseRoomHeader(std::string_view header, TMessageFields& f) {
  TCursor c(header);
  f.number = NumberText(c.UpTo('/'));
  // UpTo stopped on the '/', so this word is the slash and what follows it up to the blank; it is
  // passed over. A header without '/' is used up already and yields only the number.
  c.Word();
  c.SkipBlanks();
  if (c.AtEnd()) return;
  f.senderId = Cut(c.Word(), kSenderIdSize);
  c.SkipBlanks();
  if (c.AtEnd()) return;
  // The handle is a column of 16 bytes and may hold blanks itself, so it is not read as a word.
  f.handle = Cut(Trimmed(c.Take(16)), kHandleSize);
  c.SkipBlanks();
  f.subject = Cut(c.Rest(), kSubjectSize);
}

// "INET:" + address, the address cut so that the ID stays within its size.
std::string InetId(std::string_view address) { return "INET:" + Cut(address, kSenderIdSize - 5); }

// The sender of gateway mail from the fourth line after the header, bytes 6 on.
void ParseGatewaySender(std::string_view line, TMessageFields& f) {
  // Two forms are known. "NAME <ADDR>" gives the ID "INET:ADDR", and a missing '>' takes the rest
  // of the line. "ADDR(NAME)" gives the same ID and the handle "NAME".
  std::string_view text = line.size() > 6 ? line.substr(6) : std::string_view();
  std::size_t lt = text.find('<');
  if (lt != std::string_view::npos) {
    f.handle = Cut(text.substr(0, lt), 20);
    std::string_view rest = text.substr(lt + 1);
    f.senderId = InetId(rest.substr(0, rest.find('>')));
    return;
  }
  // ParseMailHeader has already put the gateway's name here; it must not remain when the line
  // names no person.
  f.handle.clear();
  std::size_t end = text.find_first_of("( ");
  f.senderId = InetId(text.substr(0, end));
  if (end != std::string_view::npos && end + 1 <= text.size()) {
    std::string_view after = text.substr(end + 1);
    f.handle = Cut(after.substr(0, after.find(')')), 21);
  }
}

// The n-th line after the reader's current position; the position is restored.
bool ReadAhead(dosfs::TFile& reader, int n, std::string& line) {
  long at = reader.Tell();
  if (at < 0) return false;
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) ok = ReadLine(reader, line) == 1;
  // Done after a failed read too, so the caller goes on reading where it was.
  reader.Seek(at);
  return ok;
}

void ParseMailHeader(std::string_view header, dosfs::TFile* reader, TMessageFields& f) {
  TCursor c(header);
  c.SkipBlanks();
  if (c.AtEnd()) return;
  f.number = NumberText(c.Word());
  c.SkipBlanks();
  if (c.AtEnd()) return;
  std::string_view handle = Trimmed(c.Take(17));
  // The '#' goes before the gateway names are compared, so a marked gateway handle is recognised
  // as well.
  if (!handle.empty() && handle[0] == '#') handle.remove_prefix(1);
  f.handle = Cut(handle, kHandleSize);
  for (std::string_view gate : {"INET GATE", "WIDE GATE", "ＮＥＴ連携"}) {
    if (handle.substr(0, gate.size()) != gate) continue;
    std::string fourth;
    // Without a reader, or with fewer than four lines left, the handle stays the gateway's name
    // and the ID stays empty.
    if (reader != nullptr && ReadAhead(*reader, 4, fourth)) ParseGatewaySender(fourth, f);
    return;
  }
  c.SkipBlanks();
  f.senderId = Cut(c.Word(), kSenderIdSize);
}

void ParsePartyHeader(std::string_view header, TMessageFields& f) {
  TCursor c(header);
  c.SkipBlanks();
  if (c.AtEnd()) return;
  f.number = NumberText(c.Word());
  // A plain search could hit the second byte of a character: 81 5B is one character, and 5B alone
  // is '['.
  std::size_t open = cp932::FindChar(header, '[');
  // Without '[' the closing position becomes npos too, so one test covers both brackets and only
  // the number is filled.
  std::size_t close = open == std::string_view::npos ? open : cp932::FindChar(header, ']', open);
  if (close == std::string_view::npos) return;
  TCursor rest(header.substr(close + 1));
  rest.SkipBlanks();
  f.senderId = Cut(rest.Word(), kSenderIdSize);
  rest.SkipBlanks();
  f.subject = Cut(rest.Rest(), kSubjectSize);
}

void ParseBoardHeader(std::string_view header, TMessageFields& f) {
  f.number = NumberText(header.substr(0, 3));
  // Bytes 3 to 5 are passed over and the sender starts at byte 6; a header of six bytes or fewer
  // has only a number.
  if (header.size() <= 6) return;
  TCursor c(header.substr(6));
  f.senderId = Cut(c.Word(), kSenderIdSize);
}

}  // namespace

// The result tells whether the area has a rule, not whether fields were found: an empty header
// gives true with empty fields. For an unknown area the fields are left untouched. The reader is
// used only for mail and may be null.
bool ParseMessageHeader(std::string_view area, std::string_view header, dosfs::TFile* reader,
                        TMessageFields& fields) {
  enum { Room, Mail, Party, Board, None } rule = None;
  if (area == "MES" || area == "INE" || area == "PATIO") rule = Room;
  else if (area == "MAIL") rule = Mail;
  else if (area == "PARTY") rule = Party;
  else if (area == "BUL" || area == "TPB") rule = Board;
  if (rule == None) return false;
  fields = TMessageFields{};
  if (header.empty()) return true;
  switch (rule) {
    case Room: ParseRoomHeader(header, fields); break;
    case Mail: ParseMailHeader(header, reader, fields); break;
    case Party: ParsePartyHeader(header, fields); break;
    case Board: ParseBoardHeader(header, fields); break;
    case None: break;
  }
  return true;
}

void ParseCisHeader(std::string_view fromLine, std::string_view subjectLine, TMessageFields& fields) {
  fields = TMessageFields{};
  // A sender line too short for its seven leading bytes leaves everything empty, the subject too.
  if (fromLine.size() < 7) return;
  if (subjectLine.size() > 7) fields.subject = Cut(subjectLine.substr(7), kSubjectSize);
  std::string_view from = fromLine.substr(7);
  std::size_t open = cp932::FindChar(from, '[');
  if (open == std::string_view::npos) return;  // no CompuServe number: handle and ID stay empty
  fields.handle = Cut(from.substr(0, open), kHandleSize);
  std::string_view inside = from.substr(open + 1);
  inside = inside.substr(0, cp932::FindChar(inside, ']'));
  // Five bytes, one separator, then the rest: "[12345,678]" becomes "CIS>12345.678".
  std::string_view first = inside.substr(0, 5);
  std::string_view second = inside.size() > 6 ? inside.substr(6) : std::string_view();
  fields.senderId = Cut("CIS>" + std::string(first) + "." + std::string(second), kSenderIdSize);
}

bool IsCisDateLine(std::string_view line) {
  // The size test comes first, as byte 19 is read below. "Date:  12-Feb-95 10:30" fits, with '-'
  // at 9 and 13 and ':' at 4 and 19.
  return line.size() > 19 && line.substr(0, 4) == "Date" && line[4] == ':' && line[9] == '-' && line[13] == '-' &&
         line[19] == ':';
}
