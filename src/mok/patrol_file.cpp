// The patrol file generator: the header, the course and selection generators, and the commit.
#include "mok/patrol_file.h"

#include <algorithm>
#include <cstdio>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/message_ids.h"

namespace {

// Reads a whole text file into its lines; false when it does not open.
bool ReadLines(std::string_view path, std::vector<std::string>& lines) {
  // A file that does not open leaves `lines` as it was. The callers here ignore the result, so a
  // missing script.dat, topic.lst or retry list counts as an empty one.
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return false;
  std::string line;
  while (ReadLine(in, line) == 1) lines.push_back(line);
  return true;
}

// A script name taken from script.dat must name a file in the MOK folder itself.
bool IsPlainFileName(std::string_view name) {
  // In CP932 the byte of the backslash (0x5C) can also be the second byte of a double-byte
  // character, so the separators are looked up by FindChar. The colon (0x3A) lies below the
  // second-byte range, which starts at 0x40, so a plain find does. An empty name would pass;
  // WriteExtraScript rejects it beforehand.
  return cp932::FindChar(name, '/') == std::string_view::npos &&
         cp932::FindChar(name, '\\') == std::string_view::npos && name.find(':') == std::string_view::npos &&
         name != "." && name != "..";
}

bool Contains(const std::vector<std::string>& list, std::string_view code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

TPatrolFileGenerator::TPatrolFileGenerator(TInitial& settings, const win::TClock& clock, TPatrolOptions options,
                                           TTitleLimitStart titleLimitStart, std::string retryList)
    : settings_(settings),
      clock_(clock),
      options_(options),
      titleLimitStart_(std::move(titleLimitStart)),
      retryList_(std::move(retryList)) {}

// The result is used as a shift count and as an index into a room's weekday flags, so a value
// outside 0-6 is turned into 0.
int TPatrolFileGenerator::GetWeekday() const {
  const std::tm now = clock_.LocalNow();
  return now.tm_wday >= 0 && now.tm_wday <= 6 ? now.tm_wday : 0;
}

// Mask 0x41 stands for Sunday and Saturday: on Saturday 0x41 >> 6 is 1 and the test holds, on
// Wednesday 0x41 >> 3 is 8, whose lowest bit is 0.
bool TPatrolFileGenerator::IsDueByWeekday(unsigned mask) const { return ((mask >> GetWeekday()) & 1u) != 0; }

// The text only gathers in out_; Finish writes it to the file in one go.
void TPatrolFileGenerator::Line(std::string_view text) {
  out_ += text;
  out_ += '\n';
}

void TPatrolFileGenerator::Line(std::string_view head, std::string_view rest) {
  out_ += head;
  out_ += rest;
  out_ += '\n';
}

// Two digits at least: room 3 gives "03", room 12 gives "12".
void TPatrolFileGenerator::Number(int room) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", room);
  Line(buffer);
}

// All state of an earlier call is dropped before anything can fail, so that Finish cannot clear a
// request or stamp a period file on behalf of a previous run.
bool TPatrolFileGenerator::BeginFile(std::span<const int> rows, bool copyToCourse5) {
  out_.clear();
  file_.reset();
  pendingPeriods_.Clear();
  clearMyForum_ = clearBbsList_ = clearService_ = false;
  weekday_ = GetWeekday();

  std::vector<std::string> script;
  ReadLines(dosfs::Join(settings_.logpath, "script.dat"), script);
  // The first line of script.dat is the script's file name, the second the label to run. With
  // either missing the string is empty and WriteExtraScript does nothing.
  scriptName_ = script.size() > 0 ? script[0] : std::string{};
  scriptLabel_ = script.size() > 1 ? script[1] : std::string{};

  // Rows may come in any order and repeated: 4, 1, 4 becomes 1, 4. The codes then follow the order
  // of the main list, and rows out of range or without a code drop out.
  std::vector<int> sorted(rows.begin(), rows.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  selectedCodes_.clear();
  for (int row : sorted) {
    if (row < 0 || row >= static_cast<int>(kForumCount)) continue;
    const std::string& code = settings_.accessTitles[static_cast<std::size_t>(row)].code;
    if (!code.empty()) selectedCodes_.push_back(code);
  }
  if (copyToCourse5) {
    TAccessList::TCourse& course5 = settings_.accessList.courses[4];
    std::copy(selectedCodes_.begin(), selectedCodes_.end(), course5.begin());
  }

  // The patrol file holds area passwords: private to the member, and never left half-written.
  file_.emplace(dosfs::Join(settings_.mokpath, "ttlmok."), true, dosfs::Access::Private);
  // The empty file_ is what tells Finish that nothing can be written; both generators call it at
  // once after a false from here.
  if (!file_->IsOpen()) {
    file_.reset();
    return false;
  }
  topicCodes_.clear();
  ReadLines(dosfs::Join(settings_.logpath, "topic.lst"), topicCodes_);
  // One listing of the library menu files instead of a case-blind lookup per forum.
  libraryDates_.clear();
  // The keys are upper-cased because LibraryDate upper-cases the name it looks for; both sides
  // must keep to the same form.
  for (const dosfs::DirEntry& e : dosfs::List(settings_.logpath, "*.lib")) {
    if (!e.isDirectory) libraryDates_.emplace(cp932::ToUpperAscii(e.name), e.stamp.date);
  }

  // These two lines have no keyword and are known by position alone, so an empty endpath must
  // still give its empty line.
  Line(settings_.logpath);
  Line(settings_.endpath);
  WriteAreaList("*HPLIST", settings_.hp);
  WriteAreaList("*PATIOLIST", settings_.patio);
  WriteOptions();
  WriteExtraScript();
  return true;
}

// The first entry without a code ends the table. Each entry takes exactly three lines, an empty
// owner or password included, so the lines after it keep their place.
void TPatrolFileGenerator::WriteAreaList(std::string_view head, const std::array<TAreaEntry, kAreaCount>& table) {
  Line(head);
  for (const TAreaEntry& e : table) {
    if (e.code.empty()) break;
    Line(e.code);
    Line(e.ownerId);
    Line(e.password);
  }
  Line("*END");
}

void TPatrolFileGenerator::WriteOptions() {
  const TInitial& s = settings_;
  // *MAILSAVE and *IDCHECKOFF go out when their setting is off. *INTERNET has two settings that
  // turn it on, and *ENDCMD also needs a path to run.
  const std::pair<const char*, bool> options[] = {
      {"*NEWMAIL", s.newmail},
      {"*EXPERT", s.expert},
      {"*LOGOUT", s.logout},
      {"*MAILSAVE", !s.maildel},
      {"*MREAD", s.mread},
      {"*MODEM", s.modem},
      {"*LOGDATE", s.logsel},
      {"*HOSOKU", s.hosoku},
      {"*INTERNET", s.internet || s.highspeed == 3},
      {"*SKIPMOK", options_.skipMok},
      {"*MYARTICLE", s.myarticle},
      {"*RTC", options_.rtc},
      {"*IDCHECKOFF", !s.idcheck},
      {"*LIBSCAN", s.libscan},
      {"*NOCOMMENT", s.nocomment},
      {"*ENDCMD", s.endcmd && !s.endpath.empty()},
  };
  for (const auto& [word, on] : options) {
    if (on) Line(word);
  }
  Line(s.idsel != 0 ? "*ID2" : "*ID1");
}

void TPatrolFileGenerator::WriteExtraScript() {
  if (!settings_.scriptflag || scriptName_.empty() || scriptLabel_.empty()) return;
  Line(settings_.scriptend ? "*SCRIPTEND" : "*SCRIPTSTART");
  if (!IsPlainFileName(scriptName_)) return;
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(settings_.mokpath, scriptName_), "rt");
  if (!in) return;
  dosfs::TReplaceFile out(dosfs::Join(settings_.mokpath, "execute.scr"), true);
  if (!out.IsOpen()) return;
  // The label must fill the whole line: for the label "MAIN" the line "MAIN:" becomes "EXECSUB:",
  // while " MAIN:" is copied unchanged.
  const std::string labelLine = scriptLabel_ + ":";
  std::string text;
  bool matched = false;
  std::string line;
  while (ReadLine(in, line) == 1) {
    if (line == labelLine) {
      text += "EXECSUB:\n";
      matched = true;
    } else {
      text += line;
      text += '\n';
    }
  }
  // The script always ends up with an EXECSUB label. When the wanted one is not found, a stub is
  // appended that shows a message and returns.
  if (!matched) text += "EXECSUB:\ntimeoutmessage \"サブルーチンの指定に誤りがあります\",3\nreturn\n";
  // A failed write is not committed. The outcome has no influence on the patrol file's own result.
  if (out.File().Write(text)) out.Commit();
}

// The steps run in a fixed order: write, commit, and only then the effects on the settings and
// period files. A failure at either of the first two leaves the one-shot requests set for the next
// patrol.
TPatrolResult TPatrolFileGenerator::Finish() {
  TPatrolResult result;
  result.written = file_ && file_->File().Write(out_) && file_->Commit();
  file_.reset();
  out_.clear();
  if (!result.written) {
    result.message = TMokMessage{TMokMessage::Series::Error, msg::kErrorMokFile, msg::kCaptionError, win::MB_ICONSTOP};
    result.message->path = dosfs::Join(settings_.mokpath, "ttlmok.");
    result.message->cause = dosfs::WriteProblem(result.message->path);
    // Rooms listed in a file that was never completed must not count as fetched.
    pendingPeriods_.Clear();
    return result;
  }
  // Only what went into the written file is done: the one-shot requests and the room stamps.
  if (clearMyForum_) settings_.myForumFetch = false;
  if (clearBbsList_) settings_.bbsListFetch = false;
  if (clearService_) settings_.service = false;
  pendingPeriods_.Commit();
  return result;
}

TPatrolResult TPatrolFileGenerator::WriteCourseMok(int course, std::span<const int> selectedRows) {
  today_ = TInitial::DayNumber(clock_.Now());
  // A course out of range gives written = false without a message, unlike a file that could not be
  // written.
  if (course < 1 || course > static_cast<int>(kCourseCount)) return TPatrolResult{};
  if (!BeginFile(selectedRows, course == 5)) return Finish();

  if (settings_.myForumFetch) {
    Line("*MYFORUM");
    clearMyForum_ = true;
  }
  if (settings_.service) {
    Line("*ALLFORUM");
    clearService_ = true;
  }

  std::vector<std::string> taken;
  if (course == 5) {
    taken = selectedCodes_;
  } else {
    // The course decides the order, the selection only filters: with course A, B, C and rows C, A
    // selected, the patrol is A, C. The first empty entry ends the course.
    for (const std::string& code : settings_.accessList.courses[static_cast<std::size_t>(course - 1)]) {
      if (code.empty()) break;
      if (Contains(selectedCodes_, code)) taken.push_back(code);
    }
  }
  for (const std::string& code : taken) WriteCourseEntry(code, false);

  std::vector<std::string> retries;
  ReadLines(retryList_, retries);
  for (const std::string& code : retries) {
    // An area already asked for in this patrol is not repeated as a retry.
    if (!code.empty() && !Contains(taken, code)) WriteCourseEntry(code, true);
  }
  return Finish();
}

TPatrolResult TPatrolFileGenerator::WriteSelectionMok(std::span<const int> selectedRows) {
  today_ = TInitial::DayNumber(clock_.Now());
  if (!BeginFile(selectedRows, true)) return Finish();

  // With login set, *LOGIN takes the place of the one-shot requests and the selected codes; the
  // requests stay set, and the retries below still follow.
  if (settings_.login) {
    Line("*LOGIN");
  } else {
    if (settings_.myForumFetch) {
      Line("*MYFORUM");
      clearMyForum_ = true;
    }
    if (settings_.bbsListFetch) {
      Line("*BBSLIST");
      clearBbsList_ = true;
    }
    if (settings_.service) {
      Line("*ALLFORUM");
      clearService_ = true;
    }
    for (const std::string& code : selectedCodes_) {
      // These service areas go out as bare keywords, "news" as "*NEWS", without the schedule and
      // age tests that WriteCourseEntry applies to them.
      if (code == "sdl" || code == "news" || code == "bill" || code == "clip1" || code == "clip2" ||
          code == "clip3") {
        Line("*", cp932::ToUpperAscii(code));
      } else {
        WriteSelectionEntry(code);
      }
    }
  }

  std::vector<std::string> retries;
  ReadLines(retryList_, retries);
  for (const std::string& code : retries) {
    if (!code.empty() && !Contains(selectedCodes_, code)) WriteSelectionEntry(code);
  }
  return Finish();
}
