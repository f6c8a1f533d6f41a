// Key=value split, leading numbers, sender IDs, substring and keyword tests, archive names.
#include <gtest/gtest.h>

#include "helpers/text_routines.h"

namespace {

TEST(TextRoutines, IniKeyAndValue) {
  struct Case { const char* line; const char* key; const char* value; };
  const Case cases[] = {{"endpath=a=b", "endpath", "a=b"},
                        {"logpath= C:\\LOG ", "logpath", " C:\\LOG "},
                        {"[MOKTUR]", "[MOKTUR]", ""},
                        {"key=", "key", ""},
                        {"=v", "", "v"},
                        {"", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetIniKey(c.line), c.key) << c.line;
    EXPECT_EQ(GetIniValue(c.line), c.value) << c.line;
  }
}

TEST(TextRoutines, ReadLeadingNumber) {
  struct Case { const char* line; unsigned want; };
  const Case cases[] = {{"1234 ABCD1234 96/05/12", 1234}, {"   42", 42}, {"abc 12", 0},
                        {"", 0}, {"  ", 0}, {"65535x", 65535}, {"65537", 1}};
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingNumber(c.line), c.want) << c.line;
}

TEST(TextRoutines, ContainsAndBeginsWith) {
  struct Case { const char* pattern; const char* text; int want; };
  const Case cases[] = {{"/RETRY", "/RETRYSKIP", 1}, {"", "abc", 0},      {"abc", "", 0},
                        {"abcd", "abc", 0},          {"SKIP", "/RETRYSKIP", 1}, {"retry", "/RETRY", 0},
                        {"\\", "ソ", 1}};  // byte for byte: matches the trail byte 0x5C
  for (const Case& c : cases) EXPECT_EQ(ContainsText(c.pattern, c.text), c.want) << c.pattern << " in " << c.text;
  EXPECT_TRUE(BeginsWithText("$$", "$$FABC"));
  EXPECT_TRUE(BeginsWithText("ＮＥＴ連携", "ＮＥＴ連携 ..."));
  EXPECT_FALSE(BeginsWithText("$*MES", "$*ME"));
  EXPECT_FALSE(BeginsWithText("↓", "x↓"));
}

TEST(TextRoutines, MatchKeyword) {
  struct Case { const char* keyword; const char* title; int want; };
  const Case cases[] = {{"B", "about B here", 1}, {"ゲーム", "新作ゲームの話", 1}, {"X", "no match", 0},
                        {"", "anything", 0},       {"A", "ア", 0},  // "ア" is 0x83 0x41: no match on its trail byte
                        {"long keyword", "long", 0}};
  for (const Case& c : cases) EXPECT_EQ(MatchKeyword(c.keyword, c.title) != 0, c.want != 0) << c.keyword;
}

TEST(TextRoutines, ExtractSenderId) {
  struct Case { const char* line; const char* area; const char* want; };
  const Case cases[] = {
      // title list lines: 4-digit and 6-digit message numbers
      {"0123 ABC01234 96/05/12 12:34   12 題名です", "MES", "ABC01234"},
      {"012345 XYZ98765 96/05/12 12:34   12 題名", "MES", "XYZ98765"},
      // message header lines, both forms
      {"00012/00034 ABC01234  山田太郎         題名", "MES", "ABC01234"},
      {"012/034  PXQ05432  handle  subject", "MES", "PXQ05432"},
      {"  0012 GHJ00001 x", "MES", "GHJ00001"},
      {"0012", "MES", ""},
      {"", "MES", ""},
      // board lines: the word at byte 6
      {"0001  KLM01234 96/05/12 掲示", "BUL", "KLM01234"},
      {"0001", "BUL", ""},
      // mail lines: bytes 22-29; party lines: the word after "]"
      {" 1  山田太郎          ABC01234  96/05/12 題名", "MAIL", "ABC01234"},
      {"12  [96/05/12 12:34]  DEF05678 題名", "PARTY", "DEF05678"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractSenderId(c.line, c.area), c.want) << c.line;
}

TEST(TextRoutines, ExtractFileName) {
  struct Case { const char* line; const char* want; };
  const Case cases[] = {
      {"ファイル名：ABCDEF.LZH", "ABCDEF.LZH"},        // full-width colon: the last twelve characters
      {"File: GAME12.ZIP (120KB)", "GAME12.ZIP"},
      {"archive VERYLONGNAME.LZH", "LONGNAME.LZH"},       // at most twelve characters
      {"name: ABC.ARC", "ABC.ARC"},
      {"名前　ＸＹ.ISH", "ＸＹ.ISH"},                      // after a full-width blank
      {"data: x.lzh", ""},                               // lower case is no archive extension
      {"both: A.ZIP and B.LZH", "B.LZH"},                // .LZH is looked for first
      {"two A.LZH then B.LZH", "B.LZH"},                 // the last occurrence ends the name
      {"plain text", ""},
      {"漢字.LZH", "漢字.LZH"},
      {"ああああああああ.LZH", "ああああ.LZH"},            // the cut never starts inside a character
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFileName(c.line), c.want) << c.line;
}

}  // namespace
