// Writes log-store fixtures: menu files, room files, area logs with message headers, DOS stamps.
#include "support/store_builder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/dosfs/file.h"

namespace testsupport {
namespace {

// Text padded with blanks to at least `width` bytes (never cut).
std::string Pad(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Text cut at a character boundary to at most `width` bytes, then padded to exactly `width`.
std::string Fit(std::string_view text, std::size_t width) {
  std::size_t end = 0;
  while (end < text.size()) {
    const auto c = static_cast<unsigned char>(text[end]);
    // These ranges are Shift-JIS lead bytes, which take the next byte with them. With width 3 and
    // two double-byte characters, the first ends at 2, the second would end at 4, so the loop
    // stops and Pad adds one blank.
    const std::size_t len = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) ? 2 : 1;
    if (end + len > width) break;
    end += len;
  }
  return Pad(text.substr(0, end), width);
}

// The width in the format is a minimum: "%02d" gives "07" for 7 but "123" for 123, which moves the
// columns after it.
std::string Num(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// "96/01/01 12:00" -> "01/01" and "12:00".
std::string MonthDay(const std::string& date) { return date.size() >= 8 ? date.substr(3, 5) : "01/01"; }
// Like MonthDay, falls back to a fixed text when the date is too short, so the result is five
// bytes wide either way.
std::string Clock(const std::string& date) { return date.size() >= 14 ? date.substr(9, 5) : "12:00"; }
std::string YearDate(const std::string& date) { return date.substr(0, std::min<std::size_t>(8, date.size())); }

// A final line end adds no empty line: "a\nb\n" gives "a" and "b". Blank lines in the middle are
// kept, and empty text gives no lines. Only '\n' splits, so a '\r' would stay in the line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

const char* const kRoomHeader = "番号　発言 (未読) 　最新　　会議室名";
const char* const kLibHeader = "番号　総数　登録済　最新　　ライブラリ名";

}  // namespace

dosfs::DosDateTime DosStamp(int year, int month, int day, int hour, int minute, int second) {
  // Packs the date as 7 bits of years since 1980, 4 of month and 5 of day, and the time as 5, 6
  // and 5 bits. 1996-01-01 12:00 gives 0x2021 and 0x6000. Seconds are stored halved, so an odd
  // second is rounded down.
  return dosfs::DosDateTime{
      static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day),
      static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2))};
}

std::string HeaderLine(TArea area, const TStoreMessage& m) {
  // A batch of 0 means the message stands alone: number 3 then prints as 00003/00003.
  const int batch = m.batch != 0 ? m.batch : m.number;
  switch (area) {
    case TArea::Mes:  // 00001/00005 ABC01234 handle(16) subject
      return Num("%05d", m.number) + "/" + Num("%05d", batch) + " " + Fit(m.id, 8) + " " + Fit(m.handle, 16) +
             " " + m.subject;
    case TArea::Patio:  // 00001/00005 ABC01234  handle(16) subject
      // One blank more than Mes before the handle, which so starts at column 22 instead of 21,
      // counted from 0.
      return Num("%05d", m.number) + "/" + Num("%05d", batch) + " " + Fit(m.id, 8) + "  " + Fit(m.handle, 16) +
             " " + m.subject;
    case TArea::Party:  // "  1  [96/01/01 12:00]  ID subject"
      return Num("%3d", m.number) + "  [" + m.date + "]  " + m.id + " " + m.subject;
    case TArea::Mail:  // " 1  handle(17) ID(8)          96/01/01 12:00"
      // The subject is left out here; WriteMessages puts it on a line of its own below.
      return Num("%2d", m.number) + "  " + Fit(m.handle, 17) + " " + Fit(m.id, 8) + std::string(10, ' ') +
             m.date;
    case TArea::Bul:
    case TArea::Tpb:  // "  1   ABC01234  01/01 12:00 handle subject"
      return Num("%3d", m.number) + "   " + Fit(m.id, 8) + "  " + MonthDay(m.date) + " " + Clock(m.date) + " " +
             Fit(m.handle, 6) + " " + m.subject;
    case TArea::News:  // "   1  96/01/01    subject"
      // The subject is padded to 14 bytes but not cut, so a longer one runs on.
      return Num("%4d", m.number) + "  " + YearDate(m.date) + "    " + Pad(m.subject, 14);
    case TArea::Clip:  // "  1   01/01 12:00 subject"
      return Num("%3d", m.number) + "   " + MonthDay(m.date) + " " + Clock(m.date) + " " + m.subject;
    case TArea::Bill:
      // The message is not used for this area, so Bill() can pass an empty one.
      return "　あなたの御利用状況は次のとおりです";
  }
  return {};
}

// "  12 ABC01234 96/01/01 12:00 handle subject": the number in columns 0-3, the date's "/" at
// column 16, the title from column 36.
std::string TitleListLine(const TStoreMessage& m) {
  // The number, ID, date, clock and handle fill columns 0-3, 5-12, 14-21, 23-27 and 29-35. Fit
  // around the date holds the later columns in place when the date is short. No blank is added
  // after the handle, as its field runs right up to the title.
  return Num("%4d", m.number) + " " + Fit(m.id, 8) + " " + Fit(YearDate(m.date), 8) + " " + Clock(m.date) + " " +
         Fit(m.handle, 7) + m.subject;
}

// "   3 ABC01234 データ ... FILE.LZH        1024": the list window puts a two-byte mark in front, so
// the number stands at its column 2 and the file name in its columns 41-52.
std::string LibraryListLine(int number, std::string_view fileName, std::string_view title) {
  // The number, blanks and ID take 14 of the 39 bytes, which leaves 25 for the title. The file
  // name then starts at column 39, or 41 behind the two-byte mark.
  return Fit(Num("%4d", number) + " ABC01234 " + std::string(title), 39) + Fit(fileName, 12) + "   1024";
}

// ---- TStoreBuilder ----

TStoreBuilder::TStoreBuilder(std::string root) : root_(std::move(root)), stamp_(DosStamp(1996, 1, 1, 12, 0)) {
  // The error is not raised here, as the code is not looked at.
  std::error_code ec;
  std::filesystem::create_directories(dosfs::Resolve(root_).host, ec);
}

std::string TStoreBuilder::Path(std::string_view relative) const { return dosfs::Join(root_, relative); }

// The stamp holds for whatever is written from now on, until the next call. Files already there
// keep theirs unless they are written or appended to again.
TStoreBuilder& TStoreBuilder::At(dosfs::DosDateTime stamp) {
  stamp_ = stamp;
  return *this;
}

namespace {
// Creates every folder on the way to the file (relative to root, '\' or '/').
void MakeParents(const std::string& root, std::string_view relative) {
  std::string path = root;
  std::size_t start = 0;
  // Each separator closes one folder name: "A/SUB01/A.M01" makes A, then A/SUB01. The part after
  // the last separator is the file name and is not made as a folder. MakeDir's result is not
  // checked, so the loop goes on whatever it returns.
  for (std::size_t i = 0; i < relative.size(); ++i) {
    if (relative[i] == '/' || relative[i] == '\\') {
      path = dosfs::Join(path, relative.substr(start, i - start));
      dosfs::MakeDir(path);
      start = i + 1;
    }
  }
}

void WriteOrThrow(const std::string& path, std::string_view bytes, std::string_view mode) {
  dosfs::TFile f = dosfs::TFile::Open(path, mode);
  // Closing counts as part of the write, so an error reported only at that point also throws.
  if (!f || !f.Write(bytes) || !f.Close()) throw std::runtime_error("store builder cannot write " + path);
}
}  // namespace

std::string TStoreBuilder::File(std::string_view relative, std::string_view bytes) {
  MakeParents(root_, relative);
  std::string path = Path(relative);
  WriteOrThrow(path, bytes, "wb");
  // Stamped after the file is closed, because writing would set a new time.
  dosfs::SetDateTime(path, stamp_);
  return path;
}

// Ends each line with CR LF and replaces the whole file, since File opens it with "wb".
std::string TStoreBuilder::Lines(std::string_view relative, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return File(relative, bytes);
}

std::string TStoreBuilder::Append(std::string_view relative, std::string_view bytes) {
  MakeParents(root_, relative);
  std::string path = Path(relative);
  WriteOrThrow(path, bytes, "ab");
  // The stamp belongs to the whole file, so appending also restamps what was there before.
  dosfs::SetDateTime(path, stamp_);
  return path;
}

void TStoreBuilder::Touch(std::string_view relative, dosfs::DosDateTime stamp) {
  if (dosfs::SetDateTime(Path(relative), stamp) != dosfs::Error::None)
    throw std::runtime_error("store builder cannot stamp " + std::string(relative));
}

std::string TStoreBuilder::WriteMessages(std::string_view relative, TArea area, std::vector<TStoreMessage> messages) {
  // Holds the last number used in this file, so later calls go on from there. The key is the path
  // as spelled, so always spell a file the same way.
  int& next = nextNumber_[std::string(relative)];
  std::string bytes;
  for (TStoreMessage& m : messages) {
    if (m.number == 0) m.number = next + 1;
    // Only moves up, so an explicit lower number does not set the count back. In a new file the
    // numbers 0, 7, 0 become 1, 7, 8.
    next = std::max(next, m.number);
    bytes += HeaderLine(area, m) + "\r\n";
    if (area == TArea::Mes || area == TArea::Patio) {
      // Padding puts the comment reference at column 23 for any date up to that length.
      std::string second = Pad(m.date, 23);
      if (m.commentOn != 0) second += Num("%05d", m.commentOn) + "へのコメント";
      bytes += second + "\r\n";
    } else if (area == TArea::Mail) {
      bytes += "Subject:  " + m.subject + "\r\n";
    }
    for (const std::string& line : SplitLines(m.body)) bytes += line + "\r\n";
    // An empty line closes each message, also one with no body.
    bytes += "\r\n";
  }
  return Append(relative, bytes);
}

TForumBuilder TStoreBuilder::Forum(std::string code, std::string name) {
  TForumBuilder f(*this, TForumBuilder::Kind::Forum, std::move(code), std::move(name));
  // Written at once, so the menu file exists even if no room is added. The returned builder keeps
  // a pointer to this store, which must outlive it and stay at the same address.
  f.WriteMenu();
  return f;
}

TForumBuilder TStoreBuilder::Patio(std::string code, std::string name) {
  TForumBuilder f(*this, TForumBuilder::Kind::Patio, std::move(code), std::move(name));
  f.WriteMenu();
  return f;
}

TForumBuilder TStoreBuilder::Topic(std::string code, const std::vector<std::pair<int, std::string>>& entries) {
  TForumBuilder f(*this, TForumBuilder::Kind::Topic, std::move(code), "");
  // Set directly instead of through Room, so the menu is written once with all entries.
  f.rooms_ = entries;
  f.WriteMenu();
  // Uses f.code_ because code has been moved from. Appending gives topic.lst one line for each
  // topic made.
  Append("topic.lst", f.code_ + "\r\n");
  return f;
}

TStoreBuilder& TStoreBuilder::Boards(const std::vector<std::pair<int, std::string>>& boards) {
  std::vector<std::string> lines = {"*GO BBS", "掲示板"};
  // Two boards share a row, and with an odd count the last one stands alone.
  for (std::size_t i = 0; i < boards.size(); i += 2) {
    std::string row = Num("%2d", boards[i].first) + " " + boards[i].second;
    if (i + 1 < boards.size())  // the second board begins at byte 32
      row = Fit(row, 32) + Num("%2d", boards[i + 1].first) + " " + boards[i + 1].second;
    lines.push_back(row);
  }
  lines.push_back("＞");
  Lines("bbs.frm", lines);
  return *this;
}

TStoreBuilder& TStoreBuilder::BoardMessages(int board, std::vector<TStoreMessage> messages) {
  // Board 5 goes to bbs/bbs.M05, numbered separately from the other boards.
  WriteMessages("bbs/bbs.M" + Num("%02d", board), TArea::Bul, std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::HomeParty(std::string_view code, std::vector<TStoreMessage> messages) {
  WriteMessages("hp/" + std::string(code), TArea::Party, std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::Mail(std::vector<TStoreMessage> messages) {
  WriteMessages("mail", TArea::Mail, std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::MailGroup(int group, std::vector<TStoreMessage> messages) {
  WriteMessages("mailid" + Num("%02d", group) + ".log", TArea::Mail, std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::News(std::vector<TStoreMessage> messages) {
  WriteMessages("nifnews", TArea::News, std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::Clip(int folder, std::vector<TStoreMessage> messages) {
  // Folder 0 has no number in its name, and the others have no leading zero: clip, clip1, clip2.
  WriteMessages(folder == 0 ? std::string("clip") : "clip" + std::to_string(folder), TArea::Clip,
                std::move(messages));
  return *this;
}

TStoreBuilder& TStoreBuilder::Bill(int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i)
    bytes += HeaderLine(TArea::Bill, {}) + "\r\n" + "　　今月の御利用金額　　１２３４円\r\n\r\n";
  Append("bill", bytes);
  return *this;
}

TStoreBuilder& TStoreBuilder::AreaLog(std::string_view fileName, std::string_view text) {
  std::string bytes;
  // Each line gets CR LF here, so the text should come with plain '\n' line ends.
  for (const std::string& line : SplitLines(text)) bytes += line + "\r\n";
  Append(fileName, bytes);
  return *this;
}

// ---- TForumBuilder ----

TForumBuilder::TForumBuilder(TStoreBuilder& store, Kind kind, std::string code, std::string name)
    : store_(&store), kind_(kind), code_(std::move(code)), name_(std::move(name)), serviceCode_(code_) {}

std::string TForumBuilder::MenuPath() const { return store_->Path(code_ + ".frm"); }
std::string TForumBuilder::LibPath() const { return store_->Path(code_ + ".lib"); }
// Patios share one folder, where only the code in the file name tells them apart.
std::string TForumBuilder::Folder() const { return store_->Path(kind_ == Kind::Patio ? "PATIO" : code_); }

std::string TForumBuilder::RoomFile(char kind, int room) const {
  // The kind letter and room form the extension: 'M' and 3 give ".M03".
  return dosfs::Join(Folder(), code_ + "." + std::string(1, kind) + Num("%02d", room));
}

std::string TForumBuilder::SubFolder(const std::vector<int>& folders) const {
  std::string rel = code_;
  // Each number goes one level deeper: {1, 2} gives code/SUB01/SUB02.
  for (int f : folders) rel += "/SUB" + Num("%02d", f);
  return rel;
}

void TForumBuilder::WriteMenu() {
  // The file is rebuilt from the builder's fields and replaced on each call, so a method that
  // changes one of them must call this afterwards or the menu on disk stays old.
  std::vector<std::string> lines = {"*GO " + code_};
  if (kind_ == Kind::Topic) {
    lines.push_back("特設掲示板");
    for (std::size_t i = 0; i < rooms_.size(); i += 2) {
      std::string row = Num("%02d", rooms_[i].first) + "." + rooms_[i].second;
      // Pad does not cut, so a first entry longer than 30 bytes pushes the second one to the
      // right, unlike the rows in Boards.
      if (i + 1 < rooms_.size()) row = Pad(row, 30) + Num("%02d", rooms_[i + 1].first) + "." + rooms_[i + 1].second;
      lines.push_back(row);
    }
    lines.push_back("＞");
  } else {
    if (kind_ == Kind::Forum) {
      std::string title = Pad(name_, 40);
      if (title.back() != ' ') title += ' ';  // the code is the last blank-separated word
      lines.push_back(title + serviceCode_);
      lines.push_back(" 1.お知らせ   2.掲示板   3.電子会議   4.データライブラリ");
      lines.push_back("FORUM>3");
    } else {
      lines.push_back(name_);
    }
    // With twice_ set, the same room list is written two times in a row, each with its own heading
    // and prompt.
    for (int capture = 0; capture < (twice_ ? 2 : 1); ++capture) {
      lines.push_back(kRoomHeader);
      for (const auto& [n, roomName] : rooms_)
        lines.push_back(Num("%2d", n) + Num("%8d", 10 * n) + " (" + Num("%4d", n) + ") 96/01/01 " + roomName);
      lines.push_back(kind_ == Kind::Forum ? "FORUM>" : "PATIO>");
    }
  }
  store_->Lines(code_ + ".frm", lines);
}

void TForumBuilder::WriteLib() {
  std::vector<std::string> lines = {"*GO " + code_, "FORUM>4", kLibHeader};
  // Rows come in the order the libraries were added, already formatted by Library.
  for (const auto& [n, row] : libs_) lines.push_back(row);
  lines.push_back("FORUM>");
  store_->Lines(code_ + ".lib", lines);
}

TForumBuilder& TForumBuilder::Room(int room, std::string name) {
  // Duplicates are not looked for: adding a number twice gives two rows. Only the menu changes;
  // message files come from Messages.
  rooms_.emplace_back(room, std::move(name));
  WriteMenu();
  return *this;
}

TForumBuilder& TForumBuilder::CaptureTwice(bool on) {
  twice_ = on;
  WriteMenu();
  return *this;
}

TForumBuilder& TForumBuilder::ServiceCode(std::string code) {
  // Changes only the code shown at the end of a forum's title line. File names, folders and the
  // "*GO" line keep code_.
  serviceCode_ = std::move(code);
  WriteMenu();
  return *this;
}

TForumBuilder& TForumBuilder::Messages(int room, std::vector<TStoreMessage> messages) {
  const std::string base = (kind_ == Kind::Patio ? std::string("PATIO") : code_) + "/" + code_;
  // In a forum, room 21 gets board-style headers and other rooms the Mes kind. A patio uses its
  // own kind for any room.
  const TArea area = kind_ == Kind::Patio ? TArea::Patio : (room == 21 ? TArea::Bul : TArea::Mes);
  int& next = nextNumber_[base + Num(".%02d", room)];
  std::string titles;
  for (TStoreMessage& m : messages) {
    // Numbers are settled here so that the title list and the message headers agree; WriteMessages
    // keeps any number that is not 0.
    if (m.number == 0) m.number = next + 1;
    next = std::max(next, m.number);
    titles += TitleListLine(m) + "\r\n";
  }
  // The titles must be complete before this line, since the messages are moved away.
  store_->WriteMessages(base + ".M" + Num("%02d", room), area, std::move(messages));
  store_->Append(base + ".R" + Num("%02d", room), titles);
  return *this;
}

TForumBuilder& TForumBuilder::Messages(int room, int count) {
  const std::string base = (kind_ == Kind::Patio ? std::string("PATIO") : code_) + "/" + code_;
  // Continues after the last number used in the room: after 5, a count of 3 gives 6, 7 and 8. The
  // number is needed early because the subject contains it. The count must not be negative.
  const int first = nextNumber_[base + Num(".%02d", room)] + 1;
  std::vector<TStoreMessage> messages(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    messages[static_cast<std::size_t>(i)].number = first + i;
    messages[static_cast<std::size_t>(i)].subject = "件名" + std::to_string(first + i);
  }
  return Messages(room, std::move(messages));
}

TForumBuilder& TForumBuilder::TitleList(int room, const std::vector<std::string>& lines) {
  // Replaces the list, including titles that Messages appended before; later Messages calls add to
  // the new one.
  store_->Lines((kind_ == Kind::Patio ? std::string("PATIO") : code_) + "/" + code_ + ".R" + Num("%02d", room), lines);
  return *this;
}

TForumBuilder& TForumBuilder::Library(int library, std::string name, std::vector<std::string> fileNames,
                                      bool registered) {
  // Both forms are four columns wide, as the star takes the place of one blank: "*  5" or "   5".
  std::string row = registered ? "*" + Num("%3d", library) : Num("%4d", library);
  row += "  " + Num("%4d", static_cast<int>(fileNames.size())) + "  " + Num("%4d", 0) + "  96/01/01  " + name;
  libs_.emplace_back(library, row);
  WriteLib();
  // Without file names only the row in the library menu is written, with a total of 0, and no list
  // file.
  if (!fileNames.empty()) {
    std::vector<std::string> lines;
    int n = 1;
    for (const std::string& file : fileNames) lines.push_back(LibraryListLine(n++, file));
    store_->Lines(code_ + "/" + code_ + ".L" + Num("%02d", library), lines);
  }
  return *this;
}

TForumBuilder& TForumBuilder::Announcements(std::string_view text) {
  // Replaces the earlier text. Only the final CR LF is added, and line ends inside the text stay
  // as given.
  store_->File(code_ + "/" + code_ + ".ann", std::string(text) + "\r\n");
  return *this;
}

TForumBuilder& TForumBuilder::SubMessages(const std::vector<int>& folders, int room,
                                          std::vector<TStoreMessage> messages) {
  const std::string base = SubFolder(folders) + "/" + code_;
  std::string titles;
  // The count starts afresh in each call, so give explicit numbers to go on from an earlier one.
  int next = 0;
  for (TStoreMessage& m : messages) {
    if (m.number == 0) m.number = next + 1;
    next = std::max(next, m.number);
    titles += TitleListLine(m) + "\r\n";
  }
  store_->WriteMessages(base + ".M" + Num("%02d", room), TArea::Tpb, std::move(messages));
  store_->Append(base + ".R" + Num("%02d", room), titles);
  return *this;
}

TForumBuilder& TForumBuilder::SubTitleList(const std::vector<int>& folders, int room,
                                           const std::vector<std::string>& lines, char kind) {
  // The kind letter picks which file is replaced: 'R' is the list that SubMessages appends titles
  // to.
  store_->Lines(SubFolder(folders) + "/" + code_ + "." + std::string(1, kind) + Num("%02d", room), lines);
  return *this;
}

std::string RoomListRow(int room, std::string_view name) {
  // Same layout as the room rows in WriteMenu, so change both together.
  return Num("%2d", room) + Num("%8d", 10 * room) + " (" + Num("%4d", room) + ") 96/01/01 " + std::string(name);
}

TForumBuilder& TForumBuilder::SubMessages(const std::vector<int>& folders, int room, std::vector<TStoreMessage> messages,
                                          TArea area) {
  const std::string base = SubFolder(folders) + "/" + code_;
  std::string titles;
  int next = 0;
  for (TStoreMessage& m : messages) {
    if (m.number == 0) m.number = next + 1;
    next = std::max(next, m.number);
    titles += TitleListLine(m) + "\r\n";
  }
  // The area sets more than the header: Mes and Patio also get a date line, and Mail a subject
  // line. The title list looks the same for any area.
  store_->WriteMessages(base + ".M" + Num("%02d", room), area, std::move(messages));
  store_->Append(base + ".R" + Num("%02d", room), titles);
  return *this;
}

}  // namespace testsupport
