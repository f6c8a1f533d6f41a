// Our SZDD compressor against the installer's expander: whatever it packs, LzCopyFile unpacks to
// the same bytes, including matches into the blank start of the ring, overlapping runs and matches
// at the far end of the window.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "helpers/lz_expand.h"
#include "support/sjis_file.h"
#include "tools/dist/szdd_compressor.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

std::string Random(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

struct TCase {
  const char* behaviour;
  std::string data;
};

TEST(SzddRoundTrip, ExpanderGivesBackEveryInput) {
  std::string text;
  for (int n = 0; n < 200; ++n) text += "ソフトウェア " + std::to_string(n % 13) + " 巡回モード\r\n";
  std::string block = Random(4096, 1);
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const TCase cases[] = {
      {"empty file", ""},
      {"one byte", "a"},
      {"a run that overlaps its own match", std::string(100000, 'x')},
      {"blanks match the ring's first contents", std::string(40, ' ') + "x" + std::string(17, ' ')},
      {"Shift-JIS text with repeats", text},
      {"incompressible bytes", Random(20000, 2)},
      {"a match exactly one window back", block + block},
      {"a repeat just beyond the window", block + "!" + block},
      {"every byte value", all + all + all},
  };
  TTempDir tmp;
  for (const TCase& c : cases) {
    std::optional<std::string> packed = szdd::Compress(c.data, '_');
    ASSERT_TRUE(packed) << c.behaviour;
    WriteBytes(tmp.path() / "packed", *packed);
    ASSERT_TRUE(LzCopyFile(tmp / "packed", tmp / "unpacked")) << c.behaviour;
    EXPECT_EQ(ReadBytes(tmp.path() / "unpacked"), c.data) << c.behaviour;
  }
}

TEST(SzddRoundTrip, HeaderAndMatchCoding) {
  // Magic, method 'A', the replaced name character, the length 4; then one flag byte for a literal
  // and a match of 3 from ring position 0xFF0, where the first byte was written.
  EXPECT_EQ(szdd::Compress("aaaa", 'e'), std::string("SZDD\x88\xF0\x27\x33" "Ae\x04\0\0\0" "\x01" "a\xF0\xF0", 18));
  std::string repeated;
  for (int n = 0; n < 500; ++n) repeated += "*GO FABC\r\n";
  EXPECT_LT(szdd::Compress(repeated)->size(), repeated.size() / 8);
}

}  // namespace
