// Response tables, message order, timers and messages to destroyed windows.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "owl_fixture.h"
#include "platform/owl/session_signals.h"
#include "platform/owl/window.h"

namespace {

using owl::TMessage;

// Base half of the lookup tests. Command 7 is also in the derived table, while 5 and 300 to 310
// are found only here.
class TBaseWindow : public owl::TWindow {
 public:
  using owl::TWindow::TWindow;
  std::vector<std::string> log;
  void Five() { log.push_back("base 5"); }
  void Seven() { log.push_back("base 7"); }
  void Range(int id) { log.push_back("base range " + std::to_string(id)); }
  DECLARE_RESPONSE_TABLE(TBaseWindow);
};
DEFINE_RESPONSE_TABLE(TBaseWindow, owl::TWindow,
    EV_COMMAND(5, TBaseWindow::Five),
    EV_COMMAND(7, TBaseWindow::Seven),
    EV_COMMAND_RANGE(300, 310, TBaseWindow::Range));

class TDerivedWindow : public TBaseWindow {
 public:
  using TBaseWindow::TBaseWindow;
  // This hides the base's Seven and does not override it, since neither is virtual. Which one runs
  // is decided by the table entry found first.
  void Seven() { log.push_back("derived 7"); }
  void ListChanged() { log.push_back("list selchange"); }
  void AnyOf20(unsigned code) { log.push_back("20 code " + std::to_string(code)); }
  // Value 1 exercises both delivery paths from inside a handler, and its nested messages carry 2
  // and 3 so that they don't trigger more. The result, ten times w, lets a caller see that a sent
  // message returns its handler's value.
  owl::LRESULT User(owl::WPARAM w, owl::LPARAM l) {
    log.push_back("user " + std::to_string(w) + " " + std::to_string(l));
    if (w == 1) PostMessage(owl::WM_USER, 2, 0);   // posted: handled after the sent one
    if (w == 1) SendMessage(owl::WM_USER, 3, 0);   // sent: handled at once
    return static_cast<owl::LRESULT>(w * 10);
  }
  void Timer(unsigned id) { log.push_back("timer " + std::to_string(id)); }
  void RightClick() { log.push_back("right click"); }
  DECLARE_RESPONSE_TABLE(TDerivedWindow);
};
DEFINE_RESPONSE_TABLE(TDerivedWindow, TBaseWindow,
    EV_COMMAND(7, TDerivedWindow::Seven),
    EV_LBN_SELCHANGE(101, TDerivedWindow::ListChanged),
    EV_CHILD_NOTIFY_ALL_CODES(20, TDerivedWindow::AnyOf20),
    EV_MESSAGE(owl::WM_USER, TDerivedWindow::User),
    EV_WM_TIMER(TDerivedWindow::Timer),
    EV_WM_RBUTTONDOWN(TDerivedWindow::RightClick));

// HandleMessage is called directly on the window, so no queue takes part and the 0 handle in the
// messages doesn't matter. The log is cleared for each case, and an empty log means that no entry
// matched.
TEST(ResponseTable, FindLooksInOwnTableThenInTheBase) {
  owl_test::TModel model;
  TDerivedWindow w(nullptr);
  ASSERT_TRUE(w.Create());
  struct Case {
    TMessage msg;
    std::string expected;  // "" = nothing handles it
  } cases[] = {
      {owl::CommandMessage(0, 5), "base 5"},                           // only the base has it
      {owl::CommandMessage(0, 7), "derived 7"},                        // own entry wins
      {owl::CommandMessage(0, 305), "base range 305"},                 // range in the base
      {owl::CommandMessage(0, 311), ""},                               // outside the range
      {owl::CommandMessage(0, 101, owl::LBN_SELCHANGE), "list selchange"},
      {owl::CommandMessage(0, 101, owl::LBN_DBLCLK), ""},              // other code of a notify entry
      {owl::CommandMessage(0, 5, owl::LBN_SELCHANGE), ""},             // a command entry needs code 0
      {owl::CommandMessage(0, 20, owl::EN_CHANGE), "20 code 768"},     // every code of 20
      {TMessage{0, owl::WM_VSCROLL, owl::MakeWParam(owl::SB_LINEDOWN, 0), 20}, "20 code 1"},  // scroll of 20
      {TMessage{0, owl::WM_RBUTTONDOWN, 0, 0}, "right click"},         // a window message
      {TMessage{0, owl::WM_LBUTTONDOWN, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    w.log.clear();
    w.HandleMessage(c.msg);
    EXPECT_EQ(w.log.empty() ? std::string() : w.log.front(), c.expected) << "id " << c.msg.Id() << " code " << c.msg.Code();
  }
  // Command 5 separates the two lookups: FindOwn stops at the derived table and finds nothing,
  // while Find goes on to the base table.
  EXPECT_EQ(TDerivedWindow::ResponseTable().FindOwn(owl::CommandMessage(0, 5)), nullptr);
  EXPECT_NE(TDerivedWindow::ResponseTable().Find(owl::CommandMessage(0, 5)), nullptr);
}

// Message 9 is queued first. Sending 1 logs at once, queues 2 behind 9, and logs 3 before
// returning 10. The loop then delivers 9 and 2, which gives the order 1, 3, 9, 2.
TEST(Messages, SentAreHandledAtOncePostedInQueueOrder) {
  owl_test::TModel model;
  TDerivedWindow w(nullptr);
  ASSERT_TRUE(w.Create());
  EXPECT_TRUE(w.PostMessage(owl::WM_USER, 9, 0));
  EXPECT_EQ(w.SendMessage(owl::WM_USER, 1, 5), 10);  // sent: its result comes back
  model.app.RunUntilIdle();
  EXPECT_EQ(w.log, (std::vector<std::string>{"user 1 5", "user 3 0", "user 9 0", "user 2 0"}));
}

TEST(Messages, ADestroyedWindowTakesNothingAndBreaksNothing) {
  owl_test::TModel model;
  TDerivedWindow w(nullptr);
  ASSERT_TRUE(w.Create());
  // The handle is kept in a local so that the dead window can still be addressed by it after
  // Destroy.
  owl::HWND h = w.Handle();
  EXPECT_TRUE(model.app.PostMessage(h, owl::WM_USER, 4, 0));
  w.Destroy();
  // Message 4 was accepted while the window lived, but it must be dropped here because its target
  // is gone by the time the queue is read.
  model.app.RunUntilIdle();
  EXPECT_EQ(model.app.SendMessage(h, owl::WM_USER, 1, 0), 0);
  EXPECT_FALSE(model.app.PostMessage(h, owl::WM_USER, 1, 0));
  // A live window would answer 10 to this message, so 0 together with the empty log shows that the
  // handler did not run.
  EXPECT_EQ(w.SendMessage(owl::WM_USER, 1, 0), 0);
  EXPECT_TRUE(w.log.empty());
  // A new window never gets the old handle.
  TDerivedWindow other(nullptr);
  ASSERT_TRUE(other.Create());
  EXPECT_NE(other.Handle(), h);
}

// Time moves only through the test clock, and a due timer is delivered only when the loop runs, so
// each advance is followed by RunUntilIdle.
TEST(Timers, FireFromTheClockOncePerPeriodAndStopWithTheWindow) {
  owl_test::TModel model;
  TDerivedWindow w(nullptr);
  ASSERT_TRUE(w.Create());
  ASSERT_TRUE(w.SetTimer(1, 10000));
  model.app.RunUntilIdle();
  // One millisecond short of the 10000 period nothing may fire; the next millisecond completes it.
  model.clock.AdvanceMs(9999);
  model.app.RunUntilIdle();
  EXPECT_TRUE(w.log.empty());
  model.clock.AdvanceMs(1);
  model.app.RunUntilIdle();
  EXPECT_EQ(w.log, (std::vector<std::string>{"timer 1"}));
  // A late loop does not make up missed periods.
  model.clock.AdvanceMs(35000);
  model.app.RunUntilIdle();
  // 35000 ms cover three full periods of 10000, yet the log grows by one entry, from 1 to 2.
  EXPECT_EQ(w.log.size(), 2u);
  // Setting the same id again changes the period.
  ASSERT_TRUE(w.SetTimer(1, 200));
  model.clock.AdvanceMs(200);
  model.app.RunUntilIdle();
  EXPECT_EQ(w.log.size(), 3u);
  EXPECT_TRUE(w.KillTimer(1));
  // The first KillTimer removed the timer, so the second finds none with that id and returns
  // false.
  EXPECT_FALSE(w.KillTimer(1));
  model.clock.AdvanceMs(100000);
  model.app.RunUntilIdle();
  EXPECT_EQ(w.log.size(), 3u);

  ASSERT_TRUE(w.SetTimer(2, 10));
  w.Destroy();
  // Timer 2 was never killed explicitly. No due time remains because destroying the window dropped
  // its timers.
  EXPECT_FALSE(model.app.NextTimerDue().has_value());
  model.app.SetTimersRefused(true);
  TDerivedWindow other(nullptr);
  ASSERT_TRUE(other.Create());
  // When the application refuses timers, SetTimer reports it by returning false even on a live
  // window, so callers have to check the result.
  EXPECT_FALSE(other.SetTimer(1, 10000));
}

}  // namespace

namespace {

class TClient : public owl::TWindow {
 public:
  using owl::TWindow::TWindow;
  bool allowClose = true;
  std::vector<int> commands;
  // The closing paths ask this first, so the flag lets a test refuse a close and permit it later.
  bool CanClose() override { return allowClose; }
  void Cmd(int id) { commands.push_back(id); }
  DECLARE_RESPONSE_TABLE(TClient);
};
DEFINE_RESPONSE_TABLE(TClient, owl::TWindow, EV_COMMAND_RANGE(301, 377, TClient::Cmd));

class TMainApp : public owl::TApplication {
 public:
  using owl::TApplication::TApplication;
  // Borrowed pointer: the frame owns the client, so this may be used only while the main window
  // lives.
  TClient* client = nullptr;
  void InitMainWindow() override {
    auto c = std::make_unique<TClient>(nullptr);
    // The pointer has to be taken before the unique_ptr is moved into the frame on the next line.
    client = c.get();
    SetMainWindow(std::make_unique<owl::TFrameWindow>(nullptr, "MOKTUR", std::move(c)));
  }
};

// The script gets one step each time the loop runs dry: send a command, try an exit that is
// refused, then post the close that is accepted. TMainApp builds its own main window, so the clock
// and script are attached by hand instead of through TModel.
TEST(Application, RunEndsWhenTheMainWindowClosesAndTheFrameRoutesCommands) {
  win::TTestClock clock;
  TMainApp app("test", &clock);
  owl_test::TScript script;
  int step = 0;
  script.step = [&](owl::TApplication& a) {
    owl::TWindow* frame = a.MainWindow();
    switch (step++) {
      case 0:
        // Menu commands reach the client through the frame; the client is not on the desktop.
        EXPECT_EQ(a.Desktop(), std::vector<owl::TWindow*>{frame});
        frame->SendMessage(owl::WM_COMMAND, owl::MakeWParam(355, 0), 0);
        return true;
      case 1:
        app.client->allowClose = false;
        a.ExitWindows();  // refused by CanClose
        EXPECT_TRUE(frame->IsWindow());
        return true;
      case 2:
        app.client->allowClose = true;
        // Posted, not sent, so the window closes from the loop after this step has returned.
        frame->PostMessage(owl::WM_CLOSE);
        return true;
      default:
        ADD_FAILURE() << "the loop went on after the main window closed";
        return false;
    }
  };
  app.SetEventSource(&script);
  EXPECT_EQ(app.Run(), 0);
  // The counter goes up on entry to each step, so 3 means that steps 0 to 2 ran and the default
  // branch was not reached.
  EXPECT_EQ(step, 3);
  EXPECT_EQ(app.MainWindow(), nullptr);
}

// A main window whose closing shows a box, as the main window's does when the settings cannot be saved.
struct TClosing {
  int closings = 0;
  int boxAnswer = 0;
};

class TClosingClient : public owl::TWindow {
 public:
  TClosingClient(TClosing& record) : owl::TWindow(nullptr), record_(record) {}
  bool CanClose() override {
    // Counted before the box opens, so the count is right even while the box's own loop is still
    // running.
    ++record_.closings;
    if (owl::TApplication* app = App()) record_.boxAnswer = app->MessageBox("not saved", "x", win::MB_OKCANCEL);
    return true;
  }

 private:
  // Held by reference because the test reads the record after this window has been destroyed. The
  // record must therefore outlive the window.
  TClosing& record_;
};

class TClosingApp : public owl::TApplication {
 public:
  using owl::TApplication::TApplication;
  TClosing record;  // outlives the main window, which Run destroys
  void InitMainWindow() override {
    SetMainWindow(std::make_unique<owl::TFrameWindow>(nullptr, "MOKTUR", std::make_unique<TClosingClient>(record)));
  }
};

// In both cases the first box ends with IDCANCEL and the main window is asked once to close. After
// Ctrl+C the closing's own box waits for an answer, which takes a third step. After SIGTERM it
// answers IDCANCEL without another step, so the count stays at 2.
TEST(Application, ARequestToCloseCancelsTheModalDialogAndClosesTheMainWindowAtTheNextSafePoint) {
  struct Case {
    const char* why;
    bool session;      // the end of the session (a signal) rather than Ctrl+C
    int closingAnswer; // the closing's box: answered by the member, or not waited for
  };
  for (const Case& c : {Case{"Ctrl+C", false, win::IDOK}, Case{"SIGTERM", true, win::IDCANCEL}}) {
    SCOPED_TRACE(c.why);
    // This must exist before SIGTERM is raised, since the signal's default action would end the
    // test process.
    owl::TSessionSignals signals;
    win::TTestClock clock;
    TClosingApp app("test", &clock);
    owl_test::TScript script;
    int step = 0;
    int modalAnswer = 0;
    script.step = [&](owl::TApplication& a) {
      switch (step++) {
        case 0:
          // The box runs a nested loop, so step 1 is called while this call is still waiting for
          // its answer.
          modalAnswer = a.MessageBox("question", "x", win::MB_YESNOCANCEL);  // a modal dialog has the keyboard
          return true;
        case 1:
          if (c.session) {
            ::raise(SIGTERM);  // the handler only sets a flag
          } else {
            a.RequestClose();
          }
          return true;
        default:
          // Only the closing's box of the member's Ctrl+C is shown; OK is pressed.
          if (owl::TDialog* box = a.ModalDialog()) box->CloseWindow(win::IDOK);
          return true;
      }
    };
    app.SetEventSource(&script);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(modalAnswer, win::IDCANCEL);
    EXPECT_EQ(app.record.closings, 1);
    EXPECT_EQ(app.record.boxAnswer, c.closingAnswer);
    EXPECT_EQ(step, c.session ? 2 : 3);
  }
}

// Closing goes upward here: the client is asked to close and the frame that owns it closes too.
// The client pointer is not used afterwards.
TEST(Application, AClientThatClosesItselfTakesItsFrame) {
  owl_test::TModel model;
  auto c = std::make_unique<TClient>(nullptr);
  TClient* client = c.get();
  owl::TFrameWindow frame(nullptr, "MOKTUR", std::move(c));
  ASSERT_TRUE(frame.Create());
  EXPECT_TRUE(client->IsWindow());
  client->CloseWindow();
  EXPECT_FALSE(frame.IsWindow());
}

}  // namespace

namespace {

// Each application numbers its handles from its own start, so the old window and the new one can
// have held the same number. Destroying the old object must not remove the new window that now has
// that number.
TEST(Application, AWindowThatOutlivesItsApplicationIsForgottenNotMixedUp) {
  auto early = std::make_unique<TDerivedWindow>(nullptr);
  {
    owl_test::TModel first;
    ASSERT_TRUE(early->Create());
  }
  // The end of the first application has already closed the window, although the object itself
  // lives on.
  EXPECT_FALSE(early->IsWindow());
  owl_test::TModel second;
  TDerivedWindow now(nullptr);
  ASSERT_TRUE(now.Create());  // gets handle 1 again, in another application
  // The late destruction happens while the second application is running, which is when a leftover
  // handle could hit the wrong window.
  early.reset();
  EXPECT_TRUE(now.IsWindow());
  EXPECT_EQ(second.app.GetWindow(now.Handle()), &now);
}

}  // namespace
