// The stand-in's record files: blocks round-trip, dot lines are stuffed, hand edits are forgiven.
#include "service/message_file.h"

#include <gtest/gtest.h>

#include "support/sjis_file.h"

namespace {

TEST(RecordFile, BlocksRoundTripWithDotLinesAndUnknownFieldsAndAForgivingLastBlock) {
  testsupport::TTempDir dir;
  service::TRecord a;
  a.number = 12;
  a.from = "ABC01234";
  a.handle = "ハンドル";
  a.date = "96/05/07 12:34";
  a.subject = "件名: コロン入り";
  a.comment = 3;
  a.other["mood"] = "good";
  a.body = {"一行目", ".", ".. two dots", "", "最後"};
  service::TRecord b;
  b.number = 13;
  b.cancelled = true;
  ASSERT_TRUE(service::WriteRecords(dir.path() / "room01.txt", {a, b}));
  const std::vector<service::TRecord> back = service::ReadRecords(dir.path() / "room01.txt");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].subject, a.subject);
  EXPECT_EQ(back[0].comment, 3);
  EXPECT_EQ(back[0].other.at("mood"), "good");
  EXPECT_EQ(back[0].body, a.body);
  EXPECT_TRUE(back[1].cancelled);
  EXPECT_TRUE(back[1].body.empty());

  // A block edited by hand: LF line ends, no closing dot.
  testsupport::WriteBytes(dir.path() / "room02.txt", "number: 1\nfrom: ABC01234\n\nbody\n");
  const std::vector<service::TRecord> edited = service::ReadRecords(dir.path() / "room02.txt");
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0].body, std::vector<std::string>{"body"});
}

}  // namespace
