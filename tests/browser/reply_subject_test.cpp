// Reply subjects: the count of the replies a subject carries, in both forms.
#include "browser/reply_subject.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

TEST(MakeReplySubject, CountsTheRepliesASubjectCarries) {
  struct {
    const char* why;
    std::string subject;
    bool commentHead;
    std::string expected;
  } cases[] = {
      {"a fresh subject", "abc", false, "RE:abc"},
      {"one reply", "RE:abc", false, "RE2:abc"},
      {"one reply, RE^ form", "RE:abc", true, "RE^2:abc"},
      {"two replies", "RE:RE:abc", false, "RE3:abc"},
      {"a count of any case, the rest kept", "Re2: abc", false, "RE3: abc"},
      {"a RE^ count", "RE^3:x", false, "RE4:x"},
      {"RE inside a word, no colon after it", "PRESENT", false, "RE:PRESENT"},
      {"an empty subject", "", false, "RE:"},
      {"a huge count stays a number", "RE99999999999:x", false, "RE100000:x"},
      // "ﾚ" is no letter; "リ" (0x83 0x8A) is, but its trail byte must not read as part of "RE".
      {"two-byte text keeps its bytes", "RE:日本語", false, "RE2:日本語"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::ToUtf8(MakeReplySubject(c.subject, c.commentHead)), cp932::ToUtf8(c.expected)) << c.why;
  }
}

TEST(MakeReplySubject, RIsNotFoundInsideATwoByteCharacter) {
  // 0x83 0x52 is "コ"; a trail byte 'R' (0x52) followed by 'E' must not count.
  const std::string subject = "\x83\x52" "E:x";
  EXPECT_EQ(MakeReplySubject(subject, false), "RE:" + subject);
}

}  // namespace
