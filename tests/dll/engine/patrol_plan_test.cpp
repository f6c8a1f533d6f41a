// Reading the patrol file: its three layouts, a forum section with title starts, the board and
// libraries, and the lines the engine does not carry out.
#include <gtest/gtest.h>

#include "dll/engine/patrol_plan.h"

namespace {

using engine::ReadPatrolPlan;
using engine::TPatrolPlan;

TEST(TPatrolPlanRead, TheThreeLayouts) {
  const TPatrolPlan course = ReadPatrolPlan({"/home/m/log", "/bin/true", "*HPLIST", "HP1", "OWN00001", "pw", "*END",
                                             "*PATIOLIST", "*END", "*EXPERT", "*MAILSAVE", "*ID2", "*MOKLIST", "FABC.MOK",
                                             "*END"});
  EXPECT_EQ(course.layout, TPatrolPlan::TLayout::Course);
  EXPECT_EQ(course.logPath, "/home/m/log");
  EXPECT_EQ(course.endPath, "/bin/true");
  ASSERT_EQ(course.homeParties.size(), 1u);
  EXPECT_EQ(course.homeParties[0].password, "pw");
  EXPECT_TRUE(course.expert && course.keepMail);
  EXPECT_EQ(course.memberId, 2);
  EXPECT_EQ(course.destinationFiles, std::vector<std::string>{"FABC.MOK"});

  // The first run of the built-in engine: no paths, only one-shots and the destination files.
  const TPatrolPlan first = ReadPatrolPlan({"*ALLFORUM", "*MYFORUM", "*MOKLIST", "*END"});
  EXPECT_EQ(first.layout, TPatrolPlan::TLayout::FirstRun);
  EXPECT_TRUE(first.logPath.empty());
  EXPECT_TRUE(first.allForums && first.myForums);
  EXPECT_TRUE(first.notCarriedOut.empty());
  EXPECT_EQ(ReadPatrolPlan({}).layout, TPatrolPlan::TLayout::Course);  // an empty file

  // The outside terminal's set-up patrol: the IDs and passwords follow the log path.
  const TPatrolPlan setup = ReadPatrolPlan({"/log", "*SETUP", "*ID1 MOK00001", "*PASSWORD p1", "*ID2 MOK00002",
                                            "*PASSWORD p2", "*END", "*HPLIST", "*END", "*ID1"});
  EXPECT_EQ(setup.layout, TPatrolPlan::TLayout::TerminalSetup);
  EXPECT_EQ(setup.logPath, "/log");
  EXPECT_EQ(setup.setupId2, "MOK00002");
  EXPECT_EQ(setup.setupPassword2, "p2");
  EXPECT_TRUE(setup.endPath.empty());
}

TEST(TPatrolPlanRead, AForumSectionAndWhatIsLeftUndone) {
  const TPatrolPlan plan = ReadPatrolPlan({"/log", "", "*TITLE", "FABC", "*ARTICLE", "03", "*BUL", "*MESTITLE", "RC 120",
                                           "03", "05", "*BUL", "*LIBTITLE", "960105", "870101", "02", "*END", "*TITLE",
                                           "../X", "*MESTITLE", "01", "*END", "*TITLE", "FDEF", "*MESTITLE", "22", "*END",
                                           "*GO PATIO", "*DOWNALL", "PAT1", "OWN00001", "secret", "*CLIP2"});
  ASSERT_EQ(plan.forums.size(), 2u);
  const engine::TForumVisit& f = plan.forums[0];
  EXPECT_EQ(f.bodyRooms, (std::vector<int>{3, 21}));
  ASSERT_EQ(f.titleRooms.size(), 3u);
  EXPECT_EQ(f.titleRooms[0].room, 3);
  EXPECT_EQ(f.titleRooms[0].rcStart, 120);
  EXPECT_EQ(f.titleRooms[1].rcStart, 0);  // an RC start belongs to the one room after it
  EXPECT_EQ(f.titleRooms[2].room, 21);
  EXPECT_TRUE(f.libraries);
  EXPECT_EQ(f.libraryFrom, "960105");
  EXPECT_EQ(f.libraryNumbers, std::vector<int>{2});
  EXPECT_EQ(plan.forums[1].code, "FDEF");
  EXPECT_TRUE(plan.forums[1].titleRooms.empty());
  // The patio is visited and the clipping folder read; a code that is no forum code and a room out
  // of range are noted, the patio's password nowhere.
  ASSERT_EQ(plan.patioVisits.size(), 1u);
  EXPECT_TRUE(plan.patioVisits[0].bodies);
  EXPECT_EQ(plan.patioVisits[0].login.owner, "OWN00001");
  EXPECT_EQ(plan.fixedAreas, std::vector<std::string>{"*CLIP2"});
  ASSERT_EQ(plan.notCarriedOut.size(), 2u);
  for (const std::string& line : plan.notCarriedOut) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

}  // namespace
