// The patrol code inside the real main window: course buttons, the fifth button, the engine patrol
// watched by the window's timer, the caption at start and the private requests.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "mainwindow/main_window_fixture.h"
#include "dll/request_codes.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TMainWindowTest;

class TMainPatrolTest : public TMainWindowTest {
 protected:
  TMainWindow& StartWithForums(std::vector<std::string> settings) {
    store_.Forum("FONE", "ＯＮＥフォーラム").Room(1, "雑談");
    store_.Forum("FTWO", "ＴＷＯフォーラム").Room(1, "雑談");
    settings.push_back("terminal=TRUE");
    settings.push_back("checkmok=FALSE");
    WriteSettings(settings);
    return Start();
  }
  int Row(const std::string& code) {
    for (int i = 0; i < 300; ++i)
      if (Main().Settings().accessTitles[static_cast<std::size_t>(i)].code == code) return i;
    return -1;
  }
  void Advance(int ms) {
    for (int t = 0; t < ms; t += 100) {
      clock_.AdvanceMs(100);
      app_->RunUntilIdle();
    }
  }
  void Request(unsigned code, long argument) {
    Main().PostMessage(owl::WM_USER, code, argument);
    app_->RunUntilIdle();
  }
};

TEST_F(TMainPatrolTest, CourseButtonTwiceStartsTheEnginePatrolAndTheTimerSeesItEnd) {
  TMainWindow& main = StartWithForums({"timeroff=FALSE"});
  main.Settings().accessList.courses[1][0] = "FTWO";
  Click(105);  // 巡回(&A)
  Click(161);  // 巡回２(&2): selects
  EXPECT_EQ(main.MainList().GetSelIndexes(), std::vector<int>{Row("FTWO")});
  EXPECT_EQ(main.Control(161)->text, Message().GetCaption(msg::kCaptionCourseChosen));
  EXPECT_EQ(PatrolState().Course, 2);
  Click(161);  // starts
  EXPECT_EQ(main.Control(161)->text, "巡回２(&2)");
  EXPECT_NE(ReadBytes(env_.Cwd() / "mok" / "ttlmok").find("*TITLE\r\nFTWO\r\n"), std::string::npos);
  EXPECT_TRUE(main.ComSettings().Busy);
  EXPECT_TRUE(PatrolState().Patrolling);
  EXPECT_EQ(PatrolState().StartWait, 40);

  // The engine without a host of the service says so; Busy drops and the watch ends.
  answers_.push_back(win::IDOK);
  Advance(1000);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_NE(boxes_.back().text.find("接続先のホストが設定されていません"), std::string::npos);
  EXPECT_FALSE(main.ComSettings().Busy);
  EXPECT_FALSE(PatrolState().Patrolling);
  EXPECT_EQ(main.PatrolPicture, TMainWindow::kIdlePicture);
  EXPECT_TRUE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));
  Advance(10000);  // the next ten-second tick: the timed checks wait
  EXPECT_EQ(PatrolState().StartWait, 39);
  EXPECT_EQ(Frame().Caption(), "MOKTUR  休止中 -  ");
}

TEST_F(TMainPatrolTest, FifthButtonPatrolsTheSelectedRows) {
  TMainWindow& main = StartWithForums({});
  Click(105);
  SelectRow(Row("FONE"));
  Click(163);  // 直ちに巡回(&5)
  EXPECT_NE(ReadBytes(env_.Cwd() / "mok" / "ttlmok").find("*TITLE\r\nFONE\r\n"), std::string::npos);
  EXPECT_TRUE(main.ComSettings().Busy);
  // The timer is off: the engine's watch runs, and stops with the patrol.
  EXPECT_TRUE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));
  answers_.push_back(win::IDOK);
  Advance(1000);
  EXPECT_FALSE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));
}

TEST_F(TMainPatrolTest, RequestsOfTheMainWindow) {
  TMainWindow& main = StartWithForums({"user_id=ABC01234", "timeroff=FALSE"});
  EXPECT_EQ(Frame().Caption(), "MOKTUR  -  ABC01234");

  Click(106);  // setup mode
  const std::string status = Status();
  Request(request::UM_PRESS_BUTTON, 7);
  EXPECT_EQ(Status(), status);
  Request(request::UM_PRESS_BUTTON, 6);
  EXPECT_EQ(Status(), "閲覧モード　リスト更新完了");
  Request(22, 0);
  Request(request::UM_PRESS_BUTTON, 2);  // setup button 2: the list of course 2
  EXPECT_EQ(Status(), "設定モード　選択コース2");
  EXPECT_EQ(PatrolState().Course, 2);

  Click(104);  // browse mode: the offer of a patrol does nothing
  Request(request::UM_OFFER_PATROL, 0);
  EXPECT_EQ(main.Settings().mainmode, 0);
  EXPECT_TRUE(boxes_.empty());

  Request(request::UM_TIMER_OFF, 0);
  EXPECT_FALSE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));
  Request(request::UM_TIMER_ON, 0);
  EXPECT_TRUE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));
}

}  // namespace
