// The block line reader cuts lines exactly as the shared line reader does, with their offsets.
#include "browser/title_file_reader.h"

#include <gtest/gtest.h>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "support/sjis_file.h"

namespace {

TEST(TitleFileReader, CutsLikeTheSharedLineReaderAndTellsOffsets) {
  testsupport::TTempDir dir;
  const std::string text = "short\r\nlf only\n\n" + std::string(509, 'a') + "\r\n" + std::string(510, 'b') + "\n" +
                           std::string(511, 'c') + "\n" + std::string(1200, 'd') + "\r\nlast without end\r";
  testsupport::WriteBytes(dir / "body", text);
  dosfs::TFile shared = dosfs::TFile::Open(dir / "body", "rb");
  dosfs::TFile blocks = dosfs::TFile::Open(dir / "body", "rb");
  ASSERT_TRUE(shared && blocks);
  TTitleFileReader reader(blocks, 1);  // smallest block: every refill path runs
  std::string expected;
  std::string_view line;
  int lines = 0;
  for (;;) {
    long at = shared.Tell();
    bool more = ReadLine(shared, expected) == 1;
    ASSERT_EQ(reader.Next(line), more) << "line " << lines;
    if (!more) break;
    // When the line feed is the 511th byte the shared reader leaves the line end in its piece.
    if (!expected.empty() && expected.back() == '\n') {
      expected.pop_back();
      if (!expected.empty() && expected.back() == '\r') expected.pop_back();
    }
    EXPECT_EQ(line, expected) << "line " << lines;
    EXPECT_EQ(reader.LineOffset(), static_cast<std::uint64_t>(at)) << "line " << lines;
    EXPECT_EQ(reader.Position(), static_cast<std::uint64_t>(shared.Tell())) << "line " << lines;
    ++lines;
  }
  EXPECT_GT(lines, 8);

  // A seek inside the buffered block and one before it both land on the byte asked for.
  ASSERT_TRUE(reader.Seek(7));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "lf only");
  ASSERT_TRUE(reader.Seek(0));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "short");
}

}  // namespace
