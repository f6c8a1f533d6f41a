// The text table answers every number the program shows.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "settings/forum_table.h"

namespace {

TEST(MessageText, EveryNumberInUseHasItsText) {
  const int errors[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 30, 53, 54, 55, 56, 58, 59, 61, 62, 63, 64, 65, 66,
                        67, 68, 69, 70, 71, 72, 75, 76, 77, 78, 79, 80, 81, 82, 83, 96, 98, 106, 116, 120, 127, 139};
  const int captions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 23, 24, 25, 26, 27,
                          30, 31, 32, 34, 35, 36, 37, 38, 39};
  const int texts[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 35, 36, 37,
                       38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 51, 77, 81, 85, 86, 87, 88, 89, 90, 91, 92, 93, 96,
                       98, 99, 100, 101, 102, 103, 104, 105, 106, 122, 126, 127, 129, 131, 133, 134, 136, 139, 142,
                       143, 144};
  for (int n : errors) EXPECT_TRUE(Message::HasError(n)) << "error " << n;
  for (int n : captions) EXPECT_TRUE(Message::HasCaption(n)) << "caption " << n;
  for (int n : texts) EXPECT_TRUE(Message::HasText(n)) << "text " << n;
}

TEST(MessageText, AreaTitlePrefixesAndMissingNumbers) {
  Message m;
  // Forum titles are built from these captions and recognised by their start.
  EXPECT_EQ(m.GetCaption(12).rfind("＜", 0), 0u);
  EXPECT_EQ(m.GetCaption(13).rfind("ホームパーティ", 0), 0u);
  EXPECT_EQ(m.GetCaption(14).rfind("ホームパティオ", 0), 0u);
  // A newly added area gets the title the forum table rebuild gives it (and the main list opens by).
  EXPECT_EQ(m.GetCaption(13) + "HP01", upkeep::HeadTitle(upkeep::kHomePartyHead, "HP01"));
  EXPECT_EQ(m.GetCaption(14) + "PT01", upkeep::HeadTitle(upkeep::kPatioHead, "PT01"));
  EXPECT_FALSE(Message::HasError(9999));
  EXPECT_NE(m.GetError(9999).find("9999"), std::string::npos);  // never an empty box
  EXPECT_NE(m.GetText(1234), m.GetCaption(1234));
}

TEST(MessageText, TextsAskedWithYesAndNoAreQuestions) {
  // Every text a window asks with MB_YESNO; a notice in its place would leave the member guessing
  // what Yes does.
  const int questions[] = {4, 5, 7, 8, 9, 25, 28, 29, 30, 31, 35, 36, 38, 40, 41, 43, 45, 47, 51, 87, 88, 89,
                           100, 101, 103, 122, 126, 127, 133, 143};
  const std::string mark = "？";
  Message m;
  for (int n : questions) {
    const std::string text = m.GetText(n);
    ASSERT_GE(text.size(), mark.size()) << n;
    EXPECT_EQ(text.substr(text.size() - mark.size()), mark) << "text " << n;
  }
  // And the notices shown with MB_OK or an exclamation do not ask.
  for (int n : {12, 24, 37, 42, 44, 46, 77, 90, 91, 93, 96, 98, 99, 102, 104, 105, 106, 134, 144}) {
    EXPECT_EQ(m.GetText(n).find(mark), std::string::npos) << "text " << n;
  }
}

}  // namespace
