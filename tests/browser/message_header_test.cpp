// The reader's header parser by area code, the gateway and CompuServe mail forms.
#include "browser/message_header.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "support/sjis_file.h"

namespace {

using testsupport::TTempDir;
using testsupport::WriteBytes;

// One header line and the fields expected from it, in the order number, sender ID, handle,
// subject. The why text names the case when a check fails.
struct TFieldsCase {
  const char* why;
  const char* area;
  std::string header;
  TMessageFields expected;
};

// Compares the parsed fields f with the expected e. Both hold CP932 bytes and are converted so
// that a failure prints readable text.
void ExpectFields(const TMessageFields& f, const TMessageFields& e) {
  EXPECT_EQ(f.number, e.number);
  EXPECT_EQ(cp932::ToUtf8(f.senderId), cp932::ToUtf8(e.senderId));
  EXPECT_EQ(cp932::ToUtf8(f.handle), cp932::ToUtf8(e.handle));
  EXPECT_EQ(cp932::ToUtf8(f.subject), cp932::ToUtf8(e.subject));
}

TEST(ParseMessageHeader, FieldsByArea) {
  // Longer than the 179 bytes the parser keeps of a subject.
  const std::string longSubject(300, 's');
  // Numbers lose their leading zeros, and fields a rule does not fill come out empty: the board
  // line contains a handle and a subject, but only its number and ID are taken.
  const TFieldsCase cases[] = {
      {"room header: number as %d, ID, handle trimmed, subject", "MES",
       "00123/00456 ABC01234 Handle           Hello world", {"123", "ABC01234", "Handle", "Hello world"}},
      {"handle padded with full-width blanks", "INE", "00007/00009 ABC01234 ハンドル　　　　 件名",
       {"7", "ABC01234", "ハンドル", "件名"}},
      {"patio, line ends after the ID", "PATIO", "00001/00001 ABC01234", {"1", "ABC01234", "", ""}},
      {"subject cut to 179 bytes", "MES", "1/1 ABC01234 Handle           " + longSubject,
       {"1", "ABC01234", "Handle", longSubject.substr(0, 179)}},
      {"mail: handle field without its #", "MAIL",
       " 12 #ハンドル         ABC01234         97/03/01 12:34", {"12", "ABC01234", "ハンドル", ""}},
      {"home party", "PARTY", "123  [97/03/01 12:34]  ABC01234 件名です", {"123", "ABC01234", "", "件名です"}},
      {"board: number from 3 bytes, ID at byte 6", "BUL", "  5   ABC01234  01/01 12:00 ハンドル  件名",
       {"5", "ABC01234", "", ""}},
      {"topic board", "TPB", "017   XYZ98765  01/01 12:00", {"17", "XYZ98765", "", ""}},
  };
  for (const TFieldsCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Filled beforehand, so a field the parser forgot to clear shows up as "old".
    TMessageFields f{"old", "old", "old", "old"};
    // No reader file is needed, as none of these headers is gateway mail.
    EXPECT_TRUE(ParseMessageHeader(c.area, c.header, nullptr, f));
    ExpectFields(f, c.expected);
  }
}

// The header would parse as a room's, so the refusal comes from the area code alone, and the
// fields must keep their earlier values.
TEST(ParseMessageHeader, AreasWithoutARuleKeepTheFields) {
  for (const char* area : {"NEWS", "CLIP", "BILL"}) {
    TMessageFields f{"1", "ID", "h", "s"};
    EXPECT_FALSE(ParseMessageHeader(area, "00123/00456 ABC01234 Handle", nullptr, f));
    ExpectFields(f, {"1", "ID", "h", "s"});
  }
}

TEST(ParseMessageHeader, GatewayMailTakesTheSenderFromTheFourthLineAndRestoresThePosition) {
  // The handle is cut at the brackets without trimming: the angle form keeps the blank before "<",
  // the round form keeps "(" and loses ")".
  struct {
    const char* why;
    std::string fourth;
    std::string handle, id;
  } cases[] = {
      {"name and address in angle brackets", "From: Taro Yamada <taro@example.jp>", "Taro Yamada ",
       "INET:taro@example.jp"},
      {"address and name in round brackets", "From: taro@example.jp (Taro Yamada)", "(Taro Yamada",
       "INET:taro@example.jp"},
      {"address alone", "From: taro@example.jp", "", "INET:taro@example.jp"},
      {"nothing from byte 6", "From: ", "", "INET:"},
  };
  const std::string header = " 3  INET GATE        INET0000         97/03/01 12:34";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TTempDir dir;
    // Three filler lines put the From line fourth after the header.
    WriteBytes(dir / "reader", header + "\n1\n2\n3\n" + c.fourth + "\nbody\n");
    dosfs::TFile reader = dosfs::TFile::Open(dir / "reader", "rb");
    ASSERT_TRUE(reader);
    // Just past the header and its LF, where the parser expects the reader to stand.
    ASSERT_TRUE(reader.Seek(static_cast<long>(header.size() + 1)));
    TMessageFields f;
    ParseMessageHeader("MAIL", header, &reader, f);
    EXPECT_EQ(f.number, "3");
    EXPECT_EQ(f.handle, c.handle);
    EXPECT_EQ(f.senderId, c.id);
    // The look ahead must not move the reader, or the lines before the From line would be skipped.
    EXPECT_EQ(reader.Tell(), static_cast<long>(header.size() + 1));
  }
}

TEST(ParseCisHeader, CompuServeNumberAndSubject) {
  TMessageFields f{"9", "x", "x", "x"};
  // The comma of the number becomes a dot: [12345,678] gives CIS>12345.678. The handle is the text
  // before the bracket, blank included.
  ParseCisHeader("From:  Taro Yamada [12345,678]", "Subj:  Hello", f);
  ExpectFields(f, {"", "CIS>12345.678", "Taro Yamada ", "Hello"});

  ParseCisHeader("From:  no bracket here", "Subj:  Hello", f);
  ExpectFields(f, {"", "", "", "Hello"});  // the subject does not depend on the number
  // A From line that ends at its colon clears the subject too, although the Subj line is intact.
  ParseCisHeader("From:", "Subj:  Hello", f);
  ExpectFields(f, {"", "", "", ""});

  EXPECT_TRUE(IsCisDateLine("Date:  01-Mar-97 12:34:56"));
  // Only the hyphens differ from the line above, so they are what makes it a date line.
  EXPECT_FALSE(IsCisDateLine("Date:  01 Mar 97 12:34:56"));
  EXPECT_FALSE(IsCisDateLine("Date:"));
}

}  // namespace
