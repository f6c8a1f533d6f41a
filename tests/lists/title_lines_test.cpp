// The title list's line parsers: the commented number and the thread root of a title, the unread
// count of a room label, and the body lines that start a message.
#include <gtest/gtest.h>

#include "lists/title_lines.h"

namespace {

using lists::FindThreadRoot;
using lists::ParseCommentedNumber;

TEST(TitleLinesTest, CommentedNumberFollowsTheTime) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"  105 ABC01234 96/01/01 12:00 103 件名", 103},
      {"  105 ABC01234 96/01/01 12:00  件名", 0},         // a blank where the number stands: none
      {"  105 ABC01234 96/01/01  12:00 99 件名", 99},     // two blanks before the time
      {"  105 ABC01234 96/01/01 12:00 件名", 0},          // a word there reads as 0
      {"  105 ABC01234", 0},                              // the line ends first
      {"", 0},
  };
  for (const auto& [line, number] : cases) EXPECT_EQ(ParseCommentedNumber(line), number) << line;
}

TEST(TitleLinesTest, ThreadRootFollowsTheAnswersDownToTheOldest) {
  // Newest first: 105 answers 104, which answers 101; 103 answers 99, which is not listed.
  const std::vector<std::string> lines = {
      "  105 ABC01234 96/01/01 12:00 104 Re:Re:件名", "  104 ABC01234 96/01/01 12:00 101 Re:件名",
      "  103 ABC01234 96/01/01 12:00 99 別件", "  102 ABC01234 96/01/01 12:00  独立",
      "  101 ABC01234 96/01/01 12:00  件名"};
  EXPECT_EQ(FindThreadRoot(lines, 0), 4);
  EXPECT_EQ(FindThreadRoot(lines, 1), 4);
  EXPECT_EQ(FindThreadRoot(lines, 2), 2);
  EXPECT_EQ(FindThreadRoot(lines, 3), 3);
  EXPECT_EQ(FindThreadRoot(lines, 4), 4);
}

TEST(TitleLinesTest, UnreadCountLeadingNumberAndListingEntries) {
  EXPECT_EQ(lists::ParseParenNumber(" 3      10 (   5) 96/01/01 質問"), 5u);
  EXPECT_EQ(lists::ParseParenNumber("掲示板"), 0u);
  EXPECT_EQ(lists::ParseParenNumber("(7"), 7u);
  EXPECT_EQ(lists::LeadingNumber("  4294967295 x"), 429496729u);  // nine digits at most
  EXPECT_TRUE(lists::IsListingEntry("  12 ABC01234 96/01/01 12:00 handle 件"));
  EXPECT_TRUE(lists::IsListingEntry("000012ABC01234 96/01/01 12:00 handle"));  // the first six form the number
  EXPECT_FALSE(lists::IsListingEntry("  12 short"));
  EXPECT_FALSE(lists::IsListingEntry("番号 ID       日付     時刻  ハンドル 件名"));
}

TEST(TitleLinesTest, MessageHeadersAndTheirCommentLine) {
  const std::string five = "00105/00110 ABC01234 ハンドル         件名です";
  const std::string three = "105/110 * ABC01234 ハンドル           件名です";
  EXPECT_TRUE(lists::IsMessageHeader(five));
  EXPECT_TRUE(lists::IsMessageHeader(three));
  EXPECT_FALSE(lists::IsMessageHeader(five.substr(0, 39)));
  EXPECT_FALSE(lists::IsMessageHeader("96/01/01 12:00         00001へのコメント"));
  const std::string comment = "96/01/01 12:00         00103へのコメント";
  EXPECT_EQ(lists::ParseCommentTarget(comment), 103u);
  EXPECT_EQ(lists::ParseCommentTarget(std::string(23, ' ') + "7"), 7u);  // a 24-byte line
  EXPECT_EQ(lists::ParseCommentTarget(comment.substr(0, 23)), 0u);  // column 23 lies past the end
  EXPECT_EQ(lists::ParseCommentTarget("96/01/01 12:00"), 0u);
}

}  // namespace
