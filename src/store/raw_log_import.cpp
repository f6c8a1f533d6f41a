// The raw log import's state machine and its files.
#include "store/raw_log_import.h"

#include <cstdio>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "settings/initial.h"
#include "store/header_lines.h"
#include "store/log_store.h"

namespace rawlog {
namespace {

// Prompts that end a captured message: the output closes at a line that begins with one.
constexpr std::string_view kClosingPrompts[] = {
    "HP>",
    "BBS>",
    "MAIL>",
    "FORUM>",
    "CCS(N)>",
    "CCS(P)>",
    "PATIO(N)>",
    "PATIO(P)>",
    "表示情報選択 (1:日毎合計表示  2:詳細表示  3:月毎合計再表示  4:明細表示  E:終了)",
    "記事削除 (1:全記事削除  2:今読んだ記事  改行で終了)",
};

// Menu lines of the service's fixed areas.
struct TAreaMenuLine {
  std::string_view text;
  int area;
};
// Searched in order after the mail, forum and board tests of EnterArea; the first text found
// anywhere in the line decides the area.
constexpr TAreaMenuLine kAreaMenuLines[] = {
    {"ホームパーティー    HP", kHomeParty},     {"パティオ    PATIO", kPatio},
    {"利用料金情報    BILL", kBilling},          {"クリッピングサービス    CLIP", kClipping},
    {"今週のお知らせ    NEW", kWeeklyNews},      {"netnews    INETNEWS", kNetnews},
};

constexpr std::string_view kPrompt = "＞";
constexpr std::string_view kReadNews = "ニュースを読む";

// ContainsText takes the pattern first; this wrapper turns the arguments round so that calls read
// line first.
bool Contains(std::string_view line, std::string_view pattern) { return ContainsText(pattern, line); }
bool IsRoomPrompt(std::string_view line) { return line == "CCS(N)>" || line == "CCS(P)>"; }

// The last blank-separated word of a line; the whole line when it holds no blank.
std::string_view LastWord(std::string_view line) {
  // Trailing blanks are dropped before the search, so "ABC DEF  " gives "DEF"; an empty or
  // all-blank line gives an empty word.
  std::size_t end = line.find_last_not_of(' ');
  if (end == std::string_view::npos) return line.find(' ') == std::string_view::npos ? line : std::string_view();
  std::string_view text = line.substr(0, end + 1);
  std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// `format` must hold exactly one int conversion, as in "SUB%02d", which turns 7 into "SUB07".
// Callers check the range first, so the number stays at two digits.
std::string TwoDigits(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// Numbers that become two-digit file and folder names.
bool IsTwoDigitNumber(int n) { return n >= 1 && n <= 99; }

}  // namespace

// The header shape depends on the area the importer is in, so the same line may start a message in
// one area and be plain text in another. An area without a case here has no headers, and nothing
// is opened for it.
int ClassifyLogLine(std::string_view line, int area) {
  switch (area) {
    case kMail: return IsListHeaderLine("MAIL", line) ? 1 : 0;
    case kForumRoom:
    case kNetnews: return IsListHeaderLine("MES", line) ? 1 : 0;
    case kServiceBoard:
    case kForumBoard: return IsListHeaderLine("BUL", line) ? 1 : 0;
    case kHomeParty: return IsListHeaderLine("PARTY", line) ? 1 : 0;
    case kPatio: return IsListHeaderLine("PATIO", line) ? 1 : 0;
    case kBilling: return IsListHeaderLine("BILL", line) ? 1 : 0;
    case kClipping: return IsListHeaderLine("CLIP", line) ? 1 : 0;
    // The weekly news is filed in the news log, which the reader lists by its own shape.
    case kWeeklyNews: return (IsListHeaderLine("TPB", line) || IsListHeaderLine("NEWS", line)) ? 1 : 0;
    default: return 0;
  }
}

TRawLogImporter::TRawLogImporter(const TInitial& settings) : settings_(settings) {}

// Step runs before Tail so that a header which makes Step open a file is then written by Tail as
// the first line of that file. A line taken by TakePending skips both: it is neither written nor
// remembered in previous_.
void TRawLogImporter::Line(std::string_view line) {
  if (pending_ != TPending::None) {
    TakePending(line);  // the line after a lone "＞" carries its number and nothing else
    return;
  }
  Step(line);
  Tail(line);
}

// Call this after the last line and before reading WriteFailed, because a failure that shows up
// when the file is closed is recorded here.
void TRawLogImporter::Finish() { CloseOutput(); }

void TRawLogImporter::Step(std::string_view line) {
  // Every state but the menu waits for a header of its area. A capture in which no header follows
  // (an area left without reading, a room whose titles only were listed) would stall there and lose
  // every later area or file its messages under the last room, so a new area's entry line, and in a
  // forum a room line, are taken whatever the state.
  if (state_ != 0) {
    if (EnterArea(line)) return;
    // State 2 is enough here: StateEntered looks for the room line itself in state 1, and
    // StateMenu does so in state 0.
    if (area_ == kForumRoom && state_ == 2 && RoomLine(line, true)) return;
  }
  switch (state_) {
    case 0: StateMenu(line); break;
    case 1: StateEntered(line); break;
    case 2: StateTwo(line); break;
    case 3: StateThree(line); break;
    case 4: StateFour(line); break;
    default: state_ = 0; break;
  }
}

// Returns true when the line enters an area, and the caller then skips the state's own handling.
// The old output is closed before area_ changes, so later lines of the new area cannot run on into
// the previous file.
bool TRawLogImporter::EnterArea(std::string_view line) {
  if (Contains(line, "MAIL>")) {
    CloseOutput();
    area_ = kMail;
    state_ = 1;
    return true;
  }
  if (Contains(line, "FORUM>") || (Contains(line, "お知らせ") && Contains(line, "掲示板") && Contains(line, "電子会議"))) {
    CloseOutput();
    // The code becomes a path: a title line that ends in no valid code files nothing of this visit.
    std::string_view code = LastWord(previous_);
    // previous_ still holds the line before this one, since Tail replaces it after Step. An empty
    // code makes RoomPath return an empty path, which Open treats as a visit not to be filed.
    forumCode_ = logstore::IsValidForumCode(code) ? std::string(code) : std::string();
    area_ = kForumRoom;
    state_ = 1;
    return true;
  }
  if (Contains(line, "掲示板    BBS")) {
    CloseOutput();
    area_ = kServiceBoard;
    state_ = 1;
    return true;
  }
  for (const TAreaMenuLine& menu : kAreaMenuLines) {
    if (Contains(line, menu.text)) {
      CloseOutput();
      area_ = menu.area;
      state_ = 1;
      return true;
    }
  }
  return false;
}

// Recognises a room by its forum code, by the "－会議室" title or by the board prompt, and leaves the
// number in number_. StateEntered passes false for closeOutput because EnterArea has already
// closed the file.
bool TRawLogImporter::RoomLine(std::string_view line, bool closeOutput) {
  if (!forumCode_.empty() && Contains(line, "- " + forumCode_ + "  MES(")) {
    if (closeOutput) CloseOutput();
    std::size_t open = line.find('(');
    std::size_t close = line.find(')', open + 1);
    // Example: "- ABC  MES(12)" passes "12" on. Without a closing parenthesis the rest of the line
    // is passed.
    std::string_view inside = line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    number_ = static_cast<int>(LeadingDecimal(inside));
    state_ = 2;
    return true;
  }
  if (Contains(line, "－会議室")) {
    if (closeOutput) CloseOutput();
    // The room number is read from bytes 8-9; a line of 8 bytes or fewer gives 0.
    number_ = line.size() > 8 ? static_cast<int>(LeadingDecimal(line.substr(8, 2))) : 0;
    state_ = 2;
    return true;
  }
  if (Contains(line, "BBS>")) {
    number_ = logstore::kBoardRoom;
    // Changing the area makes ClassifyLogLine look for board headers instead of message headers,
    // and StateTwo then files under the board's room number.
    area_ = kForumBoard;
    state_ = 2;
    return true;
  }
  return false;
}

// Returns true for any prompt line, even when the number has not arrived yet, so callers can move
// to the next state at once. For a lone prompt `target` is left unchanged and TakePending stores
// the number from the next line; otherwise it is read from byte 2 on.
bool TRawLogImporter::NumberLine(std::string_view line, TPending pending, int& target) {
  if (!Contains(line, kPrompt)) return false;
  if (line == kPrompt) {
    pending_ = pending;
    return true;
  }
  target = line.size() > 2 ? static_cast<int>(LeadingDecimal(line.substr(2))) : 0;
  return true;
}

void TRawLogImporter::TakePending(std::string_view line) {
  const int value = static_cast<int>(LeadingDecimal(line));
  switch (pending_) {
    // Board, sub-board and clipping folder share number_, so a sub-board number overwrites the
    // board's; StateTwo keeps the latter in savedBoard_ beforehand.
    case TPending::BoardNumber:
    case TPending::SubBoardNumber:
    case TPending::ClipFolder: number_ = value; break;
    case TPending::NetnewsLevel:
      // A level beyond the capacity of levels_ is dropped, and the path is built from those
      // already held.
      if (levelCount_ < levels_.size()) levels_[levelCount_++] = value;
      break;
    case TPending::None: break;
  }
  pending_ = TPending::None;
}

// Open returns to this state while area_ stays set, so another room of the same forum, or another
// round of reading clippings, is picked up here without a new area entry line.
void TRawLogImporter::StateMenu(std::string_view line) {
  if (EnterArea(line)) return;
  if (area_ == kForumRoom) {
    if (RoomLine(line, true)) return;
  } else if (area_ == kClipping && line == kReadNews) {
    state_ = 2;
  }
}

void TRawLogImporter::StateEntered(std::string_view line) {
  switch (area_) {
    case kMail:
      if (ClassifyLogLine(line, kMail)) {
        // Mail, billing and the weekly news each have one fixed file, so the first header opens it
        // directly from this state.
        Open(dosfs::Join(settings_.logpath, "mail"));
      }
      break;
    case kForumRoom:
      RoomLine(line, false);
      // The state advances even if this was no room line; Step keeps looking for one in state 2.
      state_ = 2;
      break;
    case kServiceBoard:
      if (NumberLine(line, TPending::BoardNumber, number_)) state_ = 2;
      break;
    case kHomeParty:
    case kPatio:
      // The line after this prompt is compared in StateTwo with the owner IDs of the area table.
      if (line.starts_with("：")) state_ = 2;
      break;
    case kBilling:
      if (ClassifyLogLine(line, kBilling)) {
        Open(dosfs::Join(settings_.logpath, "bill"));
      }
      break;
    case kClipping:
      if (line == kReadNews) state_ = 2;
      break;
    case kWeeklyNews:
      if (ClassifyLogLine(line, kWeeklyNews)) {
        Open(dosfs::Join(settings_.logpath, logstore::MainFileName("news")));
      }
      break;
    case kNetnews: {
      int level = 0;
      const bool alone = line == kPrompt;
      if (NumberLine(line, TPending::NetnewsLevel, level)) {
        // A lone prompt is left out here because TakePending appends its level from the next line;
        // appending now would add a false level 0 before it. Several choices in a row build up the
        // nested path until a room prompt ends them.
        if (!alone && levelCount_ < levels_.size()) levels_[levelCount_++] = level;
      } else if (IsRoomPrompt(line)) {
        state_ = 2;
      }
      break;
    }
    default: break;
  }
}

void TRawLogImporter::StateTwo(std::string_view line) {
  switch (area_) {
    case kForumRoom:
    case kForumBoard:
      if (ClassifyLogLine(line, area_)) {
        Open(RoomPath(area_ == kForumBoard ? logstore::kBoardRoom : number_));
      }
      break;
    case kServiceBoard:
      if (Contains(line, "売ります")) {
        // The sub-board number will replace number_, and StateFour needs both to build the path.
        savedBoard_ = number_;
        state_ = 3;
      } else if (ClassifyLogLine(line, kServiceBoard)) {
        // A number outside 1-99 gives an empty path, which makes Open drop the visit. Example:
        // board 5 is filed as bbs.M05 in the bbs folder.
        Open(IsTwoDigitNumber(number_)
                 ? dosfs::Join(dosfs::Join(settings_.logpath, "bbs"), TwoDigits("bbs.M%02d", number_))
                 : std::string());
      }
      break;
    case kHomeParty:
    case kPatio: {
      const bool party = area_ == kHomeParty;
      const auto& table = party ? settings_.hp : settings_.patio;
      // Set before the search, so that an ID without a usable table entry falls back to the menu
      // state; a match sets 3 again.
      state_ = 0;
      for (const TAreaEntry& entry : table) {
        if (entry.code.empty() || entry.ownerId != line) continue;
        // The area's code names its log file.
        if (!logstore::IsValidForumCode(entry.code)) break;
        // The path is just noted here; StateThree opens the file when a header arrives, so a visit
        // without messages creates no file.
        outputPath_ = party ? dosfs::Join(dosfs::Join(settings_.logpath, "hp"), entry.code)
                            : dosfs::Join(dosfs::Join(settings_.logpath, "PATIO"), entry.code + ".M01");
        state_ = 3;
        break;
      }
      break;
    }
    case kClipping:
      if (NumberLine(line, TPending::ClipFolder, number_)) state_ = 3;
      break;
    case kNetnews:
      if (ClassifyLogLine(line, kNetnews)) {
        if (levelCount_ == 0) break;  // nothing is filed before a level is chosen
        Open(NetnewsPath());
      } else if (IsRoomPrompt(line)) {
        state_ = 0;
      }
      break;
    default: break;
  }
}

void TRawLogImporter::StateThree(std::string_view line) {
  switch (area_) {
    case kServiceBoard:
      if (NumberLine(line, TPending::SubBoardNumber, number_)) state_ = 4;
      break;
    case kHomeParty:
    case kPatio:
      if (ClassifyLogLine(line, area_)) {
        // A copy is passed because Open takes a reference and itself clears or assigns
        // outputPath_.
        Open(std::string(outputPath_));
      }
      break;
    case kClipping:
      // This prompt is matched whole and not through NumberLine, so no number is awaited and the
      // folder in number_ is kept.
      if (line == kPrompt) state_ = 4;
      break;
    default: break;
  }
}

void TRawLogImporter::StateFour(std::string_view line) {
  switch (area_) {
    case kServiceBoard:
      if (ClassifyLogLine(line, kServiceBoard)) {
        // Both numbers must be in range. Example: board 4 with sub-board 7 goes to bbs, then
        // SUB04, then bbs.M07.
        Open(IsTwoDigitNumber(savedBoard_) && IsTwoDigitNumber(number_)
                 ? dosfs::Join(dosfs::Join(dosfs::Join(settings_.logpath, "bbs"), TwoDigits("SUB%02d", savedBoard_)),
                               TwoDigits("bbs.M%02d", number_))
                 : std::string());
      }
      break;
    case kClipping:
      if (ClassifyLogLine(line, kClipping)) {
        // Folders 1 to 3 are filed, as clip1 to clip3; any other number gives an empty path.
        Open(number_ >= 1 && number_ <= 3 ? dosfs::Join(settings_.logpath, "clip" + std::to_string(number_))
                                           : std::string());
      }
      break;
    default: break;
  }
}

// Writes the line after Step has settled which file is open. The prompt that closes a file is not
// written to it, and neither is a line that is exactly "more>".
void TRawLogImporter::Tail(std::string_view line) {
  previous_.assign(line);
  if (output_.IsOpen()) {
    for (std::string_view prompt : kClosingPrompts) {
      if (line.starts_with(prompt)) {
        CloseOutput();
        break;
      }
    }
    if (output_.IsOpen() && line != "more>") Write(line);
    return;
  }
  // Once a prompt has closed the output, a further header of the same area reopens the last file
  // and the capture goes on there. This is why Open clears outputPath_ on failure. Such a
  // reopening is not counted in filesOpened_.
  if (!outputPath_.empty() && ClassifyLogLine(line, area_)) {
    output_ = dosfs::TFile::Open(outputPath_, "at");
    if (output_.IsOpen()) Write(line);
  }
}

void TRawLogImporter::CloseOutput() {
  // Buffered text may fail to reach the disk only at closing, so the result counts as a write
  // failure too. The fresh TFile then leaves output_ closed for the next IsOpen test.
  if (output_.IsOpen() && !output_.Close()) writeFailed_ = true;
  output_ = dosfs::TFile();
}

// The state returns to 0 whether or not the file opens, so the importer goes on with the next
// area. Mode "at" appends, so text already in the log is kept. A failed open does not set
// writeFailed_; it shows only in filesOpened_ not rising.
void TRawLogImporter::Open(const std::string& path) {
  CloseOutput();
  state_ = 0;
  // An empty path is a visit that cannot be filed (no valid code, a number out of range).
  if (!path.empty()) output_ = dosfs::TFile::Open(path, "at");
  if (!output_.IsOpen()) {
    outputPath_.clear();
    return;
  }
  outputPath_ = path;
  ++filesOpened_;
}

std::string TRawLogImporter::RoomPath(int room) const {
  if (forumCode_.empty() || !logstore::IsValidRoom(room)) return {};
  return logstore::RoomFilePath(settings_.logpath, forumCode_, 'M', room);
}

// Needs at least one level, since the last one is read by levelCount_ - 1; StateTwo checks this
// before calling. The last level names the file and those before it the folders: levels 3 and 5
// give inetnews, SUB03, inetnews.M05. One level out of range voids the whole path.
std::string TRawLogImporter::NetnewsPath() const {
  std::string path = dosfs::Join(settings_.logpath, "inetnews");
  for (std::size_t i = 0; i < levelCount_; ++i) {
    if (!IsTwoDigitNumber(levels_[i])) return {};
    if (i + 1 < levelCount_) path = dosfs::Join(path, TwoDigits("SUB%02d", levels_[i]));
  }
  return dosfs::Join(path, TwoDigits("inetnews.M%02d", levels_[levelCount_ - 1]));
}

// A failed write sets a lasting flag and the import goes on; linesWritten_ counts the successful
// writes alone.
void TRawLogImporter::Write(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  if (output_.Write(text)) {
    ++linesWritten_;
  } else {
    writeFailed_ = true;
  }
}

TRawLogResult ImportRawLog(std::string_view dosPath, const TInitial& settings) {
  TRawLogResult result;
  dosfs::TFile log = dosfs::TFile::Open(dosPath, "rt");
  if (!log.IsOpen()) {
    result.status = TRawLogStatus::CannotOpenLog;
    return result;
  }
  TRawLogImporter importer(settings);
  std::string line;
  while (ReadLine(log, line)) importer.Line(line);
  importer.Finish();
  // Read after Finish so that a failure at the last close is included. Write failures are reported
  // in their own field and do not change the status.
  result.linesWritten = importer.LinesWritten();
  result.filesOpened = importer.FilesOpened();
  result.writeFailed = importer.WriteFailed();
  return result;
}

}  // namespace rawlog
