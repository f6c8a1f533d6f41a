// What the main window does after writing a patrol file: the selection and the manual-selection mark
// are cleared, a waiting course button gets its label back and the settings are saved, also when the
// file could not be written.
#include <gtest/gtest.h>

#include "mainwindow/main_window_fixture.h"
#include "patrol/course_selection.h"
#include "platform/dosfs/dosfs.h"

namespace {

using testsupport::TMainWindowTest;

class PatrolFileEndTest : public TMainWindowTest {
 protected:
  // Patrol mode with course 2 = FONE chosen once (its button waits for the second press) and a row
  // selected by hand.
  TMainWindow& StartWaitingCourse() {
    store_.Forum("FONE", "ＯＮＥフォーラム").Room(1, "雑談");
    WriteSettings({"terminal=TRUE", "checkmok=FALSE"});
    TMainWindow& main = Start();
    Click(105);
    main.Settings().accessList.courses[1][0] = "FONE";
    Click(161);  // 巡回２(&2), first press
    EXPECT_EQ(main.Control(161)->text, Message().GetCaption(msg::kCaptionCourseChosen));
    SelectRow(0);
    EXPECT_TRUE(PatrolState().ManualSelection);
    return main;
  }
  std::filesystem::path PatrolFile() { return env_.Cwd() / "mok" / "ttlmok"; }
};

TEST_F(PatrolFileEndTest, PatrolNowEndsWithACleanListAndSavedSettings) {
  TMainWindow& main = StartWaitingCourse();
  Click(163);  // 直ちに巡回(&5)
  EXPECT_TRUE(std::filesystem::exists(PatrolFile()));
  EXPECT_TRUE(main.ComSettings().Busy);
  EXPECT_EQ(main.MainList().GetSelCount(), 0);
  EXPECT_FALSE(PatrolState().ManualSelection);
  EXPECT_EQ(main.Control(161)->text, "巡回２(&2)");
  EXPECT_EQ(PatrolState().Course, 5);
  EXPECT_NE(SettingsText().find("mainmode=1\r\n"), std::string::npos);
}

TEST_F(PatrolFileEndTest, APatrolFileThatCannotBeWrittenStillClearsAndSaves) {
  TMainWindow& main = StartWaitingCourse();
  std::filesystem::remove_all(env_.Cwd() / "mok");
  answers_ = {win::IDOK};
  Click(163);
  ASSERT_EQ(boxes_.size(), 1u);
  // The box names the patrol file of the missing MOK folder and the cause.
  EXPECT_EQ(boxes_[0].text, Message().GetError(1) + "\n" + dosfs::Join(main.Settings().mokpath, "ttlmok.") + "\n" +
                                Message().GetText(msg::kTextCauseFolderMissing));
  EXPECT_FALSE(main.ComSettings().Busy);
  EXPECT_EQ(main.MainList().GetSelCount(), 0);
  EXPECT_FALSE(PatrolState().ManualSelection);
  EXPECT_EQ(main.Control(161)->text, "巡回２(&2)");
  EXPECT_NE(SettingsText().find("mainmode=1\r\n"), std::string::npos);
}

TEST_F(PatrolFileEndTest, OnlyTheSelectionCourseRestoresTheWaitingButton) {
  TMainWindow& main = StartWaitingCourse();
  EXPECT_TRUE(main.Patrol().WriteCourseMok(3, MemberPatrol(main.Settings())));
  EXPECT_FALSE(PatrolState().ManualSelection);
  EXPECT_EQ(main.MainList().GetSelCount(), 0);
  EXPECT_EQ(main.Control(161)->text, Message().GetCaption(msg::kCaptionCourseChosen));  // course 2 still waits

  SelectCourseRows(main.Settings(), main.MainList(), 2);
  EXPECT_TRUE(main.Patrol().WriteCourseMok(5, MemberPatrol(main.Settings())));  // as the timer's mail check writes it
  EXPECT_EQ(main.Control(161)->text, "巡回２(&2)");
}

}  // namespace
