// The block line reader cuts lines exactly as the shared line reader does, with their offsets, and
// passes over lines that cannot be headers without missing one.
#include "browser/title_file_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// Lines of many lengths (long ones come in several pieces) with a '/' at varying columns, some in a
// later piece of a long line, over several blocks of the reader.
std::string MixedBody() {
  std::string text;
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 3000; ++i) {
    std::size_t length = next(8) == 0 ? 400 + next(1400) : next(40);
    std::string line(length, 'x');
    if (length > 0 && next(3) == 0) line[next(static_cast<std::uint32_t>(length))] = '/';
    if (length > 520 && next(2) == 0) line[511 + next(20)] = '/';
    text += line;
    text += next(2) == 0 ? "\r\n" : "\n";
  }
  return text + "x/ last without end";
}

TEST(TitleFileReader, SkippingPassesOverExactlyTheLinesWithoutTheByte) {
  testsupport::TTempDir dir;
  const std::string text = MixedBody();
  testsupport::WriteBytes(dir / "body", text);
  for (std::size_t within : {1u, 6u, 9u, 19u, 600u}) {
    SCOPED_TRACE(within);
    auto candidate = [within](std::string_view line) { return line.substr(0, within).find('/') != line.npos; };
    std::vector<std::pair<std::uint64_t, std::string>> all, skipping;
    dosfs::TFile plainFile = dosfs::TFile::Open(dir / "body", "rb");
    dosfs::TFile skipFile = dosfs::TFile::Open(dir / "body", "rb");
    TTitleFileReader plain(plainFile, 1);
    TTitleFileReader skipper(skipFile, 1);
    std::string_view line;
    while (plain.Next(line)) {
      if (candidate(line)) all.emplace_back(plain.LineOffset(), line);
    }
    for (;;) {
      skipper.SkipLinesWithout('/', within);
      if (!skipper.Next(line)) break;
      if (candidate(line)) skipping.emplace_back(skipper.LineOffset(), line);
    }
    EXPECT_GT(all.size(), 100u);
    EXPECT_EQ(skipping, all);
    EXPECT_EQ(skipper.Position(), text.size());
  }
}

}  // namespace
