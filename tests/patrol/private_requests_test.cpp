// The main window's private requests: the dispatch table of codes 0-22.
#include <gtest/gtest.h>

#include "dll/request_codes.h"
#include "patrol_fixture.h"

namespace testsupport {
namespace {

class TUserCommands : public TPatrolTest {
 protected:
  // Sets the driver's clock to a fixed 11:30, so tests that store the time as minutes of the day
  // can expect an exact number.
  void At1130() { drv_->Clock().Set(LocalTime(1996, 1, 16, 11, 30)); }
};

// Sends each row's code and argument to one shared window and compares the recorded calls, in
// order, with the mode left behind. An empty call list means that the request must reach none of
// the recorded methods.
TEST_F(TUserCommands, DispatchTable) {
  struct TCase {
    const char* behaviour;
    int mode;  // mainmode before
    unsigned code;
    long argument;
    std::vector<std::string> calls;
    int modeAfter;
  };
  const TCase cases[] = {
      {"0/1: mode button 1 of the current mode", 1, 0, 1, {"PressModeButton 1"}, 1},
      {"0/5: mode button 5", 2, 0, 5, {"PressModeButton 5"}, 2},
      {"0/6 in setup mode rebuilds the forum list", 2, 0, 6, {"ShowUpdatedList"}, 2},
      {"0/7 does nothing", 2, 0, 7, {}, 2},
      {"0/0 does nothing", 0, 0, 0, {}, 0},
      {"1: patrol of the selected rows", 1, 1, 0, {"WriteSelectionMok"}, 1},
      {"2: the month menu", 0, 2, 0, {"UpdateMonthMenu"}, 0},
      {"3-9: nothing", 1, 5, 0, {}, 1},
      {"10 in browse mode does nothing", 0, 10, 0, {}, 0},
      {"10 in patrol mode does nothing", 1, 10, 0, {}, 1},
      {"11: browse mode", 1, 11, 0, {"ShowBrowseMode"}, 0},
      {"16: close the program", 0, 16, 0, {"CloseProgram"}, 0},
      {"17 in setup mode", 2, 17, 0, {"ShowSetupMode"}, 2},
      {"17 in patrol mode", 1, 17, 0, {"ShowPatrolMode"}, 1},
      {"18 re-checks the radios", 0, 18, 0, {"ShowBrowseMode", "CheckOptionRadios"}, 0},
      {"19 with another argument does nothing", 1, 19, 2, {}, 1},
      {"20: browse mode and the updated list", 1, 20, 0, {"ShowBrowseMode", "ShowUpdatedList"}, 0},
      {"21: as 20, then patrol mode", 2, 21, 0, {"ShowBrowseMode", "ShowUpdatedList", "ShowPatrolMode"}, 1},
      {"22 is ignored", 1, 22, 0, {}, 1},
      {"a large code is ignored", 1, 0x10000, 0, {}, 1},
  };
  main_->writeSucceeds = false;  // request 1 writes its file; nothing starts
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // The rows share one window and one settings object, so mode, call record and filter are set
    // anew for each row. Code 11, for example, leaves mode 0 behind, which would spoil the next
    // row that starts in mode 2.
    settings_.mainmode = static_cast<std::int16_t>(c.mode);
    main_->calls.clear();
    // A value other than 0 makes a reset visible: after code 17 the filter must be 0, after every
    // other code in the table still 3.
    main_->Members().GroupFilter = 3;
    main_->SendMessage(owl::WM_USER, c.code, c.argument);
    // Lets pending work finish first, so that calls made after SendMessage returns are compared
    // too.
    drv_->RunUntilIdle();
    EXPECT_EQ(main_->calls, c.calls);
    EXPECT_EQ(settings_.mainmode, c.modeAfter);
    EXPECT_EQ(main_->Members().GroupFilter, c.code == 17 ? 0 : 3);
  }
}

// The library view is on during both requests, but just the first brings the list back; the second
// goes to browse mode and the radios. The calls are not cleared in between, so the expected list
// covers both requests in order.
TEST_F(TUserCommands, LibraryListIsShownAgainOnlyByRequest17) {
  settings_.mainmode = 0;
  settings_.libraryView = true;
  main_->SendMessage(owl::WM_USER, request::UM_RESHOW_MODE, 0);
  main_->SendMessage(owl::WM_USER, request::UM_RESHOW_OPTIONS, 0);
  EXPECT_EQ(main_->calls, (std::vector<std::string>{"ShowLibraryList", "ShowBrowseMode", "CheckOptionRadios"}));
}

// Plays the offer once with Yes and once with No. Both answers show the access list and set Course
// to 5; only Yes goes on to patrol mode and the patrol of the selection.
TEST_F(TUserCommands, OfferPatrolInSetupMode) {
  main_->writeSucceeds = false;
  for (int answer : {win::IDYES, win::IDNO}) {
    settings_.mainmode = 2;
    main_->calls.clear();
    // Starting from 0 proves that the request itself sets the 5 checked at the end of each round.
    main_->Members().Course = 0;
    main_->Members().ManualSelection = true;
    // The boxes are queued before the request because both open while it runs: first question 103,
    // then text 105 after Yes or 104 after No.
    drv_->ExpectBox(Message().GetText(103), answer);
    drv_->ExpectBox(Message().GetText(answer == win::IDYES ? 105 : 104));
    main_->SendMessage(owl::WM_USER, request::UM_OFFER_PATROL, 0);
    if (answer == win::IDYES) {
      EXPECT_EQ(main_->calls, (std::vector<std::string>{"ShowAccessList", "ShowPatrolMode", "WriteSelectionMok"}));
      EXPECT_EQ(settings_.mainmode, 1);
      EXPECT_FALSE(main_->Members().ManualSelection);
    } else {
      EXPECT_EQ(main_->calls, std::vector<std::string>{"ShowAccessList"});
      EXPECT_EQ(settings_.mainmode, 2);
    }
    EXPECT_EQ(main_->Members().Course, 5);
  }
}

TEST_F(TUserCommands, TimerOnOffAndRefused) {
  At1130();
  main_->SendMessage(owl::WM_USER, request::UM_TIMER_ON, 0);
  EXPECT_TRUE(drv_->App().HasTimer(main_->Handle(), 1));
  // Switching the timer on starts both time marks at the current minute of the day, here 11 * 60 +
  // 30 = 690.
  EXPECT_EQ(main_->Members().LastMailCheck, 11 * 60 + 30);
  EXPECT_EQ(main_->Members().LastTimedPatrol, 11 * 60 + 30);
  main_->SendMessage(owl::WM_USER, request::UM_TIMER_OFF, 0);
  EXPECT_FALSE(drv_->App().HasTimer(main_->Handle(), 1));

  // Starts as false, so that true after the refused request shows that the failure switched the
  // timer setting off.
  settings_.timeroff = false;
  drv_->App().SetTimersRefused(true);
  drv_->ExpectBox(Message().GetError(56));
  main_->SendMessage(owl::WM_USER, request::UM_TIMER_ON, 0);
  EXPECT_TRUE(settings_.timeroff);
  EXPECT_EQ(drv_->Boxes().back().caption, Message().GetCaption(1));
}

// The timer is started by hand first. With the outside terminal chosen, the patrol-started notice
// must neither set Patrolling nor move the time at which that timer is due.
TEST_F(TUserCommands, PatrolStateWithTheOutsideTerminalChangesNothing) {
  settings_.terminal = false;
  // An ASSERT, because without a running timer the due time checked below would mean nothing.
  ASSERT_TRUE(main_->SetTimer(1, kTimerMs));
  main_->SendMessage(owl::WM_USER, request::UM_PATROL_STATE, request::kPatrolStarted);
  EXPECT_FALSE(main_->Members().Patrolling);
  EXPECT_EQ(drv_->App().NextTimerDue(), std::optional<std::uint64_t>(kTimerMs));
}

TEST_F(TUserCommands, CaptionRequestSetsTheFrameCaption) {
  settings_.timeroff = false;
  settings_.user_id = "ABC01234";
  main_->Members().StartWait = 5;
  main_->SendMessage(owl::WM_USER, request::UM_CAPTION, 0);
  EXPECT_EQ(Caption(), "MOKTUR  休止中 -  ABC01234");
}

}  // namespace
}  // namespace testsupport
