// A course patrol end to end: titles and bodies of rooms and the board, the forum page, libraries,
// mail and the logout record land in the store as its readers read them.
#include <gtest/gtest.h>

#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"

namespace {

using e2e::TPatrolTest;

TEST_F(TPatrolTest, CoursePatrolFetchesTitlesBodiesAndMail) {
  SetUpService();
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "*BUL", "*MESTITLE", "01", "02", "*BUL", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);
  EXPECT_NE(Store("FG001.frm").find("番号　発言 (未読) 　最新　　会議室名"), std::string::npos);
  EXPECT_FALSE(Store("FG001/FG001.R01").empty());
  EXPECT_FALSE(Store("FG001/FG001.M01").empty());
  EXPECT_FALSE(Store("FG001/FG001.M21").empty());
  EXPECT_TRUE(Store("FG001/FG001.M02").empty());
  EXPECT_FALSE(Store("mail").empty());
  EXPECT_NE(Store("logout1.log").find("ログオフ日時"), std::string::npos);
  for (const auto& l : checkMok_) ADD_FAILURE() << cp932::ToUtf8(l);
}

}  // namespace
