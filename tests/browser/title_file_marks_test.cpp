// Read marks written back into a title file.
#include "browser/title_file_marks.h"

#include <gtest/gtest.h>

#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Checks two ways of putting read marks into a title file: from the flags of an index, and from
// the prefixes of displayed list lines. A record takes three lines, namely header, comment target
// and body offset, and a star before the offset marks it as read. Each test writes a file, runs a
// writer over it and compares the bytes left on disk.
const char kTitle[] = "h1\n0\n10\nh2\n0\n*20\nh3\n1\n30\n";

TEST(WriteReadMarks, MarksAreOnlyEverAddedAndKeptKindsOnly) {
  TTempDir dir;
  WriteBytes(dir / "FABC.T01", kTitle);
  TMessageIndex index;
  index.readFlags[1] = index.readFlags[2] = true;  // record 1 is already marked
  EXPECT_EQ(WriteReadMarks("MES", dir / "FABC.T01", index), TTitleStatus::Ok);
  EXPECT_EQ(ReadBytes(dir / "FABC.T01"), "h1\n0\n10\nh2\n0\n*20\nh3\n1\n*30\n");

  WriteBytes(dir / "_BROTTL.000", kTitle);
  EXPECT_EQ(WriteReadMarks("BUL", dir / "_BROTTL.000", index), TTitleStatus::Ok);
  EXPECT_EQ(ReadBytes(dir / "_BROTTL.000"), kTitle);

  EXPECT_EQ(WriteReadMarks("MES", dir / "missing.T01", index), TTitleStatus::TitleFailed);
}

TEST(MarkTitleFileByList, ListLinesMarkTheirRecordsInBodyOrder) {
  TTempDir dir;
  WriteBytes(dir / "FABC.T01", std::string("h1\r\n0\r\n10\r\n") + "h2\n0\n20\nh3\n1\n30\nh4\n0\n40\n");
  // newest first, as the list shows them; "gone" has no record and is passed over
  std::vector<std::string> list = {"・h4", "　h3", "・gone", "★h2", "・h1"};
  EXPECT_EQ(MarkTitleFileByList(dir / "FABC.T01", list, true), TTitleStatus::Ok);
  // Read from its end, the list follows the body: ・ and ★ both star their record, the blank prefix
  // leaves h3 alone, and the CR LF record comes back with LF.
  EXPECT_EQ(ReadBytes(dir / "FABC.T01"), "h1\n0\n*10\nh2\n0\n*20\nh3\n1\n30\nh4\n0\n*40\n");

  WriteBytes(dir / "_BROTTL.000", kTitle);
  EXPECT_EQ(MarkTitleFileByList(dir / "_BROTTL.000", {"・h1", "　h2", "・h3"}, false), TTitleStatus::Ok);
  EXPECT_EQ(ReadBytes(dir / "_BROTTL.000"), "h1\n0\n*10\nh2\n0\n*20\nh3\n1\n*30\n");
}

}  // namespace
