// The patrol's store appends: title and body lines land whole in the room's files, and a forum
// folder that went away during the patrol is made again rather than failing the append.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dll/engine/patrol_store.h"
#include "store/log_store.h"
#include "support/sjis_file.h"

namespace {

using engine::TPatrolStore;
using testsupport::ReadBytes;
using testsupport::TTempDir;

const std::string kTitle = "   1 MOK00001  ハンドル           05/07 12:34 件名";  // longer than 30 bytes

TEST(TPatrolStoreAppend, TitlesAndBodiesGoWholeIntoTheRoomFilesAndSurviveAVanishedFolder) {
  TTempDir dir;
  const std::string log = (dir.path() / "log").string();
  std::filesystem::create_directories(log);
  TPatrolStore store(log, "");
  // Only entry lines of a title page are kept; every message line ends in CR LF.
  ASSERT_TRUE(store.AppendTitles("FABC", 1, {"notice", kTitle}));
  ASSERT_TRUE(store.AppendBodies("FABC", 1, {{"head 1", "body"}, {"head 2", ""}}));
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'R', 1)), kTitle + "\r\n");
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'M', 1)), "head 1\r\nbody\r\nhead 2\r\n\r\n");

  // The folder was seen once; removed behind the patrol's back, it is made again for the next append.
  std::filesystem::remove_all(dir.path() / "log" / "FABC");
  ASSERT_TRUE(store.AppendBodies("FABC", 2, {{"head 3"}}));
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'M', 2)), "head 3\r\n");
  ASSERT_TRUE(store.AppendTitles("FABC", 1, {kTitle}));
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'R', 1)), kTitle + "\r\n");

  // Nothing to write makes no file; a bad room number writes nothing.
  EXPECT_TRUE(store.AppendBodies("FABC", 3, {}));
  EXPECT_FALSE(std::filesystem::exists(logstore::RoomFilePath(log, "FABC", 'M', 3)));
  EXPECT_FALSE(store.AppendBodies("FABC", 22, {{"head"}}));
}

TEST(TPatrolStoreAppend, TheFolderSeenOnceStillFindsFilesInAnotherCaseAndFollowsARenamedFolder) {
  TTempDir dir;
  const std::filesystem::path log = dir.path() / "log";
  testsupport::WriteBytes(log / "fabc" / "fabc.m01", "old\r\n");
  TPatrolStore store(log.string(), "");
  // The folder and the file exist in another case: the append goes into them, nothing is made.
  ASSERT_TRUE(store.AppendBodies("FABC", 1, {{"head 1"}}));
  EXPECT_EQ(ReadBytes(log / "fabc" / "fabc.m01"), "old\r\nhead 1\r\n");
  ASSERT_TRUE(store.AppendBodies("FABC", 1, {{"head 2"}}));
  EXPECT_EQ(ReadBytes(log / "fabc" / "fabc.m01"), "old\r\nhead 1\r\nhead 2\r\n");
  // Renamed to another case behind the patrol's back: found again, no second folder is made.
  std::filesystem::rename(log / "fabc", log / "Fabc");
  ASSERT_TRUE(store.AppendBodies("FABC", 1, {{"head 3"}}));
  EXPECT_EQ(ReadBytes(log / "Fabc" / "fabc.m01"), "old\r\nhead 1\r\nhead 2\r\nhead 3\r\n");
  EXPECT_FALSE(std::filesystem::exists(log / "FABC"));
}

TEST(TPatrolStoreAppend, AReadingIsWrittenFromItsFirstHeaderAsItsMessagesWouldBe) {
  TTempDir dir;
  const std::string log = (dir.path() / "log").string();
  std::filesystem::create_directories(log);
  TPatrolStore store(log, "");
  const std::string head1 = "00001/00002 MOK00001 ハンドル         件名";
  const std::string head2 = "00002/00002 MOK00002 ハンドル         件名";
  const std::vector<std::string> reading = {"notice", head1, "96/05/07 12:34", "body", "", head2, "96/05/07 12:35", ""};
  int messages = -1;
  ASSERT_TRUE(store.AppendReading("FABC", 1, reading, "MES", messages));
  EXPECT_EQ(messages, 2);
  ASSERT_TRUE(store.AppendBodies("FABC", 2, engine::SplitMessages(reading, "MES")));
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'M', 1)),
            ReadBytes(logstore::RoomFilePath(log, "FABC", 'M', 2)));
  EXPECT_EQ(ReadBytes(logstore::RoomFilePath(log, "FABC", 'M', 1)).substr(0, head1.size()), head1);
  // No header: nothing is written and no message counted.
  ASSERT_TRUE(store.AppendReading("FABC", 3, {"notice"}, "MES", messages));
  EXPECT_EQ(messages, 0);
  EXPECT_FALSE(std::filesystem::exists(logstore::RoomFilePath(log, "FABC", 'M', 3)));
}

}  // namespace
