// The engine window running a real patrol from its tick: Busy stays up until the end, each forum's
// titles are handed to the main window (TitleArrived with the forum's code) and the patrol waits
// until they are taken, also for the last forum before it goes offline; a refused login ends with
// a message box and Busy dropped.
#include <gtest/gtest.h>

#include <unistd.h>

#include "dll/communication_settings.h"
#include "dll/engine/engine_window.h"
#include "e2e/e2e_fixture.h"
#include "resources/check_mok_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/env_var.h"

namespace {

class TEngineWindowPatrolTest : public e2e::TPatrolTest {
 protected:
  void SetUp() override {
    res::AddCheckMokTemplates(registry_);
    drv_ = std::make_unique<driver::TDriver>(&registry_);
  }
  void Configure(const std::string& password) {
    settings_.mokpath = Mok().string();
    settings_.logpath = Log().string();
    settings_.user_id = "MOK00001";
    com_.Password = password;
    com_.ScrollFile = (env_.Cwd() / "scroll.txt").string();
    service_env_ = std::make_unique<testsupport::TEnv>("MOKTUR_SERVICE", Address().Text());
  }
  // Ticks the window (real time passes for the socket) until `done` holds or 10 s are over.
  template <class F>
  bool TickUntil(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      drv_->AdvanceClock(100);
      ::usleep(5000);
    }
    return done();
  }

  res::TTemplateRegistry registry_;
  std::unique_ptr<driver::TDriver> drv_;
  TInitial settings_;
  TCominit com_{settings_};
  std::unique_ptr<testsupport::TEnv> service_env_;
};

TEST_F(TEngineWindowPatrolTest, TitlesOfEachForumAreTakenBeforeThePatrolGoesOn) {
  SetUpService(3);
  Configure("mokpass1");
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END", "*TITLE", "FG002", "*MESTITLE", "01", "*END"});
  TComDialog dialog(nullptr, "DIALOG_54", com_);
  ASSERT_TRUE(dialog.Create());
  com_.Busy = true;
  std::vector<std::string> forums;
  for (const char* code : {"FG001", "FG002"}) {
    ASSERT_TRUE(TickUntil([&] { return com_.TitleArrived; })) << code;
    EXPECT_EQ(com_.TitleForum, code);
    EXPECT_TRUE(com_.Online);
    // Not taken yet: the patrol waits, online and busy.
    drv_->AdvanceClock(1000);
    EXPECT_TRUE(com_.Busy);
    EXPECT_TRUE(com_.TitleArrived);
    forums.push_back(com_.TitleForum);
    com_.TitleArrived = false;  // the main window's title agent took them
  }
  ASSERT_TRUE(TickUntil([&] { return !com_.Busy; }));
  EXPECT_FALSE(com_.Online);
  EXPECT_FALSE(dialog.IsWindow());
  EXPECT_NE(Store("logout1.log").find("ログオフ日時"), std::string::npos);
}

TEST_F(TEngineWindowPatrolTest, ARefusedLoginEndsWithAMessageAndBusyDropped) {
  SetUpService(2);
  Configure("wrongpass");
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END"});
  TComDialog dialog(nullptr, "DIALOG_54", com_);
  ASSERT_TRUE(dialog.Create());
  com_.Busy = true;
  drv_->ExpectBox("ＩＤかパスワードを受け付けませんでした");
  ASSERT_TRUE(TickUntil([&] { return !com_.Busy; }));
  EXPECT_FALSE(com_.Online);
  EXPECT_FALSE(std::filesystem::exists(Log() / "FG001.frm"));
}

}  // namespace
