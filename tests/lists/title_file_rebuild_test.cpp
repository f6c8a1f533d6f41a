// The title list's upkeep of a room's title file: records that still match the body are kept with
// their read marks, only the messages after them are indexed, and a short body never leaves half a
// record.
#include <gtest/gtest.h>

#include "lists/title_file_rebuild.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

struct TRebuildTest : ::testing::Test {
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store{dir.path().string()};
  std::string title = store.Path("FABC/FABC.T03");

  std::vector<testsupport::TStoreMessage> messages;

  // Appends messages 1, 2, ... (numbered on) to room 3, remembering them for Records.
  void Add(std::vector<testsupport::TStoreMessage> more) {
    for (auto& m : more) {
      m.number = static_cast<int>(messages.size()) + 1;
      messages.push_back(m);
    }
    store.Forum("FABC", "Ａ").Room(3, "質問").Messages(3, std::move(more));
  }
  void Add(int count) { Add(std::vector<testsupport::TStoreMessage>(static_cast<std::size_t>(count))); }

  // The records a fresh build writes: each header, the number it comments on, its offset in the body.
  std::string Records() {
    const std::string body = ReadBytes(dir.path() / "FABC" / "FABC.M03");
    std::string out;
    for (const auto& m : messages) {
      const std::string header = testsupport::HeaderLine(testsupport::TArea::Mes, m);
      out += header + "\r\n" + std::to_string(m.commentOn) + "\r\n" + std::to_string(body.find(header)) + "\r\n";
    }
    return out;
  }
};

TEST_F(TRebuildTest, ANewTitleFileIndexesTheWholeBodyAndASecondRunChangesNothing) {
  Add({{}, {.commentOn = 1}, {}});
  ASSERT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::Ok);
  const std::string built = ReadBytes(dir.path() / "FABC" / "FABC.T03");
  EXPECT_EQ(built, Records());
  EXPECT_NE(built.find("\r\n1\r\n"), std::string::npos);  // message 2 comments on 1
  ASSERT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::Ok);
  EXPECT_EQ(ReadBytes(dir.path() / "FABC" / "FABC.T03"), built);
}

TEST_F(TRebuildTest, ReadMarksStayAndOnlyLaterMessagesAreAddedEachOnce) {
  Add(3);
  // Messages 1 and 2 were read in the log browser: their offset lines carry "*".
  std::string marked;
  int line = 0;
  const std::string records = Records();
  for (std::size_t at = 0; at < records.size(); ++line) {
    const std::size_t end = records.find("\r\n", at) + 2;
    marked += (line == 2 || line == 5 ? "*" : "") + records.substr(at, end - at);
    at = end;
  }
  WriteBytes(dir.path() / "FABC" / "FABC.T03", marked);
  Add(2);  // the next patrol appends two
  ASSERT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::Ok);
  const std::string fresh = Records();
  EXPECT_EQ(ReadBytes(dir.path() / "FABC" / "FABC.T03"), marked + fresh.substr(records.size()));
}

TEST_F(TRebuildTest, TheCheckEndsAtTheFirstRecordThatNoLongerMatches) {
  Add(4);
  const std::string good = Records();
  struct Case {
    const char* what;
    std::string titleFile;
  };
  std::string wrongOffset = good;
  const std::size_t third = [&] {  // the offset line of record 3
    std::size_t p = 0;
    for (int i = 0; i < 8; ++i) p = wrongOffset.find("\r\n", p) + 2;
    return p;
  }();
  wrongOffset.replace(third, wrongOffset.find("\r\n", third) - third, "5");
  std::string repeated = good;
  const std::size_t secondRecord = [&] {
    std::size_t p = 0;
    for (int i = 0; i < 3; ++i) p = repeated.find("\r\n", p) + 2;
    return p;
  }();
  repeated.replace(secondRecord, good.find("\r\n", secondRecord) - secondRecord, good.substr(0, good.find("\r\n")));
  for (const Case& c : {Case{"wrong offset of record 3", wrongOffset}, Case{"record 2 repeats record 1", repeated},
                        Case{"cut inside record 4", good.substr(0, good.size() - 5)}}) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.path() / "FABC" / "FABC.T03", c.titleFile);
    ASSERT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::Ok);
    EXPECT_EQ(ReadBytes(dir.path() / "FABC" / "FABC.T03"), good);
  }
}

TEST_F(TRebuildTest, AHeaderOnTheBodysLastLineGetsAWholeRecord) {
  Add(1);
  const std::string header = "00002/00002 ABC01234 ハンドル         件名です";
  store.Append("FABC/FABC.M03", header);  // cut off after the header, without a line end
  ASSERT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::Ok);
  const std::string built = ReadBytes(dir.path() / "FABC" / "FABC.T03");
  const std::string offset = std::to_string(ReadBytes(dir.path() / "FABC" / "FABC.M03").size() - header.size());
  EXPECT_EQ(built.substr(built.size() - (header.size() + offset.size() + 7)), header + "\r\n0\r\n" + offset + "\r\n");
}

TEST_F(TRebuildTest, AMissingBodyIsReportedAndNoTitleFileIsMade) {
  EXPECT_EQ(lists::RebuildTitleFile(title), lists::TRebuildStatus::BodyMissing);
  EXPECT_EQ(lists::ErrorTextOf(lists::TRebuildStatus::BodyMissing), 3);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FABC" / "FABC.T03"));
  EXPECT_EQ(lists::BodyFileOf("C:\\LOG\\FABC\\FABC.T05"), "C:\\LOG\\FABC\\FABC.M05");
}

}  // namespace
