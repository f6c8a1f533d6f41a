// What the engine window hands back to the program after a patrol: the divided-forum request the
// main window's timer serves, and the password a *CHGP changed, which the next patrol logs in with.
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

using e2e::TPatrolTest;

TEST_F(TPatrolTest, TheEngineWindowRaisesTheDividedForumRequestAndKeepsTheNewPassword) {
  SetUpService(2);
  res::TTemplateRegistry registry;
  res::AddCheckMokTemplates(registry);
  driver::TDriver drv(&registry);
  TInitial settings;
  TCominit com(settings);
  settings.mokpath = Mok().string();
  settings.logpath = Log().string();
  settings.user_id = "MOK00001";
  com.Password = "mokpass1";
  const testsupport::TEnv service("MOKTUR_SERVICE", Address().Text());
  testsupport::WriteBytes(Content() / "forums" / "FG002" / "divided", "");
  WriteMok("mok", {"*CHGP MOK00001", "mokpass1", "fresh777"});
  WriteCourse({"*TITLE", "FG002", "*MESTITLE", "01", "*END"});

  auto patrol = [&] {
    TComDialog dialog(nullptr, "DIALOG_54", com);
    ASSERT_TRUE(dialog.Create());
    com.Busy = true;
    for (int i = 0; i < 2000 && com.Busy; ++i) {
      com.TitleArrived = false;  // the main window's title agent takes them
      drv.AdvanceClock(100);
      ::usleep(5000);
    }
    ASSERT_FALSE(com.Busy);
  };
  patrol();
  EXPECT_TRUE(settings.dividedForumRequest);
  EXPECT_EQ(com.Password, "fresh777");
  EXPECT_EQ(Service().Account("MOK00001")->password, "fresh777");

  // The next patrol logs in with it.
  settings.dividedForumRequest = false;
  std::filesystem::remove(Content() / "forums" / "FG002" / "divided");
  patrol();
  EXPECT_FALSE(settings.dividedForumRequest);
  EXPECT_FALSE(Store("FG002.frm").empty());
}

}  // namespace
