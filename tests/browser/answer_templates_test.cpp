// The header and footer templates: the "%" codes and the 511-byte limit.
#include "browser/answer_templates.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

TTemplateValues Values() {
  TTemplateValues v;
  // The fields follow struct tm: years count from 1900 and months from 0, so 96 and 4 mean May
  // 1996. Day, hour and minute have one digit to show the zero padding.
  v.now.tm_year = 96;
  v.now.tm_mon = 4;
  v.now.tm_mday = 7;
  v.now.tm_hour = 9;
  v.now.tm_min = 5;
  v.forumCode = "FABC";
  v.handle = "たろう";
  v.id = "ABC01234";
  v.roomNumber = 7;
  v.number = "123";
  return v;
}

TEST(ExpandTemplate, CodesAndTheirEdges) {
  struct {
    const char* why;
    std::string tpl;
    std::string expected;
  } cases[] = {
      {"the date and the time", "%D %T", "1996/05/07 09:05"},
      {"the message's codes", "#%N: %H  さん (%I, %F %M)", "#123: たろう  さん (ABC01234, FABC MES 7)"},
      {"a % at the end ends the text", "abc%", "abc"},
      {"an unknown code drops both characters", "a%Xb", "ab"},
      {"%% drops both", "a%%b", "ab"},
      {"carriage returns go, line feeds stay", "one\r\ntwo", "one\ntwo"},
      {"a % before a two-byte character drops it whole", "a%あb", "ab"},
  };
  for (const auto& c : cases) {
    // The two-byte case depends on CP932: dropping only the first byte of "あ" would leave its
    // second byte in the text.
    EXPECT_EQ(cp932::ToUtf8(ExpandTemplate(c.tpl, Values())), cp932::ToUtf8(c.expected)) << c.why;
  }
}

TEST(ExpandTemplate, TheFooterTakesTheMembersHandleAndId) {
  const std::string footer = std::string(36, ' ') + "%H／%I (%D %T)";
  EXPECT_EQ(cp932::ToUtf8(ExpandFooterTemplate(footer, Values(), "デモ会員", "DEMO0001")),
            cp932::ToUtf8(std::string(36, ' ') + "デモ会員／DEMO0001 (1996/05/07 09:05)"));
  EXPECT_EQ(cp932::ToUtf8(ExpandHeaderTemplate("%H", Values())), cp932::ToUtf8("たろう"));
}

TEST(ExpandTemplate, StopsAt511BytesWithoutSplittingACharacter) {
  // The plain part takes 301 bytes and leaves 210 of the 511. Each たろう is 6 bytes in CP932, so 35
  // handles fill the rest exactly.
  const std::string text = ExpandTemplate("a" + std::string(300, 'x') + "%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H%H", Values());
  EXPECT_LE(text.size(), kTemplateTextMax);
  // One byte less is allowed, for a two-byte character that would cross the limit and has to be
  // left out whole.
  EXPECT_GE(text.size(), kTemplateTextMax - 1);
  EXPECT_TRUE(cp932::IsValid(text));
  EXPECT_EQ(cp932::SafeCutLength(text, text.size()), text.size());
}

}  // namespace
