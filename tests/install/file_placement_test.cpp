// Putting a file in place: a copy is checked against its source before it replaces anything, keeps
// the source's permission bits, and a failure leaves the destination as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "install/file_placement.h"
#include "support/sjis_file.h"
#include "tools/dist/szdd_compressor.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

const std::string kProgram = std::string(3000, 'p') + "program body" + std::string(3000, 'q');

TEST(VerifyCopy, SameSizeAndBytesAsWhatTheSourceGives) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "plain", "abcdef");
  WriteBytes(tmp.path() / "packed", *szdd::Compress(kProgram));
  struct {
    const char* behaviour;
    const char* source;
    std::string copy;
    bool same;
  } cases[] = {
      {"plain copy", "plain", "abcdef", true},
      {"plain copy with a changed byte", "plain", "abcdeF", false},
      {"plain copy cut short", "plain", "abcde", false},
      {"unpacked copy", "packed", kProgram, true},
      {"unpacked copy with a changed byte", "packed", kProgram.substr(0, 100) + "!" + kProgram.substr(101), false},
      {"compressed bytes copied as they are", "packed", *szdd::Compress(kProgram), false},
  };
  for (const auto& c : cases) {
    WriteBytes(tmp.path() / "copy", c.copy);
    EXPECT_EQ(VerifyCopy(tmp / c.source, tmp / "copy"), c.same) << c.behaviour;
  }
  EXPECT_FALSE(VerifyCopy(tmp / "plain", tmp / "missing"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 3);  // no check file left
}

TEST(PlaceFile, ReplacesOnlyWithACompleteCopy) {
  TTempDir tmp;
  std::filesystem::create_directory(tmp.path() / "target");
  WriteBytes(tmp.path() / "moktur.exe", *szdd::Compress(kProgram));
  ::chmod((tmp / "moktur.exe").c_str(), 0750);
  WriteBytes(tmp.path() / "target/MOKTUR.EXE", "old version");

  ASSERT_TRUE(PlaceFile(tmp / "moktur.exe", tmp / "target/moktur.exe"));
  EXPECT_EQ(ReadBytes(tmp.path() / "target/MOKTUR.EXE"), kProgram);  // the old file's name, replaced
  struct stat st;
  ASSERT_EQ(::stat((tmp / "target/MOKTUR.EXE").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);  // still a program
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "moktur.exe"));  // the caller deletes the source

  // A source cut short: the installed version stays, no temporary is left.
  std::string packed = *szdd::Compress(kProgram + "v2");
  WriteBytes(tmp.path() / "moktur.exe", packed.substr(0, packed.size() - 4));
  EXPECT_FALSE(PlaceFile(tmp / "moktur.exe", tmp / "target/moktur.exe"));
  EXPECT_EQ(ReadBytes(tmp.path() / "target/MOKTUR.EXE"), kProgram);
  EXPECT_FALSE(PlaceFile(tmp / "missing", tmp / "target/missing"));
  EXPECT_FALSE(PlaceFile(tmp / "target", tmp / "target/folder"));  // a folder is no file to copy
  // Onto itself: refused, since the caller would then delete the only copy.
  EXPECT_FALSE(PlaceFile(tmp / "target/moktur.exe", tmp / "target/MOKTUR.EXE"));
  EXPECT_EQ(ReadBytes(tmp.path() / "target/MOKTUR.EXE"), kProgram);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path() / "target"), {}), 1);
}

}  // namespace
