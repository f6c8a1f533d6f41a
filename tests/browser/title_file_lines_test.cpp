// Header recognisers by area code and the number parsers of the title file.
#include "browser/title_file_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "support/store_builder.h"

namespace {

// One header form as the format describes it: "5=/" byte 5 is '/', "9#" not blank, "11_" blank,
// "10!/" anything but '/'.
struct TForm {
  const char* area;
  std::size_t minimum;
  const char* columns;
};

const TForm kForms[] = {
    {"MES", 40, "5=/ 9# 11_ 12# 19# 20_"},
    {"MES", 40, "3=/ 6# 7_ 9_ 10# 17# 18_"},
    {"INE", 40, "5=/ 9# 11_ 12# 19# 20_"},
    {"INE", 40, "3=/ 6# 7_ 9_ 10# 17# 18_"},
    {"MAIL", 26, "1# 2_ 4# 21_ 39_ 42=/ 45=/ 48_ 51=:"},
    {"CLIP", 22, "2# 8=/ 14=: 11_ 17_ 3_ 4_ 5_ 18#"},
    {"PARTY", 25, "2# 3_ 4_ 5=[ 8=/ 11=/ 17=: 14_ 20=] 22_ 23#"},
    {"BUL", 32, "2# 3_ 4_ 5_ 6# 13# 14_ 18=/ 30# 20# 21_"},
    {"TPB", 32, "2# 3_ 4_ 5_ 6# 13# 14_ 18=/ 24=: 35# 34_"},
    {"PATIO", 40, "10# 11_ 12# 19# 20_ 21_ 22# 38_ 39#"},
    {"PATIO", 40, "6# 7_ 8_ 9_ 10# 17# 18_ 19_ 20# 37_ 38#"},
    {"NEWS", 32, "3# 4_ 5_ 6# 8=/ 10!/ 14_ 18#"},
    {"NWS", 32, "2# 3_ 4_ 5_ 8=/ 11=/ 17_ 18#"},
    {"NWS", 32, "2# 8=/ 14=: 11_ 17_ 3_ 4_ 5_ 18#"},
    {"TPC", 32, "2# 3_ 4_ 5_ 8=/ 11=/ 17_ 18#"},
};

struct TColumnTest {
  std::size_t at;
  char kind;  // '=', '!', '#', '_'
  char byte;
};

std::vector<TColumnTest> ColumnsOf(const char* text) {
  std::vector<TColumnTest> columns;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    std::size_t n = 0;
    std::size_t at = std::stoul(word, &n);
    columns.push_back({at, word[n], n + 1 < word.size() ? word[n + 1] : ' '});
  }
  return columns;
}

// A line of 'x' that satisfies every column: the minimum length, or longer when a tested column
// lies beyond it (TPB tests byte 35 with a minimum of 32).
std::string PositiveLine(const TForm& form) {
  std::size_t length = form.minimum;
  for (const TColumnTest& c : ColumnsOf(form.columns)) length = std::max(length, c.at + 1);
  std::string line(length, 'x');
  for (const TColumnTest& c : ColumnsOf(form.columns)) {
    if (c.kind == '=') line[c.at] = c.byte;
    if (c.kind == '_') line[c.at] = ' ';
  }
  return line;
}

// The line with one column broken.
std::string Broken(std::string line, const TColumnTest& c) {
  switch (c.kind) {
    case '=': line[c.at] = 'x'; break;
    case '!': line[c.at] = c.byte; break;
    case '#': line[c.at] = ' '; break;
    case '_': line[c.at] = 'x'; break;
  }
  return line;
}

TEST(IsListHeaderLine, EveryFormHoldsAndFailsOnEachTestedColumnAndWhenOneByteShort) {
  for (const TForm& form : kForms) {
    std::string line = PositiveLine(form);
    SCOPED_TRACE(std::string(form.area) + " " + form.columns);
    EXPECT_TRUE(IsListHeaderLine(form.area, line)) << line;
    // A scan may pass over lines without the rule's key byte: every form must carry it.
    const THeaderKey key = HeaderKeyOf(HeaderRuleOf(form.area));
    if (key.within > 0) {
      EXPECT_NE(line.substr(0, key.within).find(key.byte), std::string::npos) << "key byte";
    }
    EXPECT_FALSE(IsListHeaderLine(form.area, line.substr(0, form.minimum - 1)));
    for (const TColumnTest& c : ColumnsOf(form.columns)) {
      EXPECT_FALSE(IsListHeaderLine(form.area, Broken(line, c))) << "column " << c.at;
    }
  }
}

TEST(IsListHeaderLine, RealHeadersAndPrefixForms) {
  struct {
    const char* area;
    std::string line;
    bool header;
  } cases[] = {
      // a room header as a patrol captures it
      {"MES", "00123/00456 ABC01234 ハンドル         96/01/01 12:00 件名です", true},
      // area codes compare exactly
      {"mes", "00123/00456 ABC01234 ハンドル         96/01/01 12:00 件名です", false},
      {"MESX", "00123/00456 ABC01234 ハンドル         96/01/01 12:00 件名です", false},
      {"ETC", "00123/00456 ABC01234 ハンドル         96/01/01 12:00 件名です", false},
      // mail prefix forms, padded to the minimum length
      {"MAIL", "---/ xxxxxxxxxxxxxxxxxxxxxxxx", true},
      {"MAIL", " 0  【メール送信】xxxxxxxx", true},
      {"MAIL", " 0  【B-Mail送信】xxxxxxxxxx", true},
      {"MAIL", " 0  【B-Mail受信】xxxxxxxxxx", true},
      {"MAIL", " 0  【メール受信】xxxxxxxx", false},
      {"MAIL", "---/ xxxxx", false},  // prefix but shorter than 26
      {"MAIL", "Date:  01-Mar-97 12:34:56 +0900", true},
      {"MAIL", "Date:  01 Mar 97 12:34:56 +0900", false},
      {"MAIL", std::string(" 1  ハンドル") + std::string(10, ' ') + "ABC01234" + std::string(10, ' ') + "97/03/01 12:34  件名",
       true},
      // billing: the whole line
      {"BILL", "　あなたの御利用状況は次のとおりです", true},
      {"BILL", "  あなたのご利用状況は次のとおりです", true},
      {"BILL", "  あなたのご利用状況は次のとおりです。", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsListHeaderLine(c.area, c.line), c.header) << c.area << " " << cp932::ToUtf8(c.line);
  }
}

TEST(IsListHeaderLine, HeadersOfTheFixtureStoreAreRecognised) {
  using testsupport::TArea;
  struct {
    TArea kind;
    const char* area;
  } cases[] = {{TArea::Mes, "MES"},   {TArea::Mes, "INE"},  {TArea::Patio, "PATIO"}, {TArea::Party, "PARTY"},
               {TArea::Mail, "MAIL"}, {TArea::Bul, "BUL"},  {TArea::Tpb, "TPB"},     {TArea::News, "NEWS"},
               {TArea::Clip, "CLIP"}, {TArea::Bill, "BILL"}};
  testsupport::TStoreMessage m;
  m.number = 12;
  for (const auto& c : cases) {
    std::string line = testsupport::HeaderLine(c.kind, m);
    EXPECT_TRUE(IsListHeaderLine(c.area, line)) << c.area << " " << cp932::ToUtf8(line);
  }
}

TEST(TitleLineNumbers, MessageCommentAndBatchNumbers) {
  EXPECT_EQ(MessageNumberOf("00123/00456 ABC01234"), 123);
  EXPECT_EQ(MessageNumberOf("★00123/00456 ABC01234"), 123);  // list marks are skipped
  EXPECT_EQ(MessageNumberOf("・  12/00456 ABC01234"), 12);    // leading blanks allowed
  EXPECT_EQ(MessageNumberOf("　00007/00456"), 7);
  EXPECT_EQ(MessageNumberOf("00123 no slash"), 0);
  EXPECT_EQ(MessageNumberOf("99999/1"), 99999);  // five-digit numbers do not wrap

  EXPECT_EQ(BatchNumberOf("00123/00456 ABC01234"), 456);
  EXPECT_EQ(BatchNumberOf("★00123/00456 ABC01234"), 456);
  EXPECT_EQ(BatchNumberOf("no slash here"), 0);
  EXPECT_EQ(BatchNumberOf("1/ x"), 0);

  const std::string pad(23, ' ');
  struct {
    std::string line;
    int target;
  } comments[] = {
      {pad + "123へのコメント", 123},        // three digits before the comment mark at 26
      {pad + "12345へのコメント", 12345},    // five digits before the mark at 28
      {pad + "00042へのコメントです", 42},
      {pad + "77 (続き)", 77},              // any other form: the number from byte 23 on
      {pad + "x77", 0},                     // no digit at 23
      {pad + " 77", 0},                     // byte 23 blank
      {pad + "7", 7},                       // 24 and 25 bytes: too short for either mark
      {pad + "12", 12},
      {pad.substr(0, 22), 0},               // shorter than 23 bytes
      {pad, 0},                             // exactly 23 bytes
      {"", 0},
  };
  for (const auto& c : comments) EXPECT_EQ(CommentTargetOf(c.line), c.target) << cp932::ToUtf8(c.line);
}

}  // namespace
