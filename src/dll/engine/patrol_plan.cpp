// Reading the patrol file: layouts, lists, options, forum sections and what is left undone.
#include "dll/engine/patrol_plan.h"

#include <cstdlib>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "settings/member_id.h"
#include "store/log_store.h"

namespace engine {
namespace {

// One to six digits and nothing else, no sign or blank. The length limit keeps the value at 999999
// or less, so the conversion in Number cannot overflow an int.
bool IsNumber(std::string_view s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers test the text with IsNumber first. The copy gives atoi the terminating null that a view
// need not have.
int Number(std::string_view s) { return std::atoi(std::string(s).c_str()); }

// Ties a word of the file to the plan's flag through a pointer to member, so a plain on/off option
// needs a row in the table and no branch in Block.
struct TOption {
  std::string_view word;
  bool TPatrolPlan::*flag;
};

constexpr TOption kOptions[] = {
    {"*NEWMAIL", &TPatrolPlan::newMailOnly},  {"*EXPERT", &TPatrolPlan::expert},
    {"*LOGOUT", &TPatrolPlan::stayConnected}, {"*MAILSAVE", &TPatrolPlan::keepMail},
    {"*MREAD", &TPatrolPlan::bulkRead},       {"*MODEM", &TPatrolPlan::modem},
    {"*LOGDATE", &TPatrolPlan::logByDate},    {"*HOSOKU", &TPatrolPlan::supplements},
    {"*INTERNET", &TPatrolPlan::internet},    {"*SKIPMOK", &TPatrolPlan::skipMok},
    {"*MYARTICLE", &TPatrolPlan::myArticle},  {"*RTC", &TPatrolPlan::clock},
    {"*IDCHECKOFF", &TPatrolPlan::noIdCheck}, {"*LIBSCAN", &TPatrolPlan::libraryScan},
    {"*NOCOMMENT", &TPatrolPlan::noComment},  {"*ENDCMD", &TPatrolPlan::endCommand},
    {"*LOGIN", &TPatrolPlan::loginOnly},      {"*MYFORUM", &TPatrolPlan::myForums},
    {"*ALLFORUM", &TPatrolPlan::allForums},   {"*BBSLIST", &TPatrolPlan::boardList},
};

// The fixed areas of the service.
constexpr std::string_view kFixedAreas[] = {"*SDL", "*NEWS", "*BILL", "*CLIP1", "*CLIP2", "*CLIP3"};

// Fills the plan in one forward pass. Read settles the layout, then hands each remaining line to
// Block; a section reader takes the lines of its section through the same cursor and leaves it
// behind them. A line that makes no sense is worded into notCarriedOut and the pass goes on, so
// one bad line does not cost the rest of the patrol.
class TReader {
 public:
  TReader(const std::vector<std::string>& lines, TPatrolPlan& plan) : lines_(lines), plan_(plan) {}

  void Read() {
    std::size_t start = 0;
    if (!lines_.empty() && lines_[0].starts_with("*")) {
      plan_.layout = TPatrolPlan::TLayout::FirstRun;
    } else if (lines_.size() >= 2 && lines_[1] == "*SETUP") {
      plan_.layout = TPatrolPlan::TLayout::TerminalSetup;
      plan_.logPath = lines_[0];
      next_ = 2;
      ReadSetup();
      start = next_;
    } else {
      // Missing lines leave the paths empty. With fewer than two lines the cursor is set past the
      // end, which Take answers with false.
      plan_.logPath = lines_.size() > 0 ? lines_[0] : std::string();
      plan_.endPath = lines_.size() > 1 ? lines_[1] : std::string();
      start = 2;
    }
    next_ = start;
    std::string line;
    while (Take(line)) Block(line);
  }

 private:
  // At the end of the file the argument keeps its old value, so the section readers, which pass in
  // fresh strings, see an empty field for each missing line and reject it in their checks.
  bool Take(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }

  void NotCarriedOut(std::string text) { plan_.notCarriedOut.push_back(std::move(text)); }

  // "*ID1 id", "*PASSWORD pw", "*ID2 id", "*PASSWORD pw", "*END".
  void ReadSetup() {
    std::string line;
    // Points to the password that belongs to the ID read last. It is cleared after use, so a
    // "*PASSWORD" line before the first ID, or a second one after the same ID, is passed over.
    std::string* password = nullptr;
    while (Take(line) && line != "*END") {
      if (line.starts_with("*ID1 ")) {
        plan_.setupId1 = line.substr(5);
        password = &plan_.setupPassword1;
      } else if (line.starts_with("*ID2 ")) {
        plan_.setupId2 = line.substr(5);
        password = &plan_.setupPassword2;
      } else if (line.starts_with("*PASSWORD ") && password) {
        *password = line.substr(10);
        password = nullptr;
      }
    }
  }

  // Triples of code, owner and password up to "*END".
  void ReadAreaList(std::vector<TAreaLogin>& list) {
    std::string code;
    // "*END" is looked for only where a code is due. A triple cut off by the end of the file is
    // dropped, while the complete ones before it stay in the list.
    while (Take(code) && code != "*END") {
      TAreaLogin entry;
      entry.code = code;
      if (!Take(entry.owner) || !Take(entry.password)) return;
      list.push_back(std::move(entry));
    }
  }

  void Block(const std::string& line) {
    if (line.empty()) return;
    // Options must match the whole line; they can only be switched on, and repeating one changes
    // nothing.
    for (const TOption& o : kOptions) {
      if (line != o.word) continue;
      plan_.*(o.flag) = true;
      return;
    }
    for (std::string_view word : kFixedAreas) {
      if (line == word) {
        // Kept in file order, repeats included.
        plan_.fixedAreas.push_back(line);
        return;
      }
    }
    if (line == "*ID1" || line == "*ID2") {
      // The last of these lines wins; without one the plan's default of 1 stands.
      plan_.memberId = line == "*ID2" ? 2 : 1;
    } else if (line == "*HPLIST") {
      ReadAreaList(plan_.homeParties);
    } else if (line == "*PATIOLIST") {
      ReadAreaList(plan_.patios);
    } else if (line == "*SCRIPTSTART" || line == "*SCRIPTEND") {
      plan_.extraScript = line == "*SCRIPTEND" ? TPatrolPlan::TExtraScript::AtEnd : TPatrolPlan::TExtraScript::AtStart;
    } else if (line == "*GO HP" || line == "*GO PATIO") {
      ReadClub(line == "*GO HP");
    } else if (line == "*GO TOPIC") {
      ReadTopic();
    } else if (line == "*TITLE") {
      ReadForum();
    } else if (line == "*MOKLIST") {
      std::string name;
      while (Take(name) && name != "*END")
        if (!name.empty()) plan_.destinationFiles.push_back(name);
    } else {
      NotCarriedOut(line + ": 巡回ファイルのこの行は解釈できません");
    }
  }

  // "*GO HP" code owner password; "*GO PATIO" *DOWNALL|*DOWNTITLE code owner password.
  void ReadClub(bool party) {
    // All the lines of the section are taken before the first check. If a bad code ended the
    // reading early, the owner and password would come to Block as lines of their own, and the
    // password would end up in notCarriedOut.
    TClubVisit visit;
    std::string mode;
    if (!party) Take(mode);
    Take(visit.login.code);
    Take(visit.login.owner);
    Take(visit.login.password);
    visit.bodies = party || mode == "*DOWNALL";
    const std::string head = (party ? "*GO HP " : "*GO PATIO ") + visit.login.code;
    // The first failed check words the note and the visit is dropped. The text names the area and
    // at most the mode, not the password.
    if (!party && mode != "*DOWNALL" && mode != "*DOWNTITLE") {
      NotCarriedOut(head + " " + mode + ": 巡回ファイルのこの行は解釈できません");
    } else if (!logstore::IsValidForumCode(visit.login.code)) {
      NotCarriedOut(head + ": エリア名が正しくありません");
    } else if (!IsValidMemberId(visit.login.owner)) {
      NotCarriedOut(head + ": 主催者ＩＤが正しくありません");
    } else if (visit.login.password.empty()) {
      NotCarriedOut(head + ": パスワードがありません");
    } else {
      (party ? plan_.parties : plan_.patioVisits).push_back(std::move(visit));
    }
  }

  // "*GO TOPIC", "*<code>", then "*MES x" and "*LIB x [YYMMDD YYMMDD]" lines up to "*END".
  void ReadTopic() {
    TTopicVisit visit;
    std::string code;
    Take(code);
    // "*FABC" and "FABC" both give the code FABC.
    visit.code = code.starts_with("*") ? code.substr(1) : code;
    std::string line;
    int dates = 0;  // the library list's date and the start date after a *LIB line
    while (Take(line) && line != "*END") {
      // A section header of the selection file that went out as a line of the other mode.
      const bool header = line == "*MES [LIB]" || line == "*LIB [MAIN]" || line == "*MES [MAIN]" || line == "*LIB [LIB]";
      // Tested ahead of the prefixes: "*MES [LIB]" also begins with "*MES " and would be taken for
      // a room named "[LIB]".
      if (header) {
        dates = 0;
      } else if (line.starts_with("*MES ")) {
        visit.rooms.push_back(line.substr(5));
        dates = 0;
      } else if (line.starts_with("*LIB ")) {
        visit.libraries.push_back(line.substr(5));
        // Allows two six-digit lines to follow. They are counted off and not stored; a third one
        // is reported as unreadable, as is one after a "*MES" line.
        dates = 2;
      } else if (dates > 0 && line.size() == 6 && IsNumber(line)) {
        --dates;
      } else if (!line.empty()) {
        NotCarriedOut("*GO TOPIC " + visit.code + " " + line + ": 巡回ファイルのこの行は解釈できません");
      }
    }
    // Checked only after "*END" has been reached, so the lines of a refused section are not read
    // as blocks.
    if (!logstore::IsValidForumCode(visit.code)) {
      NotCarriedOut("*GO TOPIC " + visit.code + ": フォーラムコードが正しくありません");
      return;
    }
    plan_.topics.push_back(std::move(visit));
  }

  // The last heading sets the mode, and the mode decides what a bare number means: a room to read,
  // a room to list or a library. A number before the first heading is reported.
  void ReadForum() {
    TForumVisit visit;
    Take(visit.code);
    enum class TMode { None, Article, Title, Library } mode = TMode::None;
    int rc = 0;
    int dates = 0;
    std::string line;
    while (Take(line) && line != "*END") {
      if (line == "*ARTICLE") {
        mode = TMode::Article;
      } else if (line == "*MESTITLE") {
        mode = TMode::Title;
      } else if (line == "*LIBTITLE") {
        mode = TMode::Library;
        visit.libraries = true;
        // The next two lines that are not headings become the from and to dates, whatever they
        // hold. They are caught ahead of the number branch, since a YYMMDD passes IsNumber and
        // would be tried as a library number.
        dates = 0;
      } else if (line == "*BUL" && mode == TMode::Article) {
        visit.bodyRooms.push_back(logstore::kBoardRoom);
      } else if (line == "*BUL" && mode == TMode::Title) {
        visit.titleRooms.push_back({logstore::kBoardRoom, 0});
      } else if (mode == TMode::Title && line.starts_with("RC ") && IsNumber(line.substr(3))) {
        // Holds for the next numbered room alone: "RC 120", "5", "7" gives room 5 from 120 on and
        // room 7 with 0, its new titles.
        rc = Number(line.substr(3));
      } else if (mode == TMode::Library && dates < 2) {
        (dates++ == 0 ? visit.libraryFrom : visit.libraryTo) = line;
      } else if (IsNumber(line) && mode != TMode::None) {
        const int n = Number(line);
        if (mode == TMode::Library) {
          // A library number outside 1 to 99 is dropped without a note; a room number out of range
          // gets one.
          if (n >= 1 && n <= 99) visit.libraryNumbers.push_back(n);
        } else if (n >= 1 && n < logstore::kBoardRoom) {
          if (mode == TMode::Article) {
            visit.bodyRooms.push_back(n);
          } else {
            visit.titleRooms.push_back({n, rc});
            rc = 0;
          }
        } else {
          NotCarriedOut("*TITLE " + visit.code + " " + line + ": 会議室番号が範囲外です");
        }
      } else {
        NotCarriedOut("*TITLE " + visit.code + " " + line + ": 巡回ファイルのこの行は解釈できません");
      }
    }
    // As with topics, the code is judged once the section has been read to its end.
    if (!logstore::IsValidForumCode(visit.code)) {
      NotCarriedOut("*TITLE " + visit.code + ": フォーラムコードが正しくありません");
      return;
    }
    plan_.forums.push_back(std::move(visit));
  }

  const std::vector<std::string>& lines_;
  TPatrolPlan& plan_;
  // Index of the next unread line, shared by all the readers; it only moves forward once the
  // layout is known.
  std::size_t next_ = 0;
};

}  // namespace

TPatrolPlan ReadPatrolPlan(const std::vector<std::string>& lines) {
  TPatrolPlan plan;
  TReader(lines, plan).Read();
  return plan;
}

// The list is emptied before the file is opened, so after a failure the caller holds no lines
// rather than old ones. UpdateEngineIni relies on this when it ignores the result.
bool ReadTextLines(std::string_view dosPath, std::vector<std::string>& lines) {
  lines.clear();
  dosfs::TFile in = dosfs::TFile::Open(dosPath, "rt");
  if (!in.IsOpen()) return false;
  std::string line;
  while (ReadLine(in, line)) lines.push_back(line);
  return true;
}

}  // namespace engine
