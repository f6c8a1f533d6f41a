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

TEST_F(TMainWindowTest, TheTerminalsSetupPatrolLogsInWithTheMembersIdsAndStartsTheTerminal) {
  WriteSettings({"termpath=/bin/true", "user_id=ABC01234", "user_id2=", "newmail=FALSE", "expert=FALSE",
                 "mread=FALSE", "hosoku=FALSE"});
  TMainWindow& main = Start();
  main.ComSettings().Password = "pw1";
  answers_ = {win::IDYES, win::IDNO, win::IDOK};
  main.StartTerminalSetupPatrol();
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, Message().GetText(msg::kTextTerminalAllForums));
  EXPECT_EQ(boxes_[1].text, Message().GetText(msg::kTextTerminalMyForums));
  EXPECT_EQ(boxes_[2].text, Message().GetText(msg::kTextTerminalFirstPatrol));
  EXPECT_EQ(boxes_[2].caption, Message().GetCaption(msg::kCaptionTerminalFirstPatrol));
  const std::filesystem::path file = env_.Cwd() / "mok" / "ttlmok";
  EXPECT_EQ(testsupport::ReadBytes(file), store_.Root() +
                                               "\r\n*SETUP\r\n*ID1 ABC01234\r\n*PASSWORD pw1\r\n*ID2 \r\n*PASSWORD \r\n"
                                               "*END\r\n*HPLIST\r\n*END\r\n*PATIOLIST\r\n*END\r\n*ID1\r\n*ALLFORUM\r\n");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(main.Settings().mainmode, 2);
  EXPECT_TRUE(PatrolState().StartBlock);  // the patrol started

  // A member ID that could turn into a patrol line is never written.
  main.Settings().user_id = "*END";
  answers_ = {win::IDOK};
  boxes_.clear();
  main.StartTerminalSetupPatrol();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorMemberIdForm));
  EXPECT_NE(testsupport::ReadBytes(file).find("*ID1 ABC01234"), std::string::npos);
}

}  // namespace
