// ReadLine's 511-byte pieces and line ends; ReadViewLine's 80-column display lines.
#include <gtest/gtest.h>

#include <vector>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "support/sjis_file.h"

namespace {

using Reader = bool (*)(dosfs::TFile&, std::string&);

// Every result a reader gives for a file of these bytes, up to (not including) the first 0.
std::vector<std::string> ReadAll(const std::string& bytes, Reader reader) {
  testsupport::TTempDir tmp;
  testsupport::WriteBytes(tmp.path() / "f.txt", bytes);
  dosfs::TFile f = dosfs::TFile::Open(tmp / "f.txt", "rb");
  EXPECT_TRUE(f);
  std::vector<std::string> lines;
  // A non-empty start value lets the empty-file case show that a call returning 0 clears the
  // string itself.
  std::string line = "garbage";
  while (reader(f, line) == 1) {
    lines.push_back(line);
    // A reader that stops advancing would otherwise loop forever. The small tables stay far below
    // this limit.
    if (lines.size() > 100) break;
  }
  EXPECT_EQ(line, "");  // the call that returns 0 leaves an empty output
  // Asking again at the end of the file must give 0 again, so callers may repeat the call.
  EXPECT_EQ(reader(f, line), 0);
  return lines;
}

// Like ReadAll, but without the cap of 100 lines, which the large file exceeds.
std::vector<std::string> ReadAllUnbounded(const std::string& bytes) {
  testsupport::TTempDir tmp;
  testsupport::WriteBytes(tmp.path() / "big.txt", bytes);
  dosfs::TFile f = dosfs::TFile::Open(tmp / "big.txt", "rb");
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(f, line) == 1) lines.push_back(line);
  return lines;
}

// The alphabet repeats every 26 bytes, so a piece cut at the wrong offset differs in content:
// after 511 bytes the next letter is 'r', since 511 % 26 = 17.
std::string Letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

using Lines = std::vector<std::string>;

TEST(ReadLine, LineEndsAndPieces) {
  struct Case { const char* name; std::string bytes; Lines want; };
  const std::string s510 = Letters(510), s511 = Letters(511), s600 = Letters(600);
  // The length limit is applied before the line end is recognised. With 510 letters and CR LF, the
  // CR is the 511th byte and fills the piece, so it stays in the text; the LF left over then reads
  // as an empty line. With LF alone, the LF itself fills the piece and no empty line follows.
  const Case cases[] = {
      {"CR LF, unterminated last line", "A\r\nB", {"A", "B"}},
      {"LF only and empty lines", "a\n\nb\n", {"a", "", "b"}},
      {"a lone CR LF is an empty line", "\r\n", {""}},
      {"CR inside a line stays", "a\rb\n", {"a\rb"}},
      {"empty file", "", {}},
      {"600 bytes come as 511 and 89", s600 + "\n", {s600.substr(0, 511), s600.substr(511)}},
      {"510 bytes: the line feed is the 511th byte", s510 + "\n", {s510 + "\n"}},
      {"511 bytes, then an empty line", s511 + "\n", {s511, ""}},
      {"510 bytes with CR LF", s510 + "\r\n", {s510 + "\r", ""}},
      {"511 bytes unterminated", s511, {s511}},
      {"Shift-JIS bytes pass unchanged", "巡回モード\r\nソ\\\r\n", {"巡回モード", "ソ\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes, ReadLine), c.want) << c.name;
}

TEST(ReadViewLine, EightyColumns) {
  struct Case { const char* name; std::string bytes; Lines want; };
  const std::string s78 = Letters(78), s79 = Letters(79), s80 = Letters(80), s100 = Letters(100);
  // A line stops once it has reached 80 columns, and what crosses the edge is kept whole: 79
  // letters and a two-byte character give 81 columns, 78 letters and a tab give 82.
  const Case cases[] = {
      {"100 letters", s100 + "\n", {s100.substr(0, 80), s100.substr(80)}},
      {"a two-byte character across column 80 stays whole", s79 + "あい\n", {s79 + "あ", "い"}},
      {"a tab at column 78 gives 82 columns", s78 + "\tz\n", {s78 + "    ", "z"}},
      {"79 letters and CR LF consume the line end", s79 + "\r\nx\n", {s79, "x"}},
      {"CR LF reaching column 80", s78 + "\r\nx\n", {s78, "x"}},
      {"a CR at column 80 without LF keeps the next byte", s79 + "\rx\n", {s79, "x"}},
      {"80 letters then LF gives an empty line", s80 + "\n", {s80, ""}},
      {"tabs are four blanks", "a\tb\r\n", {"a    b"}},
      {"trail byte 0x09 is no tab", "\x81\x09z\n", {"\x81\x09z"}},
      {"unterminated last line", "ab\ncd", {"ab", "cd"}},
      {"empty lines", "\n\r\n", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes, ReadViewLine), c.want) << c.name;
}

// The pieces the rules give, byte by byte, as the oracle for a file much larger than the stream's
// buffer (pieces and line ends then straddle buffer refills).
std::vector<std::string> ExpectedPieces(const std::string& bytes) {
  std::vector<std::string> pieces;
  std::string cur;
  for (char c : bytes) {
    cur += c;
    // This test must come before the one for '\n': a line feed that is the 511th byte belongs to
    // the full piece and is not stripped.
    if (cur.size() == kReadLineMax) {
      pieces.push_back(cur);
      cur.clear();
    } else if (c == '\n') {
      cur.pop_back();
      // One CR directly before the LF goes with it; a CR elsewhere stays.
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      pieces.push_back(cur);
      cur.clear();
    }
  }
  // Bytes after the last line end form a piece, but a file ending in a line end adds no empty one.
  if (!cur.empty()) pieces.push_back(cur);
  return pieces;
}

TEST(ReadLine, LargeFileAcrossBufferRefills) {
  std::string bytes;
  for (std::size_t n = 0; bytes.size() < 300000; ++n) {
    // Lengths run from 0 to 1099, so lines take up to three pieces, and the two-byte characters
    // get cut at varying places.
    std::size_t length = (n * 37) % 1100;
    for (std::size_t k = 0; k < length; ++k) bytes += (k % 5 == 4) ? "表" : "x";
    bytes += (n % 3 == 0) ? "\n" : "\r\n";
    // These runs start on a fresh piece because a line end was just written. They repeat the edge
    // cases at many file positions: 510 'y' keep their LF, and 511 'z' are followed by an empty
    // piece.
    if (n % 50 == 0) bytes += std::string(510, 'y') + "\n" + std::string(511, 'z') + "\r\n";
  }
  bytes += "tail";
  std::vector<std::string> got = ReadAllUnbounded(bytes);
  std::vector<std::string> want = ExpectedPieces(bytes);
  // The counts must agree before the loop indexes both lists.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "piece " << i;
}

// A TFile that was never opened must behave like one at its end: both readers give 0, and the
// output is empty afterwards.
TEST(ReadLine, ClosedStreamGivesZero) {
  dosfs::TFile none;
  std::string line = "x";
  EXPECT_EQ(ReadLine(none, line), 0);
  EXPECT_EQ(ReadViewLine(none, line), 0);
  EXPECT_EQ(line, "");
}

}  // namespace
