// The reader's line filter: prompts and room lists hidden, broadcast recipients collected.
#include "browser/reader_line_filter.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;

TEST(FilterReaderLine, PromptsAndRoomListLinesAreHiddenByArea) {
  const std::string roomHead = "－会議室" + std::string(37, ' ') + "発言数";
  const std::string roomRow = "- 01       123(12):" + std::string(21, 'x');
  struct {
    const char* area;
    std::string line;
    int hidden;
  } cases[] = {
      {"MES", "CCS(N)>", 1},
      {"INE", "CCS(P)> ", 1},
      {"MES", "MRE ROOM:3", 1},
      {"MES", roomHead, 1},
      {"MES", roomRow, 1},
      {"MES", roomRow.substr(0, 39), 0},  // a room-list row is at least 40 bytes
      {"MES", "CCS(X)>", 0},
      {"BUL", "CCS(N)>", 0},  // prompts of rooms only
      {"MAIL", "MAIL>", 1},
      {"MAIL", " MAIL>", 0},
      {"MES", "MAIL>", 0},
      {"MES", "本文です。", 0},
      {"MES", "{LIST:ABC01234}", 0},  // maillist off
  };
  for (const auto& c : cases) {
    TReaderLineFilter filter{c.area, false, ""};
    EXPECT_EQ(filter.FilterReaderLine(c.line), c.hidden) << c.area << " " << cp932::ToUtf8(c.line);
  }
}

TEST(FilterReaderLine, ListLinesGoToThisReadersRecipientFile) {
  TTempDir dir;
  TReaderLineFilter filter{"MAIL", true, dir / "tag.001"};
  EXPECT_EQ(filter.FilterReaderLine("{LIST:ABC01234}"), 1);
  EXPECT_EQ(filter.FilterReaderLine("{LIST:XYZ98765}"), 1);
  EXPECT_EQ(filter.FilterReaderLine("{LIST:}"), 1);
  EXPECT_EQ(ReadBytes(dir / "tag.001"), "ABC01234\r\nXYZ98765\r\n\r\n");

  TReaderLineFilter unwritable{"MAIL", true, dir / "missing/tag.txt"};
  EXPECT_EQ(unwritable.FilterReaderLine("{LIST:ABC01234}"), 0);  // shown when the file cannot be opened
}

}  // namespace
