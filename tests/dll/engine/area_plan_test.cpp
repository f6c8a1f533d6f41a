// The patrol file's area sections as the engine reads them, the names the engine gives the area
// files (every number and code checked before it becomes a path), and the area prompts that end an
// answer only where a step expects them.
#include <gtest/gtest.h>

#include "dll/engine/answer_reader.h"
#include "dll/engine/area_store.h"
#include "dll/engine/patrol_plan.h"

namespace {

using engine::ReadPatrolPlan;
using engine::TPatrolPlan;

TEST(AreaPlanRead, HomePartyPatioAndTopicSectionsAsTheGeneratorWritesThem) {
  const TPatrolPlan plan = ReadPatrolPlan(
      {"/log", "", "*GO HP", "HPONE", "OWN00001", "hp-secret", "*GO PATIO", "*DOWNTITLE", "PAT1", "OWN00002", "pt-secret",
       // A selection file whose [LIB] header followed [MAIN] lines without a blank line, and a
       // library with its two dates.
       "*GO TOPIC", "*FTOPIC", "*MES 01.ニュース", "*MES [LIB]", "*LIB 03.ライブラリ", "960105", "870101", "*END",
       "*BBSLIST"});
  ASSERT_EQ(plan.parties.size(), 1u);
  EXPECT_EQ(plan.parties[0].login.owner, "OWN00001");
  ASSERT_EQ(plan.patioVisits.size(), 1u);
  EXPECT_FALSE(plan.patioVisits[0].bodies);
  ASSERT_EQ(plan.topics.size(), 1u);
  EXPECT_EQ(plan.topics[0].code, "FTOPIC");
  EXPECT_EQ(plan.topics[0].rooms, std::vector<std::string>{"01.ニュース"});
  EXPECT_EQ(plan.topics[0].libraries, std::vector<std::string>{"03.ライブラリ"});
  EXPECT_TRUE(plan.boardList);
  EXPECT_TRUE(plan.notCarriedOut.empty()) << plan.notCarriedOut.front();
}

TEST(AreaPlanRead, AreaSectionsWithBadNamesAreNotedWithoutTheirPasswords) {
  const TPatrolPlan plan = ReadPatrolPlan({"/log", "", "*GO HP", "../HP", "OWN00001", "pw-one", "*GO HP", "HPTWO",
                                           "owner 1", "pw-two", "*GO PATIO", "*DOWNSOME", "PAT1", "OWN00002", "pw-three",
                                           "*GO TOPIC", "*F/X", "*MES 01", "*END"});
  EXPECT_TRUE(plan.parties.empty());
  EXPECT_TRUE(plan.patioVisits.empty());
  EXPECT_TRUE(plan.topics.empty());
  ASSERT_EQ(plan.notCarriedOut.size(), 4u);
  for (const std::string& line : plan.notCarriedOut)
    for (const char* secret : {"pw-one", "pw-two", "pw-three"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(AreaStoreNames, TopicPathsAndBoardNumbersNameFilesOnlyWhenValid) {
  struct TCase {
    const char* text;
    bool valid;
  };
  for (const TCase& c : {TCase{"2", true}, TCase{"5.1.1.1.1", true}, TCase{"99.1", true}, TCase{"", false},
                         TCase{"1.2.3.4.5.6", false}, TCase{"0", false}, TCase{"100", false}, TCase{"2.", false},
                         TCase{"../2", false}, TCase{"2,3", false}}) {
    std::vector<int> path;
    EXPECT_EQ(engine::ParseTopicPath(c.text, path), c.valid) << c.text;
  }
  engine::TPatrolStore store("/log", "");
  engine::TAreaStore areas(store);
  EXPECT_EQ(areas.TopicFile("FT", {2, 1, 3}, 'M'), "/log/FT/SUB02/SUB01/FT.M03");
  EXPECT_EQ(areas.TopicFile("../FT", {2}, 'R'), "");
  EXPECT_EQ(areas.TopicFile("FT", {2, 0}, 'R'), "");
  EXPECT_EQ(areas.BoardFile(3, 4, 'M'), "/log/bbs/SUB03/bbs.M04");
  EXPECT_EQ(areas.BoardFile(2, 0, 'R'), "/log/bbs/bbs.R02");
  EXPECT_EQ(areas.BoardFile(100, 0, 'R'), "");
  EXPECT_EQ(areas.PatioFile("P/X", 'M'), "");
}

TEST(AreaEntryPrompts, AQuotedLineIsTextUnlessTheStepWaitsAtTheMenu) {
  // A message quoting with "＞" whose bytes arrive cut right after the mark.
  engine::TAnswerReader reader;
  engine::TSentStep read;
  read.lastEcho = "RD 1";
  reader.Expect(read);
  reader.Receive("RD 1\r\n  1   AUT00001  05/07 12:34 【x】y\r\n＞");
  EXPECT_FALSE(reader.Next());
  reader.Receive("引用です\r\nBBS>");
  std::optional<engine::TAnswer> answer = reader.Next();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->prompt, "BBS>");
  EXPECT_EQ(answer->lines.back(), "＞引用です");

  // The board area's menu ends at the same mark.
  engine::TSentStep menu;
  menu.lastEcho = "BBS";
  menu.areaEntry = true;
  reader.Expect(menu);
  reader.Receive("BBS\r\n掲示板    BBS\r\n 1.お知らせ\r\n＞");
  answer = reader.Next();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->prompt, "＞");
  EXPECT_EQ(answer->lines.size(), 2u);
}

}  // namespace
