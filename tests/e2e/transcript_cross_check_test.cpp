// The cross-check of engine and import: the transcript of a patrol, filed by the raw log import into
// an empty store, gives exactly the body files and the mail log that the patrol itself wrote.
#include <gtest/gtest.h>

#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/raw_log_import.h"

namespace {

using e2e::TPatrolTest;

TEST_F(TPatrolTest, AnImportedTranscriptGivesTheBodiesThePatrolWrote) {
  SetUpService(6);
  WriteMok("FG002.MOK", {"*GO FG002", "*MES 2", "*#2,5"});
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "02", "*BUL", "*MESTITLE", "01", "02", "*BUL", "*END",
               "*MOKLIST", "FG002.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);

  const std::filesystem::path imported = env_.Cwd() / "imported";
  for (const char* forum : {"FG001", "FG002"}) std::filesystem::create_directories(imported / forum);
  TInitial settings;
  settings.logpath = imported.string();
  const rawlog::TRawLogResult result = rawlog::ImportRawLog((env_.Cwd() / "scroll.txt").string(), settings);
  ASSERT_EQ(result.status, rawlog::TRawLogStatus::Done);
  EXPECT_FALSE(result.writeFailed);

  std::map<std::string, std::string> patrolled;
  for (const auto& [name, bytes] : Snapshot(Log()))
    if (name == "mail" || name.find(".M") != std::string::npos) patrolled[name] = bytes;
  ASSERT_EQ(patrolled.size(), 5u);  // mail, FG001 rooms 1, 2 and the board, FG002 room 2
  const std::map<std::string, std::string> filed = Snapshot(imported);
  EXPECT_EQ(filed.size(), patrolled.size());
  for (const auto& [name, bytes] : patrolled) {
    ASSERT_TRUE(filed.count(name)) << name;
    EXPECT_EQ(filed.at(name), bytes) << name << "\n" << cp932::ToUtf8(filed.at(name));
  }
}

}  // namespace
