// The patrol file generator: golden patrol files from one fixture settings object and store, for
// schedules, daily limits, room periods, library dates, retries, login, the extra script, and the
// failure that must leave no patrol file behind.
#include "mok/patrol_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::time_t kWednesday = 947041200;  // 2000-01-05 12:00 in Japan: day number 42783
// Must name the same day as kWednesday. Fetch days in the fixture are given relative to it, so
// changing one constant alone shifts what is due.
constexpr std::uint32_t kToday = 42783;
constexpr std::time_t kDay = 86400;

// Ends each line with \r\n, the last one included; an empty string becomes a blank line, which the
// expected files need.
std::string Crlf(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Takes the left side by value and appends to that copy, so a shared header or section can be
// reused in several expectations.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sets the time zone of the service (the weekday comes from local time) for one test.
class JapanTime {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. POSIX
  // counts offsets westward, so JST-9 means nine hours ahead of UTC.
  JapanTime() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  // had_ tells a variable that was unset from one set to an empty string, so that later tests get
  // back exactly what was there.
  ~JapanTime() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

// Holds one settings object, a temporary log and MOK folder, and a clock fixed to Wednesday noon.
// Tests change the settings, run a generator over them and compare the whole patrol file, so an
// extra or misplaced line fails as well.
class PatrolFileTest : public ::testing::Test {
 protected:
  PatrolFileTest() : store(dir / "log"), clock(kWednesday) {
    std::filesystem::create_directories(dir.path() / "mok");
    s.mokpath = dir / "mok";
    s.logpath = dir / "log";
    s.curLogPath = s.logpath;
    s.hp[0] = {"HABC", "ABC00001", "hpass"};
    s.patio[0] = {"PABC", "ABC00002", "ppass"};
    // Slot, code, schedule word, title rooms; library fetching off unless a test turns it on.
    const char* codes[] = {"FWEEK", "FTUE", "FEVERY", "FZERO", "FLIM", "FROOM",
                           "FLIB",  "bill", "HABC",   "PABC",  "FOTHER"};
    // Fills forums and main-list rows at the same index for these eleven codes. The link between
    // them is the code: sdl and news below get a row but no forum entry, so Forum() would throw
    // for them.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
      s.forums[i].code = codes[i];
      s.forums[i].libraryOn = 0;
      s.accessTitles[i].code = codes[i];
    }
    s.accessTitles[11].code = "sdl";
    s.accessTitles[12].code = "news";
    // In weekday schedules bit n stands for day n counted from Sunday as 0: Wednesday is 1 << 3 =
    // 8 and Tuesday 1 << 2 = 4.
    Forum("FWEEK").schedule = 8;  // Wednesdays
    Forum("FWEEK").titleRooms[0] = 1;
    Forum("FTUE").schedule = 4;   // Tuesdays
    Forum("FTUE").titleRooms[0] = 1;
    // Adding 256 turns the word from weekday bits into an interval. Two days have passed out of
    // three, so the forum is not due until day 42784.
    Forum("FEVERY").schedule = 256 + 3;  // every 3 days, fetched two days ago
    Forum("FEVERY").titleFetchDay = kToday - 2;
    Forum("FEVERY").titleRooms[1] = 1;
    Forum("FZERO").titleFetchDay = kToday;  // every 0 days: always due
    Forum("FZERO").titleRooms[0] = 1;
    // The limit is reached: two patrols out of two, with today as the fetch day so that the count
    // still belongs to today.
    Forum("FLIM").dailyLimit = 2;
    Forum("FLIM").patrolsToday = 2;
    Forum("FLIM").titleFetchDay = kToday;
    Forum("FLIM").titleRooms[0] = 1;
    // Room arrays count from 0, so index 2 is room 3 and comes out as 03.
    Forum("FROOM").bodyRooms[2] = 1;
    Forum("FROOM").titleRooms[2] = 1;
    Forum("FLIB").titleRooms[0] = 1;
    // Index 20 is room 21, which the patrol file writes as *BUL instead of a number.
    Forum("FLIB").titleRooms[20] = 1;
    Forum("FLIB").bodyRooms[20] = 1;
    Forum("FLIB").libRooms[1] = 1;
    Forum("FLIB").libRooms[4] = 1;
    Forum("FLIB").libraryOn = 1;
    Forum("bill").dailyLimit = 1;
    Forum("bill").patrolsToday = 1;
    Forum("bill").titleFetchDay = kToday;
    // Makes the patio section carry *DOWNALL ahead of its code.
    Forum("PABC").bulkRead = 1;
    Forum("FOTHER").titleRooms[3] = 1;
    // Courses are stored from 0 but numbered from 1: courses[0] is what WriteCourseMok(1, ...)
    // reads.
    s.accessList.courses[0] = {"FWEEK", "FTUE", "FEVERY", "FZERO", "sdl", "news", "bill", "HABC", "PABC"};
    s.accessList.courses[1] = {"FLIM"};
    s.accessList.courses[2] = {"FROOM"};
    s.accessList.courses[3] = {"FLIB"};
    // The time stamp of this file matters, not its text: it supplies the 000105 in the library
    // title lines.
    store.At(testsupport::DosStamp(2000, 1, 5, 9, 0)).File("FLIB.lib", "ライブラリ\r\n");
  }

  // Returns a reference into the settings, so a test can change the entry in place. A mistyped
  // code throws instead of quietly changing nothing.
  TForum& Forum(std::string_view code) {
    for (TForum& f : s.forums)
      if (f.code == code) return f;
    throw std::runtime_error("no forum");
  }
  // Builds a new generator at each call, so settings, options and clock changed between two calls
  // take effect. The empty argument means no title limit lookup, and the retry list is read from
  // the temporary folder.
  TPatrolFileGenerator Generator() {
    return TPatrolFileGenerator(s, clock, options, {}, (dir.path() / "crowded.log").string());
  }
  // Rows of the main list carrying these codes.
  std::vector<int> Rows(const Lines& codes) {
    // Rows come back in the order of the codes given, not in list order, which lets a test check
    // that the generator sorts them itself.
    std::vector<int> rows;
    for (const std::string& code : codes)
      for (int i = 0; i < 300; ++i)
        if (s.accessTitles[static_cast<std::size_t>(i)].code == code) rows.push_back(i);
    return rows;
  }
  // Takes the course number counted from 1. Empty slots are dropped because an empty code would
  // match the rows of the main list that have none.
  std::vector<int> CourseRows(int course) {
    Lines codes;
    for (const std::string& c : s.accessList.courses[static_cast<std::size_t>(course - 1)])
      if (!c.empty()) codes.push_back(c);
    return Rows(codes);
  }
  std::string PatrolFile() { return testsupport::ReadBytes(dir.path() / "mok" / "ttlmok"); }
  // The lines that open a patrol file under the fixture's settings: log folder, end program (blank
  // here), area lists with their passwords, then options. *ID1 is last, at index 16.
  Lines Header() {
    return {s.logpath, "", "*HPLIST", "HABC", "ABC00001", "hpass", "*END", "*PATIOLIST", "PABC", "ABC00002",
            "ppass", "*END", "*NEWMAIL", "*EXPERT", "*MREAD", "*HOSOKU", "*ID1"};
  }

  // The order of the members counts: the time zone is set first and restored last, and dir must
  // exist before store is built from its path.
  JapanTime japan;
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store;
  win::TTestClock clock;
  TInitial s;
  TPatrolOptions options;
};

TEST_F(PatrolFileTest, CourseWithWeekdayAndEveryNSchedulesAreasAndRetries) {
  s.freerun = true;  // does not lift the limit of billing
  // Retries skip codes belonging to the course being written. FTUE is skipped too, although its
  // schedule keeps it out of today's patrol, so only FOTHER is added.
  testsupport::WriteBytes(dir.path() / "crowded.log", "FWEEK\r\nFOTHER\r\nFTUE\r\n");
  const TPatrolResult r = Generator().WriteCourseMok(1, CourseRows(1));
  ASSERT_TRUE(r.written);
  EXPECT_FALSE(r.message.has_value());
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{
                                              "*TITLE", "FWEEK", "*MESTITLE", "01", "*END",  // Wednesday
                                              // FTUE: Tuesdays only; FEVERY: due tomorrow
                                              "*TITLE", "FZERO", "*MESTITLE", "01", "*END",
                                              "*SDL",
                                              "*NEWS",  // never fetched
                                              // bill: at its daily limit
                                              "*GO HP", "HABC", "ABC00001", "hpass",
                                              "*GO PATIO", "*DOWNALL", "PABC", "ABC00002", "ppass",
                                              // retries: FWEEK and FTUE are course entries
                                              "*TITLE", "FOTHER", "*MESTITLE", "04", "*END",
                                          }));
  // An area left out because of its limit does not have its count raised.
  EXPECT_EQ(Forum("bill").patrolsToday, 1);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "mok" / "ttlmok").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // holds the area passwords
}

// Turns on many options at once to pin the order of their lines, which follows neither the order
// of the assignments here nor the alphabet.
TEST_F(PatrolFileTest, OptionLinesInTheirOrder) {
  s.logout = s.modem = s.logsel = s.myarticle = s.libscan = s.nocomment = true;
  options.skipMok = options.rtc = true;  // the kind of patrol, not settings
  // These two work the other way round: switched off, they add *MAILSAVE and *IDCHECKOFF.
  s.maildel = s.idcheck = false;
  s.internet = true;
  s.endcmd = true;
  // Counts from 0, so 1 gives *ID2.
  s.idsel = 1;
  const Lines lists{"*HPLIST", "HABC", "ABC00001", "hpass", "*END", "*PATIOLIST", "PABC", "ABC00002", "ppass", "*END"};
  s.endpath = "C:\\END.BAT";
  // With no rows selected, the file consists of the header alone, which keeps the option lines in
  // view.
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(PatrolFile(), Crlf(Lines{s.logpath, "C:\\END.BAT"} + lists +
                               Lines{"*NEWMAIL", "*EXPERT", "*LOGOUT", "*MAILSAVE", "*MREAD", "*MODEM", "*LOGDATE",
                                     "*HOSOKU", "*INTERNET", "*SKIPMOK", "*MYARTICLE", "*RTC", "*IDCHECKOFF",
                                     "*LIBSCAN", "*NOCOMMENT", "*ENDCMD", "*ID2"}));
  s.endpath.clear();  // *ENDCMD needs a program to run
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(PatrolFile(), Crlf(Lines{s.logpath, ""} + lists +
                               Lines{"*NEWMAIL", "*EXPERT", "*LOGOUT", "*MAILSAVE", "*MREAD", "*MODEM", "*LOGDATE",
                                     "*HOSOKU", "*INTERNET", "*SKIPMOK", "*MYARTICLE", "*RTC", "*IDCHECKOFF",
                                     "*LIBSCAN", "*NOCOMMENT", "*ID2"}));
}

TEST_F(PatrolFileTest, SkipMokAndRtcLinesFollowThePatrolNotTheSettings) {
  s.skipmok = s.rtcflag = true;  // a timed patrol writes its file without them
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header()));
}

// On day 42783 FTUE waits for Tuesday and FEVERY for day 42784. Having nothing to fetch still
// counts as success, and the file is written.
TEST_F(PatrolFileTest, ACourseWhoseForumsAreDueOnAnotherDayGivesTheHeaderOnly) {
  s.accessList.courses[0] = {"FTUE", "FEVERY"};
  ASSERT_TRUE(Generator().WriteCourseMok(1, CourseRows(1)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header()));
}

// The rows passed in narrow the course: it has nine entries, but only FZERO was selected.
TEST_F(PatrolFileTest, OnlySelectedRowsOfACourseAreTaken) {
  ASSERT_TRUE(Generator().WriteCourseMok(1, Rows({"FZERO"})).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*TITLE", "FZERO", "*MESTITLE", "01", "*END"}));
}

TEST_F(PatrolFileTest, DailyLimitWithAndWithoutFreerunAndOnTheNextDay) {
  const Lines section{"*TITLE", "FLIM", "*MESTITLE", "01", "*END"};
  ASSERT_TRUE(Generator().WriteCourseMok(2, CourseRows(2)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header()));

  // Lifts the daily limit of an ordinary forum, unlike that of bill in the course test above.
  s.freerun = true;
  ASSERT_TRUE(Generator().WriteCourseMok(2, CourseRows(2)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + section));

  // Switched off again so that the section can come back only through the new day's reset, not
  // through freerun.
  s.freerun = false;
  clock.Set(kWednesday + kDay);  // Thursday: the count of yesterday is reset
  ASSERT_TRUE(Generator().WriteCourseMok(2, CourseRows(2)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + section));
  // The reset is stored in the settings, and writing the patrol file does not itself count as a
  // patrol.
  EXPECT_EQ(Forum("FLIM").patrolsToday, 0);
}

// A period line holds, after the room number, the interval in days, the last fetch day, the
// weekday bits and whether weekdays apply. With 42778 as last fetch, five days have passed: an
// interval of 2 is due, one of 9 is not. In interval mode the body stamp of 42783 leaves zero days
// for the title check that follows, so the title room drops out.
TEST_F(PatrolFileTest, RoomPeriodsDecideTheRoomsAndAreStamped) {
  struct Case {
    const char* what;
    bool mesalways;
    std::string room3;  // room 3's line of the period file, "" = no period file
    Lines section;
    std::string room3After;  // "" = no period file afterwards
  };
  const Case cases[] = {
      {"interval mode: the body fetch stamps the room, no title fetch", false, "3=2 42778 0 FALSE",
       {"*TITLE", "FROOM", "*ARTICLE", "03", "*MESTITLE", "*END"}, "3=2 42783 0 FALSE"},
      {"interval not passed: neither", false, "3=9 42778 0 FALSE",
       {"*TITLE", "FROOM", "*ARTICLE", "*MESTITLE", "*END"}, "3=9 42778 0 FALSE"},
      {"weekday mode with Wednesday: both", false, "3=2 42778 8 TRUE",
       {"*TITLE", "FROOM", "*ARTICLE", "03", "*MESTITLE", "03", "*END"}, "3=2 42783 8 TRUE"},
      {"mesalways: both", true, "3=9 42778 0 FALSE",
       {"*TITLE", "FROOM", "*ARTICLE", "03", "*MESTITLE", "03", "*END"}, "3=9 42783 0 FALSE"},
      {"no period file: both, and none is created", false, "",
       {"*TITLE", "FROOM", "*ARTICLE", "03", "*MESTITLE", "03", "*END"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings object outlives each pass, so the flag is assigned for every case and not just
    // where it is true.
    s.mesalways = c.mesalways;
    const std::filesystem::path period = dir.path() / "log" / "FROOM" / "FROOM.ini";
    // Removes the file left by the previous case; otherwise the case without a period file would
    // find one.
    std::filesystem::remove(period);
    if (!c.room3.empty()) {
      // The [NOTE] section is there to be lost: the period file is rewritten as a whole, and the
      // expected bytes below hold nothing but [PERIOD].
      store.File("FROOM/FROOM.ini", "[NOTE]\r\nkept?\r\n\r\n[PERIOD]\r\n" + c.room3 + "\r\n\r\n");
    }
    ASSERT_TRUE(Generator().WriteCourseMok(3, CourseRows(3)).written);
    EXPECT_EQ(PatrolFile(), Crlf(Header() + c.section));
    if (c.room3After.empty()) {
      EXPECT_FALSE(std::filesystem::exists(period));
      continue;
    }
    Lines file{"[PERIOD]"};
    // All 21 rooms are written out, and those without a line in the old file get zeros and FALSE.
    // This happens even in the case where no room is stamped.
    for (int room = 1; room <= 21; ++room)
      file.push_back(room == 3 ? c.room3After : std::to_string(room) + "=0 0 0 FALSE");
    file.push_back("");
    EXPECT_EQ(testsupport::ReadBytes(period), Crlf(file));
  }
}

// Both forums ask for the body of room 3. FROOM's entry, five days into nine, holds it back;
// FOTHER has no entry for that room, so 03 must appear. A table kept from FROOM would suppress it.
TEST_F(PatrolFileTest, APeriodTableNeverCarriesAnotherForumsRooms) {
  s.mesalways = false;
  Forum("FOTHER").bodyRooms[2] = 1;  // room 3 too, but FOTHER has no period entry for it
  s.accessList.courses[2] = {"FROOM", "FOTHER"};
  store.File("FROOM/FROOM.ini", "[PERIOD]\r\n3=9 42778 0 FALSE\r\n\r\n");
  store.File("FOTHER/FOTHER.ini", "[PERIOD]\r\n1=0 0 0 FALSE\r\n\r\n");
  ASSERT_TRUE(Generator().WriteCourseMok(3, CourseRows(3)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*TITLE", "FROOM", "*ARTICLE", "*MESTITLE", "*END",
                                                "*TITLE", "FOTHER", "*ARTICLE", "03", "*MESTITLE", "04", "*END"}));
}

// The first date is the stamp of FLIB.lib as year, month and day in two digits each, so the year
// 2000 is written as 00. Library rooms at index 1 and 4 come out as 02 and 05.
TEST_F(PatrolFileTest, LibraryDatesInTheYear2000) {
  ASSERT_TRUE(Generator().WriteCourseMok(4, CourseRows(4)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*TITLE", "FLIB", "*ARTICLE", "*BUL", "*MESTITLE", "01", "*BUL",
                                                "*LIBTITLE", "000105", "871001", "02", "05", "*END"}));
  // Three days out of seven have passed. The whole *LIBTITLE part goes, while bodies and message
  // titles stay as they were.
  Forum("FLIB").libFetchDay = kToday - 3;  // interval 7 not passed: no library titles
  ASSERT_TRUE(Generator().WriteCourseMok(4, CourseRows(4)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*TITLE", "FLIB", "*ARTICLE", "*BUL", "*MESTITLE", "01", "*BUL",
                                                "*END"}));
}

TEST_F(PatrolFileTest, TitleLimitStartGivesAnRcLine) {
  s.titlelmt = true;
  // The lookup gets the forum index from 0 and the room from 1, so this matches room 01 of FWEEK.
  // A result of 0 means no start, which is why FZERO has no RC line.
  auto limitStart = [](int forum, int room) -> std::uint16_t { return forum == 0 && room == 1 ? 70 : 0; };
  TPatrolFileGenerator g(s, clock, options, limitStart, (dir.path() / "crowded.log").string());
  ASSERT_TRUE(g.WriteCourseMok(1, Rows({"FWEEK", "FZERO"})).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*TITLE", "FWEEK", "*MESTITLE", "RC 70", "01", "*END",
                                                "*TITLE", "FZERO", "*MESTITLE", "01", "*END"}));
}

// A hand-made selection ignores schedules and limits: FTUE is written on a Wednesday and bill
// despite its reached limit. The codes are passed out of order on purpose; the sections must
// follow the rows of the main list.
TEST_F(PatrolFileTest, SelectionWritesEveryAreaWithoutSchedulesAndClearsTheOneShotFlags) {
  s.myForumFetch = s.bbsListFetch = s.service = true;
  s.internet = true;
  s.highspeed = 3;  // *INTERNET once
  Forum("FLIB").libFetchDay = kToday;  // not due, but getlib fetches the library titles anyway
  s.getlib = true;
  const TPatrolResult r = Generator().WriteSelectionMok(Rows({"news", "FLIB", "bill", "HABC", "PABC", "sdl", "FTUE"}));
  ASSERT_TRUE(r.written);
  Lines header = Header();
  // Index 16 is where *ID1 stands, so the new line lands just before it and after *HOSOKU.
  header.insert(header.begin() + 16, "*INTERNET");
  EXPECT_EQ(PatrolFile(), Crlf(header + Lines{"*MYFORUM", "*BBSLIST", "*ALLFORUM",
                                              "*TITLE", "FTUE", "*MESTITLE", "01", "*END",
                                              "*TITLE", "FLIB", "*ARTICLE", "*BUL", "*MESTITLE", "01", "*BUL",
                                              "*LIBTITLE", "000105", "871001", "02", "05", "*END",
                                              "*BILL",
                                              "*GO HP", "HABC", "ABC00001", "hpass",
                                              "*GO PATIO", "*DOWNALL", "PABC", "ABC00002", "ppass",
                                              "*SDL", "*NEWS"}));
  // These requests are used up once the file is written; the failing write in the last test must
  // leave them standing.
  EXPECT_FALSE(s.myForumFetch || s.bbsListFetch || s.service);
  EXPECT_EQ(s.accessList.courses[4][0], "FTUE");  // the selection is course 5, in row order
  EXPECT_EQ(s.accessList.courses[4][6], "news");
}

// *LOGIN takes the place of the selected areas' sections. FWEEK still counts as selected, so its
// retry is dropped and only FOTHER follows.
TEST_F(PatrolFileTest, LoginWritesOnlyTheHeaderLoginAndRetries) {
  s.myForumFetch = true;
  testsupport::WriteBytes(dir.path() / "crowded.log", "FWEEK\r\nFOTHER\r\n");
  s.login = true;
  ASSERT_TRUE(Generator().WriteSelectionMok(Rows({"FWEEK"})).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*LOGIN", "*TITLE", "FOTHER", "*MESTITLE", "04", "*END"}));
  EXPECT_TRUE(s.myForumFetch);  // not written, so still pending
}

TEST_F(PatrolFileTest, ExtraScriptWithAndWithoutItsLabel) {
  s.scriptflag = true;
  // The first line names the script in the MOK folder, the second the label to call in it.
  store.File("script.dat", "sub.scr\r\nLOOP\r\n");
  // Has no LOOP label. The script is then copied whole, and an EXECSUB routine that shows an error
  // message is added, so the call still finds its target.
  testsupport::WriteBytes(dir.path() / "mok" / "sub.scr", "start:\r\nsend x\r\nreturn\r\n");
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*SCRIPTSTART"}));
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok" / "execute.scr"),
            Crlf({"start:", "send x", "return", "EXECSUB:",
                  "timeoutmessage \"サブルーチンの指定に誤りがあります\",3", "return"}));

  // With scriptend also on, *SCRIPTEND replaces *SCRIPTSTART. The label is found this time and
  // comes out renamed to EXECSUB, the fixed name in the generated script.
  s.scriptend = true;
  testsupport::WriteBytes(dir.path() / "mok" / "sub.scr", "LOOP:\r\nsend x\r\nreturn\r\n");
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*SCRIPTEND"}));
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok" / "execute.scr"), Crlf({"EXECSUB:", "send x", "return"}));

  store.File("script.dat", "../sub.scr\r\nLOOP\r\n");  // a script outside the MOK folder is not read
  // This file exists and has the label, so reading it would put its second line into execute.scr.
  // Instead execute.scr keeps the content of the run before, and the patrol file is written all
  // the same.
  testsupport::WriteBytes(dir.path() / "sub.scr", "LOOP:\r\nsecret\r\n");
  ASSERT_TRUE(Generator().WriteCourseMok(2, {}).written);
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok" / "execute.scr"), Crlf({"EXECSUB:", "send x", "return"}));
}

// Being listed in topic.lst makes a forum a topic forum, here from the second line. Its .dat file
// then supplies the rooms: lines under [MAIN] become *MES and those under [LIB] become *LIB.
TEST_F(PatrolFileTest, TopicForumFromItsSelectionFile) {
  s.forums[11].code = "FTOPIC";
  // The forum sits at index 11 but its row at 13, since 11 and 12 hold sdl and news; the code has
  // to join them.
  s.accessTitles[13].code = "FTOPIC";
  store.File("topic.lst", "FOTHER2\r\nFTOPIC\r\n");
  store.File("FTOPIC.dat", "[MAIN]\r\n3,1\r\n4\r\n\r\n[LIB]\r\n05\r\n06\r\n");
  // The stamp of the .L05 file gives 991231 after *LIB 05. Room 06 has no such file, so no dates
  // follow it.
  store.At(testsupport::DosStamp(1999, 12, 31)).File("FTOPIC/FTOPIC.L05", "x\r\n");
  ASSERT_TRUE(Generator().WriteSelectionMok(Rows({"FTOPIC"})).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*GO TOPIC", "*FTOPIC", "*MES 3,1", "*MES 4", "*LIB 05", "991231",
                                                "871001", "*LIB 06", "*END"}));
  // A header that no blank line precedes leaves the other mode on: the line goes out in both forms.
  store.File("FTOPIC.dat", "[MAIN]\r\n3\r\n[LIB]\r\n05\r\n");
  // The [LIB] header itself is taken as a message line, giving *MES [LIB], and 05 then appears
  // under both *MES and *LIB.
  ASSERT_TRUE(Generator().WriteSelectionMok(Rows({"FTOPIC"})).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header() + Lines{"*GO TOPIC", "*FTOPIC", "*MES 3", "*MES [LIB]", "*MES 05",
                                                "*LIB 05", "991231", "871001", "*END"}));
  s.accessList.courses[0] = {"FTOPIC"};
  Forum("FTOPIC").schedule = 4;  // Tuesdays: the course leaves it out
  ASSERT_TRUE(Generator().WriteCourseMok(1, CourseRows(1)).written);
  EXPECT_EQ(PatrolFile(), Crlf(Header()));
}

TEST_F(PatrolFileTest, APatrolFileThatCannotBeWrittenIsReportedAndLeavesThePendingWork) {
  // The entry inside makes the folder non-empty, so a plain remove cannot clear the way for the
  // new file either.
  std::filesystem::create_directories(dir.path() / "mok" / "ttlmok" / "x");  // cannot be replaced
  s.service = true;
  s.mesalways = false;
  // Room 3 is due, with five days passed out of two, so a successful run would stamp it 42783.
  // Unchanged bytes afterwards show that stamping waits for the patrol file.
  const std::string period = store.File("FROOM/FROOM.ini", "[PERIOD]\r\n3=2 42778 0 FALSE\r\n\r\n");
  const TPatrolResult r = Generator().WriteCourseMok(3, CourseRows(3));
  EXPECT_FALSE(r.written);
  TMokMessage expected{TMokMessage::Series::Error, 1, 1, 0x10};
  // The message carries the name with a trailing dot, although the file on disk is read without
  // one.
  expected.path = dosfs::Join(s.mokpath, "ttlmok.");
  expected.cause = dosfs::Error::Denied;  // a folder stands where the file would go
  EXPECT_EQ(r.message, expected);
  EXPECT_TRUE(s.service);  // *ALLFORUM is still to be sent
  EXPECT_EQ(testsupport::ReadBytes(period), "[PERIOD]\r\n3=2 42778 0 FALSE\r\n\r\n");  // room not stamped
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "mok" / "ttlmok"));

  // The other way to fail: the MOK folder itself does not exist.
  s.mokpath = dir / "missing";
  EXPECT_FALSE(Generator().WriteCourseMok(1, CourseRows(1)).written);
}

}  // namespace
