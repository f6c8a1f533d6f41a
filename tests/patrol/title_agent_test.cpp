// The title agent's run for one forum: which titles are new, the keywords of the room or the forum,
// the reservations in the MOK file and the forum's block of the new-title log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "patrol/title_agent.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A captured title line of message `number` whose title is `subject` (from column 36).
std::string TitleLine(int number, const std::string& subject) {
  // The fixed part takes 29 columns up to the space after the time, then 5 half-width kana and 2
  // spaces, 36 in all. The title therefore starts at column 36, counted from 0.
  char head[64];
  std::snprintf(head, sizeof head, "%04d ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  ", number);
  return head + subject;
}

// The unread messages are the last ones of the room: with 120 messages and 5 unread, numbers 116
// to 120 are new.
struct TRoomRow {
  int room;
  int messages;
  int unread;
};

// The store of forum FABC (slot 0) in the sandbox's log folder, the MOK folder and the settings with
// the agent on.
class TTitleAgentTest : public ::testing::Test {
 protected:
  // Creates the MOK folder in advance, because the reservations are written to a file inside it;
  // the last test points mokpath elsewhere to make that fail.
  TTitleAgentTest() {
    std::filesystem::create_directories(env_.Cwd() / "mok");
    s_.logpath = store_.Root();
    s_.mokpath = (env_.Cwd() / "mok").string();
    s_.scantitle = true;
    Forum(0, "FABC", "＜ＡＢＣフォーラム＞                          FABC");
  }
  void Forum(int slot, const std::string& code, const std::string& title) {
    s_.forums[static_cast<std::size_t>(slot)].code = code;
    s_.forums[static_cast<std::size_t>(slot)].title = title;
  }
  // The forum's menu file with these room rows (message and unread counts).
  void Rooms(const std::vector<TRoomRow>& rows) {
    std::vector<std::string> lines = {"*GO FABC", "＜ＡＢＣフォーラム＞  FABC", "FORUM>3",
                                      "番号　発言 (未読) 　最新　　会議室名"};
    for (const TRoomRow& r : rows) {
      char row[80];
      // The columns have fixed widths, as in a captured menu: {3, 120, 5} gives " 3     120 (
      // 5)" before the date and room name.
      std::snprintf(row, sizeof row, "%2d%8d (%4d)  96/01/16 会議室%d", r.room, r.messages, r.unread, r.room);
      lines.push_back(row);
    }
    store_.Lines("FABC.frm", lines);
  }
  void Titles(int room, const std::vector<std::string>& lines) {
    char name[32];
    // The room number has two digits in the file name, so the titles of room 3 go to
    // FABC/FABC.R03.
    std::snprintf(name, sizeof name, "FABC/FABC.R%02d", room);
    store_.Lines(name, lines);
  }
  // A test that does not call this has no keyword file, which stops the agent. An empty text is
  // different: the file exists, and the agent runs without keywords.
  void Keywords(const std::string& text) { WriteBytes(env_.Cwd() / "scanttl.dat", text); }
  std::string Log() { return ReadBytes(env_.Cwd() / "newttl.log"); }
  std::string Mok() { return ReadBytes(env_.Cwd() / "mok" / "mok"); }

  testsupport::TSettingsEnv env_;
  testsupport::TStoreBuilder store_{(env_.Cwd() / "log").string()};
  TInitial s_;
};

// With 120 messages and 5 unread, 115 lies below the new range, and 118 drops out because its body
// is stored. That leaves 116 and 120, hence the 2 filed titles. The capture's heading has no
// message number and is passed over.
TEST_F(TTitleAgentTest, NewTitlesLieAboveTheReadOnesAndHaveNoBodyInTheLog) {
  Rooms({{3, 120, 5}, {4, 10, 0}});
  Titles(3, {"header line of the capture", TitleLine(115, "既読"), TitleLine(116, "一"), TitleLine(118, "取得済み"),
             TitleLine(120, "三")});
  Titles(4, {TitleLine(10, "未読なし")});
  // Message 118's body is in the log already.
  store_.File("FABC/FABC.T03", "00118/00118 ABC01234 96/01/16 12:00 取得済み\n0\n0\n");
  // The keyword occurs in none of the titles, so nothing is reserved and every new title goes to
  // the log.
  Keywords("[FABC]\r\n*MES3\r\n合わない\r\n*END\r\n\r\n");
  const TTitleAgentRun run = RunTitleAgent(s_, "FABC");
  EXPECT_TRUE(run.ran);
  EXPECT_TRUE(run.logWritten);
  EXPECT_EQ(run.filed, 2);
  // Room 4 has no unread titles: its room line stands alone.
  EXPECT_EQ(Log(), "$$FABC\n$*MES 3\n" + TitleLine(116, "一") + "\n" + TitleLine(120, "三") + "\n$*MES 4\n");
  EXPECT_EQ(Mok(), "");
}

// A matching title is reserved in the MOK file and left out of the log; the others are filed. In
// room 3, title 117 contains the keyword of room 5 but is not reserved, since a room's keywords
// count for that room alone.
TEST_F(TTitleAgentTest, KeywordsOfTheRoomOrTheForumReserveTheBodies) {
  Rooms({{3, 120, 5}, {5, 30, 2}});
  Titles(3, {TitleLine(116, "Ｂを含む"), TitleLine(117, "Ａだけ")});
  Titles(5, {TitleLine(29, "Ａの話"), TitleLine(30, "ほか")});
  // The keywords list room 5 before room 3, while the output follows the order of the rooms in the
  // menu.
  Keywords("[FABCD]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n[FABC]\r\n*MES5\r\nＡ\r\n*MES3\r\nＢ\r\n*END\r\n\r\n");
  const TTitleAgentRun run = RunTitleAgent(s_, "FABC");
  EXPECT_EQ(run.reserved, 2);
  // Each room gets its own *GO and *MES lines, even within the same forum. The MOK file uses CR
  // LF, the log LF alone.
  EXPECT_EQ(Mok(), "*GO FABC\r\n*MES 3\r\n*#116\r\n*GO FABC\r\n*MES 5\r\n*#29\r\n");
  // The section of FABCD, which holds the code, does not count while FABC has its own.
  EXPECT_EQ(Log(), "$$FABC\n$*MES 3\n" + TitleLine(117, "Ａだけ") + "\n$*MES 5\n" + TitleLine(30, "ほか") + "\n");
}

TEST_F(TTitleAgentTest, ReservationsComeInBlocksOfAtMost21Numbers) {
  // Builds the expected line for a run of numbers; 100 to 102 gives "*#100,101,102" and CR LF.
  auto numbers = [](int first, int last) {
    std::string line = "*#";
    for (int n = first; n <= last; ++n) line += (n > first ? "," : "") + std::to_string(n);
    return line + "\r\n";
  };
  struct TCase {
    const char* behaviour;
    std::vector<int> matching;
    std::string mok;
  };
  std::vector<int> twentyTwo;
  // 100 to 121 inclusive makes 22 numbers, one more than a block holds, so the second block has to
  // carry 121 alone.
  for (int n = 100; n <= 121; ++n) twentyTwo.push_back(n);
  const TCase cases[] = {
      {"three matches, one line", {116, 118, 120}, "*GO FABC\r\n*MES 3\r\n*#116,118,120\r\n"},
      {"22 matches: 21 and 1 with the same header lines", twentyTwo,
       "*GO FABC\r\n*MES 3\r\n" + numbers(100, 120) + "*GO FABC\r\n*MES 3\r\n*#121\r\n"},
      {"none: nothing written", {}, ""},
  };
  // 121 messages with 30 unread make 92 to 121 new, which covers the numbers of all rows.
  Rooms({{3, 121, 30}});
  Keywords("[FABC]\r\n*FORUM\r\nソフト\r\n*END\r\n\r\n");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // Removed before each run, so that a row sees only its own reservations and the row without
    // matches starts with no file.
    std::filesystem::remove(env_.Cwd() / "mok" / "mok");
    std::vector<std::string> lines;
    for (int n : c.matching) lines.push_back(TitleLine(n, "ソフト"));
    Titles(3, lines);
    RunTitleAgent(s_, "FABC");
    EXPECT_EQ(Mok(), c.mok);
  }
}

TEST_F(TTitleAgentTest, ARunReplacesTheForumsBlockWhichThenStandsLast) {
  Rooms({{3, 120, 5}});
  Titles(3, {TitleLine(117, "新")});
  // The file has to exist for the agent to run, but without keywords every new title is filed and
  // nothing is reserved.
  Keywords("");
  WriteBytes(env_.Cwd() / "newttl.log", "$$FABC\n$*MES 3\nold title\n$$FXYZ\n$*MES 1\nother forum\n");
  RunTitleAgent(s_, "FABC");
  // The second run has to replace the block written by the first, not add another. The other
  // forum's block survives both runs and moves to the front.
  RunTitleAgent(s_, "FABC");
  EXPECT_EQ(Log(), "$$FXYZ\n$*MES 1\nother forum\n$$FABC\n$*MES 3\n" + TitleLine(117, "新") + "\n");
  EXPECT_EQ(Mok(), "");
}

// The party has a forum record and a keyword section of its own, and still gets no new block. Its
// old one is removed, the rest of the log stays, and the run counts as having written the log.
TEST_F(TTitleAgentTest, AHomePartyOrPatioOnlyLosesItsOldBlock) {
  Forum(1, "HPDEMO", "ホームパーティ　                              HPDEMO");
  Keywords("[HPDEMO]\r\n*FORUM\r\nx\r\n*END\r\n\r\n");
  WriteBytes(env_.Cwd() / "newttl.log", "$$HPDEMO\n$*MES 1\nold\n$$FXYZ\nkept\n");
  const TTitleAgentRun run = RunTitleAgent(s_, "HPDEMO");
  EXPECT_TRUE(run.logWritten);
  EXPECT_EQ(Log(), "$$FXYZ\nkept\n");
}

// The keyword matches title 117, so a run that wrongly went ahead would show in the log or the MOK
// file and not just in the result.
TEST_F(TTitleAgentTest, NothingIsTouchedWhenTheAgentCannotRun) {
  Rooms({{3, 120, 5}});
  Titles(3, {TitleLine(117, "新")});
  const std::string oldLog = "$$FABC\n$*MES 3\nold\n";
  struct TCase {
    const char* behaviour;
    bool agentOn;
    bool keywordFile;
    const char* code;
  };
  const TCase cases[] = {
      {"the agent is switched off", false, true, "FABC"},
      {"no keyword file", true, false, "FABC"},
      {"no forum code", true, true, ""},
      {"a code of no forum record", true, true, "FNONE"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    WriteBytes(env_.Cwd() / "newttl.log", oldLog);
    // Without this the file written for the row before would still be there for the row that needs
    // it to be absent.
    std::filesystem::remove(env_.Cwd() / "scanttl.dat");
    if (c.keywordFile) Keywords("[FABC]\r\n*FORUM\r\n新\r\n*END\r\n\r\n");
    // Set for each row, because the first row switches the agent off and the others need it on
    // again.
    s_.scantitle = c.agentOn;
    EXPECT_FALSE(RunTitleAgent(s_, c.code).ran);
    EXPECT_EQ(Log(), oldLog);
    EXPECT_EQ(Mok(), "");
  }
}

// Title 116 matches, but the missing folder keeps the MOK file from being written. The title then
// goes to the log in its place by number, before 117, so the member still learns of it, and it
// does not count as reserved.
TEST_F(TTitleAgentTest, AMatchThatCannotBeReservedIsFiledInstead) {
  Rooms({{3, 120, 5}});
  Titles(3, {TitleLine(116, "ソフト"), TitleLine(117, "ほか")});
  Keywords("[FABC]\r\n*MES3\r\nソフト\r\n*END\r\n\r\n");
  s_.mokpath = (env_.Cwd() / "no such folder").string();
  const TTitleAgentRun run = RunTitleAgent(s_, "FABC");
  EXPECT_TRUE(run.mokFailed);
  EXPECT_EQ(run.reserved, 0);
  EXPECT_EQ(Log(), "$$FABC\n$*MES 3\n" + TitleLine(116, "ソフト") + "\n" + TitleLine(117, "ほか") + "\n");
}

}  // namespace
