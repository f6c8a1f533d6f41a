// The main window's timer: caption, timed patrols, mail check, end action, browse refresh and the
// 200 ms watch over an engine patrol.
#include <gtest/gtest.h>

#include "patrol_fixture.h"

namespace testsupport {
namespace {

// Drives the main window's timer by hand: a test sets options and time marks, moves the test
// clock, sends a tick and then reads the recorded calls, the caption or the marks. Course writes
// report failure by default, so a timed patrol can fall due and be counted without starting an
// engine or terminal. Tests of the engine watch start a patrol with a scripted engine instead and
// advance the clock.
class TPatrolTimer : public TPatrolTest {
 protected:
  TPatrolTimer() {
    settings_.timeroff = false;
    settings_.terminal = false;
    main_->writeSucceeds = false;  // timed patrols write their file; no start unless a test wants one
  }
  void At(int day, int hour, int minute, int second = 0) {
    drv_->Clock().Set(LocalTime(1996, 1, day, hour, minute, second));
  }
  // The order matters: the tick must see the new time, and the messages it posts must be delivered
  // before a test reads the caption.
  void TickAt(int day, int hour, int minute, int second = 0) {
    At(day, hour, minute, second);
    Tick();
    drv_->RunUntilIdle();
  }
};

// Each row starts from fresh settings with both time marks at the row's own time; setup then moves
// a mark back or sets options. BuildCaption is called directly, without a tick.
TEST_F(TPatrolTimer, CaptionTable) {
  struct TCase {
    const char* behaviour;
    std::function<void(TInitial&, TPatrolMembers&)> setup;
    int hour, minute;
    std::string caption;
  };
  const TCase cases[] = {
      {"timer off", [](TInitial& s, TPatrolMembers&) { s.timeroff = true; }, 12, 0, "MOKTUR"},
      {"start wait", [](TInitial&, TPatrolMembers& m) { m.StartWait = 3; }, 12, 0, "MOKTUR  休止中 -  ID1"},
      {"the mail check in 35 minutes with scheduled patrols on",
       [](TInitial& s, TPatrolMembers& m) {
         // Hours are given as text: " 1.000" is 60 minutes, 25 of them gone, so 35 remain.
         // timerfix is on but the row sets no fixed time, so AUTO appears without a time of its
         // own.
         s.timermchk = s.timerauto = s.timerfix = true;
         s.mailp = " 1.000";
         m.LastMailCheckAt -= 25;
       },
       12, 0, "MOKTUR  35分後 -  MAIL AUTO ID1"},
      {"fixed times across midnight: the nearest counts",
       [](TInitial& s, TPatrolMembers&) {
         // Seen at 23:50, 0:10 is 20 minutes away and 23:55 only 5, so the second slot wins.
         s.timerauto = s.timerfix = true;
         s.set1h = "0", s.set1m = "10", s.set2h = "23", s.set2m = "55";
       },
       23, 50, "MOKTUR  5分後 -  AUTO ID1"},
      {"a fixed time after midnight",
       [](TInitial& s, TPatrolMembers&) {
         s.timerauto = s.timerfix = true;
         s.set3h = "0", s.set3m = "10";
       },
       23, 50, "MOKTUR  20分後 -  AUTO ID1"},
      {"the interval",
       [](TInitial& s, TPatrolMembers& m) {
         s.timerauto = true;
         s.setp = " 2.000";
         m.LastTimedPatrolAt -= 30;
       },
       12, 0, "MOKTUR  90分後 -  AUTO ID1"},
      {"the mail check across midnight: 23:20 + 2 hours seen at 00:10",
       [](TInitial& s, TPatrolMembers& m) {
         // 50 minutes before 00:10 is 23:20 on the day before, and 120 less 50 leaves 70. The
         // marks are absolute minutes, so the subtraction carries across midnight.
         s.timermchk = true;
         s.mailp = " 2.000";
         m.LastMailCheckAt -= 50;
       },
       0, 10, "MOKTUR  70分後 -  MAIL ID1"},
      {"flags in order, second ID and the previous ID",
       [](TInitial& s, TPatrolMembers&) {
         s.timermok = s.endcmd = s.rasFlag = true;
         s.idsel = 1;
         s.previd = "OLD";
       },
       12, 0, "MOKTUR  -  MOK SHUT RAS ID2 OLD"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    TInitial s;
    s.timeroff = false;
    s.user_id = "ID1";
    s.user_id2 = "ID2";
    const std::time_t now = LocalTime(1996, 1, 17, c.hour, c.minute);
    TPatrolMembers m;
    m.LastMailCheckAt = m.LastTimedPatrolAt = AbsoluteMinute(now);
    c.setup(s, m);
    EXPECT_EQ(driver::Show(BuildCaption(s, m, now)), driver::Show(c.caption));
  }
}

TEST_F(TPatrolTimer, TickPostsTheCaption) {
  settings_.user_id = "ID1";
  ResetTimedMarks(main_->Members(), drv_->Clock());
  TickAt(16, 12, 0, 10);
  EXPECT_EQ(Caption(), "MOKTUR  -  ID1");
}

// The write fails here, yet the patrol is not tried again at the next tick: the attempt alone uses
// up the time. The ticks at 7:04:40 and 7:04:50 are too early, and of the six ticks in 7:05 just
// one writes course 2.
TEST_F(TPatrolTimer, FixedTimeRunsOnceInItsMinute) {
  settings_.timerauto = settings_.timerfix = true;
  settings_.set1h = "7";
  settings_.set1m = "05";
  settings_.autoroot = "2";
  At(16, 7, 0);
  ResetTimedMarks(main_->Members(), drv_->Clock());
  for (int second : {40, 50}) TickAt(16, 7, 4, second);
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 0);
  for (int second = 0; second < 60; second += 10) TickAt(16, 7, 5, second);
  TickAt(16, 7, 6, 0);
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 1);
  EXPECT_EQ(main_->Members().LastTimedPatrol, 7 * 60 + 5);
  EXPECT_TRUE(settings_.autoRun);
  EXPECT_EQ(settings_.mainmode, 1);
  // The next day the same minute runs again.
  TickAt(17, 7, 5, 0);
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 2);
}

// StartWait counts ticks, not minutes: the ticks at 7:05 and 7:06 use up two of three, and the one
// at 7:07 ends the wait and runs the missed patrol in the same call. The tick ten seconds later
// must not repeat it.
TEST_F(TPatrolTimer, FixedTimeMissedDuringTheStartWaitRunsWhenItEnds) {
  settings_.timerauto = settings_.timerfix = true;
  settings_.set1h = "7";
  settings_.set1m = "05";
  settings_.autoroot = "1";
  At(16, 7, 0);
  ResetTimedMarks(main_->Members(), drv_->Clock());
  main_->Members().StartBlock = true;
  main_->Members().StartWait = 3;
  TickAt(16, 7, 5, 0);
  TickAt(16, 7, 6, 0);
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 0);
  TickAt(16, 7, 7, 0);  // the wait ends here
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 1);
  TickAt(16, 7, 7, 10);
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 1);
}

// 23:20 plus 120 minutes is 1:20. At 0:10 there are 70 minutes left, at 1:19:50 the check is still
// early, and at 1:20:00 it runs as course 5.
TEST_F(TPatrolTimer, MailCheckAcrossMidnight) {
  settings_.timermchk = true;
  settings_.mailp = " 2.000";
  At(16, 23, 20);
  ResetTimedMarks(main_->Members(), drv_->Clock());
  TickAt(17, 0, 10);
  EXPECT_NE(Caption().find("70分後"), std::string::npos) << driver::Show(Caption());
  TickAt(17, 1, 19, 50);
  EXPECT_EQ(main_->Count("WriteCourseMok 5"), 0);
  TickAt(17, 1, 20, 0);
  EXPECT_EQ(main_->Count("WriteCourseMok 5"), 1);
  EXPECT_EQ(main_->Members().Course, 5);
  EXPECT_EQ(main_->Members().LastMailCheck, 80);
  TickAt(17, 1, 20, 10);
  EXPECT_EQ(main_->Count("WriteCourseMok 5"), 1);
}

// The due time has the same minute of the day as the mark, so only a count that includes the day
// can tell 0 minutes at 9:00:10 from 1440 a day later.
TEST_F(TPatrolTimer, TwentyFourHourInterval) {
  settings_.timerauto = true;
  settings_.setp = "24.000";
  At(16, 9, 0);
  ResetTimedMarks(main_->Members(), drv_->Clock());
  TickAt(16, 9, 0, 10);
  TickAt(17, 8, 59, 50);
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 0);
  TickAt(17, 9, 0, 0);
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 1);
}

// Course 5 is the one the mail check writes, yet as autoroot it falls back to 1, just like zero,
// an empty text or a letter.
TEST_F(TPatrolTimer, AutorootOutsideTheCoursesFallsBackToCourseOne) {
  settings_.timerauto = true;
  settings_.setp = " 1.000";
  const struct {
    const char* autoroot;
    int course;
  } cases[] = {{"3", 3}, {"0", 1}, {"5", 1}, {"", 1}, {"x", 1}};
  int day = 16;
  for (const auto& c : cases) {
    settings_.autoroot = c.autoroot;
    main_->calls.clear();
    TickAt(++day, 12, 0);  // a day later: the interval has passed
    EXPECT_EQ(main_->Count("WriteCourseMok " + std::to_string(c.course)), 1) << c.autoroot;
  }
}

// The member's settings hold the opposite of what a timed patrol uses, so a patrol that wrote its
// own options into them would fail the checks at the end, both in memory and in the saved file.
TEST_F(TPatrolTimer, TimedPatrolRunsMinimizedWithoutRtcAndProcessesMokOnlyWithTimermok) {
  settings_.timerauto = true;
  settings_.setp = " 1.000";
  settings_.autoroot = "1";
  settings_.skipmok = false;
  settings_.iconic = false;
  settings_.rtcflag = true;
  AccessTitles({"FA", "FB"});
  Course(1, {"FB"});
  for (bool timermok : {false, true}) {
    SCOPED_TRACE(timermok ? "timermok" : "no timermok");
    settings_.timermok = timermok;
    TickAt(timermok ? 18 : 17, 12, 0);  // a day later: the interval has passed
    // FB is the second access title, hence row 1.
    EXPECT_EQ(main_->selectedAtWrite, std::vector<int>{1});
    EXPECT_EQ(main_->optionsAtWrite.skipMok, !timermok);
    EXPECT_TRUE(main_->optionsAtWrite.iconic);
    EXPECT_FALSE(main_->optionsAtWrite.rtc);
    EXPECT_EQ(driver::TDriver::Text(*main_, 162), "巡回１(&1)");
  }
  // The kind of patrol is no setting: the member's values stay, also in the file saved with the
  // patrol file.
  EXPECT_FALSE(settings_.skipmok);
  EXPECT_FALSE(settings_.iconic);
  EXPECT_TRUE(settings_.rtcflag);
  const std::string saved = ReadBytes(env_.Cwd() / "MOKTUR.INI");
  for (const char* line : {"skipmok=FALSE\r\n", "iconic=FALSE\r\n", "rtcflag=TRUE\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// The end action is due at 22:30, but Busy holds it for that whole minute. It is kept, not
// dropped, and has run exactly once after the two ticks in 22:31.
TEST_F(TPatrolTimer, EndActionRunsOnceAndWaitsForARunningEnginePatrol) {
  settings_.timerauto = settings_.timeshut = settings_.closeend = true;
  settings_.set4h = "22";
  settings_.set4m = "30";
  settings_.terminal = true;
  com_.Busy = true;  // an engine patrol runs
  for (int second = 0; second < 60; second += 10) TickAt(16, 22, 30, second);
  EXPECT_EQ(main_->Count("CloseProgram"), 0);
  com_.Busy = false;
  TickAt(16, 22, 31, 0);
  TickAt(16, 22, 31, 10);
  EXPECT_EQ(main_->Count("CloseProgram"), 1);

  // Ending the session goes through ExitWindows, once in the minute.
  settings_.closeend = false;
  // With closeend and endlink both off, the end action leaves the session instead of closing the
  // program.
  settings_.endlink = false;
  for (int second = 0; second < 60; second += 10) TickAt(17, 22, 30, second);
  EXPECT_EQ(main_->Count("ExitSession"), 1);
}

TEST_F(TPatrolTimer, TimedPatrolsDueDuringAnEnginePatrolRunAfterIt) {
  settings_.terminal = true;
  settings_.timermchk = settings_.timerauto = settings_.timerfix = true;
  settings_.mailp = " 1.000";
  settings_.set1h = "7";
  settings_.set1m = "5";
  settings_.autoroot = "2";
  At(16, 5, 0);
  // From 5:00 the hourly mail check falls due at 6:00 and the fixed patrol at 7:05, so both are
  // waiting behind Busy.
  ResetTimedMarks(main_->Members(), drv_->Clock());
  com_.Busy = true;  // an engine patrol runs
  for (int second = 0; second < 60; second += 10) TickAt(16, 7, 5, second);
  EXPECT_EQ(main_->Count("WriteCourseMok 5") + main_->Count("WriteCourseMok 2"), 0);
  com_.Busy = false;
  // The failed write starts no engine, so neither patrol holds up the other, and both have run
  // once after these two ticks.
  TickAt(16, 7, 6, 0);
  TickAt(16, 7, 6, 10);
  EXPECT_EQ(main_->Count("WriteCourseMok 5"), 1);
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 1);

  // A mail check that starts an engine patrol holds back the patrol due in the same tick.
  main_->writeSucceeds = true;
  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  settings_.timerfix = false;
  settings_.setp = " 0.500";
  // Both marks date from 7:06, so 60 minutes have passed: exactly the mail interval and twice the
  // half hour. The mail check comes first and sets Busy, which leaves course 2 at its earlier
  // count.
  TickAt(16, 8, 6, 0);  // the mail check and the half-hour interval both due
  EXPECT_EQ(main_->Count("WriteCourseMok 5"), 2);
  EXPECT_TRUE(com_.Busy);
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 1);
}

TEST_F(TPatrolTimer, EndActionStartsTheProgramOnce) {
  settings_.timerauto = settings_.timeshut = settings_.endcmd = settings_.endlink = true;
  settings_.set4h = "22";
  settings_.set4m = "30";
  const std::filesystem::path script = env_.Root() / "end.sh";
  const std::filesystem::path out = env_.Root() / "end.txt";
  // The script appends, so the file's length is the number of starts.
  WriteBytes(script, "#!/bin/sh\nprintf 'x' >> \"" + out.string() + "\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  settings_.endpath = script.string();
  TChildWatch children;
  for (int second = 0; second < 60; second += 10) TickAt(16, 22, 30, second);
  children.WaitForChildren();
  EXPECT_EQ(ReadBytes(out), "x");
  EXPECT_EQ(main_->Count("CloseProgram") + main_->Count("ExitSession"), 0);
}

TEST_F(TPatrolTimer, BrowseListRefreshEveryTwelfthTick) {
  settings_.mainmode = 0;
  settings_.listflag = true;
  // Ticks are counted, not seconds: these eleven are one second apart and the twelfth brings the
  // refresh. The count then begins again, with viewer choosing the unread list.
  for (int i = 0; i < 11; ++i) TickAt(16, 12, 1, i);
  EXPECT_EQ(main_->Count("ShowNewestList"), 0);
  TickAt(16, 12, 2, 0);
  EXPECT_EQ(main_->Count("ShowNewestList"), 1);
  settings_.viewer = true;
  for (int i = 0; i < 12; ++i) TickAt(16, 12, 3, i);
  EXPECT_EQ(main_->Count("ShowUnreadList"), 1);
  // Minimized: no refresh, and without a "mail" slot the icon never changes.
  main_->Show(owl::SW_SHOWMINIMIZED);
  for (int i = 0; i < 24; ++i) TickAt(16, 12, 4, i);
  EXPECT_EQ(main_->Count("ShowUnreadList"), 1);
  EXPECT_EQ(main_->Count("MailIcon on") + main_->Count("MailIcon off"), 0);
}

TEST_F(TPatrolTimer, EnginePatrolWithTheTimerOffAnimatesWatchesAndEnds) {
  settings_.timeroff = true;
  settings_.terminal = true;
  settings_.mainmode = 1;
  settings_.listflag = true;
  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  TScriptedEngine::TLog log;
  std::vector<TScriptedEngine::TStep> steps = {
      [](TCominit& c) { c.Online = true; },
      [](TCominit& c) {
        c.TitleForum = "FABC";
        c.TitleArrived = true;
      },
      [](TCominit& c) { c.SaveEnable = c.SaveRequest = true; },
  };
  // Filler steps put time between the save request and going offline; the poll after the last step
  // then ends the patrol.
  for (int i = 0; i < 30; ++i) steps.push_back([](TCominit&) {});
  steps.push_back([](TCominit& c) { c.Online = false; });
  main_->makeEngine = [&] { return std::make_unique<TScriptedEngine>(steps, log); };

  ASSERT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->RunUntilIdle();
  EXPECT_TRUE(main_->Members().Patrolling);
  drv_->AdvanceClock(1000);
  EXPECT_EQ(main_->Members().AnimationTick, 5);  // five ticks of 200 ms

  drv_->AdvanceClock(1000);
  EXPECT_GT(main_->animationSteps, 0);
  EXPECT_FALSE(com_.TitleArrived);
  EXPECT_EQ(main_->Count("ShowPatrolledList"), 1);
  EXPECT_EQ(settings_.mainmode, 0);
  EXPECT_FALSE(com_.SaveRequest);
  EXPECT_TRUE(std::filesystem::exists(env_.Cwd() / "MOKTUR.INI"));

  // Switching the timer off once more keeps the watch.
  main_->SendMessage(owl::WM_USER, 14, 0);
  drv_->AdvanceClock(10000);
  EXPECT_EQ(log.starts, 1);
  EXPECT_FALSE(com_.Busy);
  EXPECT_FALSE(main_->Members().Patrolling);
  EXPECT_EQ(main_->Count("ShowIdlePicture"), 1);
  EXPECT_FALSE(drv_->App().HasTimer(main_->Handle(), 1));  // afterwards no timer runs
  // The register still holds the entry; only the window behind it is gone.
  EXPECT_FALSE(main_->ChildWindows()[0]->IsWindow());
}

TEST_F(TPatrolTimer, TimerOffEnginePatrolKeepsItsTenSecondStepsButStartsNoTimedPatrol) {
  settings_.timeroff = true;
  settings_.terminal = true;
  settings_.timermchk = settings_.timerauto = settings_.timeshut = settings_.closeend = true;
  settings_.mailp = settings_.setp = " 1.000";
  // The fixture's clock starts at 12:00, so the end action is due as well and must not run.
  settings_.set4h = "12";
  settings_.set4m = "0";
  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  TScriptedEngine::TLog log;
  std::vector<TScriptedEngine::TStep> steps = {[](TCominit& c) { c.ini->dividedForumRequest = true; }};
  for (int i = 0; i < 200; ++i) steps.push_back([](TCominit&) {});
  main_->makeEngine = [&] { return std::make_unique<TScriptedEngine>(steps, log); };
  main_->Members().LastMailCheckAt = main_->Members().LastTimedPatrolAt = 0;  // both long due

  ASSERT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->RunUntilIdle();
  // If the wait were left in place, it could be what stops the timed patrols, and the checks below
  // would prove less.
  main_->Members().StartBlock = false;  // past the start wait
  main_->Members().StartWait = 0;
  drv_->AdvanceClock(10000);

  EXPECT_TRUE(com_.Busy);
  EXPECT_EQ(main_->Count("OpenDividedForumDialog"), 1);
  EXPECT_FALSE(settings_.dividedForumRequest);
  EXPECT_EQ(Caption(), "MOKTUR");
  EXPECT_EQ(main_->Count("WriteCourseMok 5") + main_->Count("WriteCourseMok 1"), 0);
  EXPECT_EQ(main_->Count("CloseProgram"), 0);
  main_->ChildWindows()[0]->Destroy();  // the engine refers to this test's log
}

TEST_F(TPatrolTimer, EnginePatrolEndReturnsToTenSeconds) {
  settings_.terminal = true;
  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  TScriptedEngine::TLog log;
  main_->makeEngine = [&] {
    // With one step, the first poll runs it and the second returns false, which ends the patrol
    // within the second advanced below.
    return std::make_unique<TScriptedEngine>(std::vector<TScriptedEngine::TStep>{[](TCominit&) {}}, log);
  };
  ASSERT_TRUE(main_->SetTimer(1, kTimerMs));
  ASSERT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->AdvanceClock(1000);
  EXPECT_FALSE(main_->Members().Patrolling);
  const std::optional<std::uint64_t> due = drv_->App().NextTimerDue();
  ASSERT_TRUE(due);
  // A timer still on the short interval could not have more than kPatrolTimerMs left, so this
  // shows the long one is back.
  EXPECT_GT(*due, kPatrolTimerMs);
  EXPECT_LE(*due, kTimerMs);
}

}  // namespace
}  // namespace testsupport
