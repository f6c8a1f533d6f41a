// Character boundaries, ASCII case and UTF-8 conversion of CP932 byte strings.
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace {

// "ソ" is 0x83 0x5C: its trail byte is a backslash.
const std::string kSo = "ソ";

TEST(Cp932, LiteralsAreShiftJis) {
  ASSERT_EQ(kSo, "\x83\x5C");
}

TEST(Cp932, TrailBytesAndCuts) {
  std::string s = "a" + kSo + "b";  // a 83 5C b
  EXPECT_FALSE(cp932::IsTrailByteAt(s, 1));
  EXPECT_TRUE(cp932::IsTrailByteAt(s, 2));
  EXPECT_FALSE(cp932::IsTrailByteAt(s, 3));
  struct Case { std::size_t n, want; };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{4, 4}, Case{9, 4}})
    EXPECT_EQ(cp932::SafeCutLength(s, c.n), c.want) << c.n;
  EXPECT_EQ(cp932::SafeCut(s, 2), "a");
  // A lone lead byte at the end is one byte.
  EXPECT_EQ(cp932::SafeCutLength("ab\x83", 3), 3u);
}

// The edges of the lead range 0x81-0x9F, 0xE0-0xEF and the bytes just outside it. Each byte is
// checked as the first byte of a text and as the byte after a lead byte, which is always its trail.
TEST(Cp932, LeadRangeEdges) {
  enum Kind { kSingle, kLead };
  struct Case {
    unsigned char byte;
    Kind kind;
    const char* why;
  };
  const Case cases[] = {
      {0x80, kSingle, "just below the first lead range"},
      {0x81, kLead, "first lead byte"},
      {0x9F, kLead, "last of the first range"},
      {0xA0, kSingle, "between the ranges, not half-width kana either"},
      {0xDF, kSingle, "last half-width katakana"},
      {0xE0, kLead, "first of the second range"},
      {0xEF, kLead, "last lead byte"},
      {0xF0, kSingle, "just above the second range (user-defined rows elsewhere)"},
      {0xFC, kSingle, "last of the rows other code pages add"},
      {0xFD, kSingle, "above every lead range"},
  };
  for (const Case& c : cases) {
    const std::string b(1, static_cast<char>(c.byte));
    const bool lead = c.kind == kLead;
    EXPECT_EQ(cp932::IsLeadByte(c.byte), lead) << c.why;
    // As the first byte: a lead byte takes the byte after it, so a cut after it would split a character
    // and a backslash after it is no backslash.
    EXPECT_EQ(cp932::IsTrailByteAt(b + "\\", 1), lead) << c.why;
    EXPECT_EQ(cp932::SafeCutLength(b + "\\", 1), lead ? 0u : 1u) << c.why;
    EXPECT_EQ(cp932::FindChar(b + "\\", '\\'), lead ? std::string::npos : 1u) << c.why;
    // After a lead byte it is the trail, whatever its value, and the next byte starts a character.
    const std::string pair = "\x88" + b + "\\";
    EXPECT_TRUE(cp932::IsTrailByteAt(pair, 1)) << c.why;
    EXPECT_EQ(cp932::SafeCutLength(pair, 1), 0u) << c.why;
    EXPECT_EQ(cp932::SafeCutLength(pair, 2), 2u) << c.why;
    EXPECT_EQ(cp932::FindChar(pair, '\\'), 2u) << c.why;
  }
}

TEST(Cp932, FindCharSkipsTrailBytes) {
  std::string s = kSo + "\\x" + kSo;  // 83 5C 5C x 83 5C
  EXPECT_EQ(cp932::FindChar(s, '\\'), 2u);
  EXPECT_EQ(cp932::FindChar(s, '\\', 3), std::string::npos);
  EXPECT_EQ(cp932::FindLastChar(s, '\\'), 2u);
  EXPECT_EQ(cp932::FindLastChar(kSo, '\\'), std::string::npos);
}

TEST(Cp932, CaseLeavesTrailBytesAlone) {
  std::string s = "ab" + std::string("\x82\x61") + "c";  // 0x61 'a' as a trail byte
  EXPECT_EQ(cp932::ToUpperAscii(s), "AB\x82\x61" "C");
  EXPECT_EQ(cp932::ToLowerAscii("AB\x82\x41"), "ab\x82\x41");
  EXPECT_TRUE(cp932::EqualsNoCase("Code.M01", "CODE.m01"));
  EXPECT_FALSE(cp932::EqualsNoCase("\x82\x61", "\x82\x41"));
  EXPECT_FALSE(cp932::EqualsNoCase("ab", "abc"));
}

TEST(Cp932, DisplayWidth) {
  EXPECT_EQ(cp932::DisplayWidth("巡回ｱa"), 6u);
}

TEST(Cp932, Utf8RoundTrip) {
  std::string sjis = "巡回モード ｱ\\~";
  std::string utf8 = cp932::ToUtf8(sjis);
  EXPECT_EQ(utf8, "\xE5\xB7\xA1\xE5\x9B\x9E\xE3\x83\xA2\xE3\x83\xBC\xE3\x83\x89 \xEF\xBD\xB1\\~");
  auto back = cp932::FromUtf8(utf8);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, sjis);
  EXPECT_TRUE(cp932::IsValid(sjis));
}

TEST(Cp932, InvalidBytesBecomeReplacement) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(cp932::ToUtf8("a\xFF" "b"), "a" + fffd + "b");
  EXPECT_EQ(cp932::ToUtf8("ab\x83"), "ab" + fffd);  // cut two-byte character
  EXPECT_FALSE(cp932::IsValid("a\xFF"));
  EXPECT_FALSE(cp932::IsValid("\x83"));
  EXPECT_FALSE(cp932::FromUtf8("\xC3"));            // not UTF-8
  EXPECT_FALSE(cp932::FromUtf8("\xF0\x9F\x98\x80")); // an emoji CP932 cannot hold
}

}  // namespace
