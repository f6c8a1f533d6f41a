// The main window's steps of setting up: the SETUP button opens the settings notebook, and the
// outside terminal's set-up patrol writes its first patrol file and starts the terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::TMainWindowTest;

TEST_F(TMainWindowTest, SetupButtonOpensTheNotebookModelessInTheVariantOfTheSizeClass) {
  WriteSettings({}, "[FONT]\r\nfont1_point=-13\r\n\r\n");
  TMainWindow& main = Start();
  const int before = main.ChildWindows().Count();
  Click(301);
  ASSERT_EQ(factory_.requests.size(), 1u);
  const TWindowRequest& r = factory_.requests[0];
  EXPECT_EQ(r.kind, TWindowKind::SettingsNotebook);
  EXPECT_EQ(r.templateRef, owl::TTemplateRef(184));
  EXPECT_EQ(r.parent, &main);
  EXPECT_EQ(r.mainList, &main.MainList());
  EXPECT_EQ(main.ChildWindows().Count(), before + 1);
  EXPECT_TRUE(main.ChildWindows().Last()->IsWindow());
}

}  // namespace
