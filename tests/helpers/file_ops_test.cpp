// Copy, append, folders, the installer's folder check and LZ copy, help topics.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "helpers/file_ops.h"
#include "helpers/help_topic.h"
#include "helpers/lz_expand.h"
#include "platform/dosfs/file.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "support/env_var.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TEnv;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Records every message box and answers IDOK.
class TBoxes {
 public:
  TBoxes() {
    old_ = win::SetMessageBoxHandler([this](std::string_view text, std::string_view caption, unsigned flags) {
      shown.push_back(std::string(caption) + "|" + std::string(text) + "|" + std::to_string(flags));
      return win::IDOK;
    });
  }
  ~TBoxes() { win::SetMessageBoxHandler(old_); }
  std::vector<std::string> shown;

 private:
  win::MessageBoxHandler old_;
};

TEST(FileRoutines, CopyFileTo) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "a.ini", "new\r\n");
  WriteBytes(tmp.path() / "b.bak", "old");
  EXPECT_TRUE(CopyFileTo(tmp / "A.INI", tmp / "b.BAK"));
  EXPECT_EQ(ReadBytes(tmp.path() / "b.bak"), "new\r\n");
  EXPECT_FALSE(CopyFileTo(tmp / "missing", tmp / "b.bak"));
  EXPECT_EQ(ReadBytes(tmp.path() / "b.bak"), "new\r\n");  // left as it was
  EXPECT_FALSE(CopyFileTo(tmp / "a.ini", tmp / "nofolder\\x"));
}

TEST(FileRoutines, AppendFileTo) {
  TTempDir tmp;
  WriteBytes(tmp.path() / "src", "b\n");
  WriteBytes(tmp.path() / "dst", "a\n");
  EXPECT_TRUE(AppendFileTo(tmp / "SRC", tmp / "DST"));
  EXPECT_EQ(ReadBytes(tmp.path() / "dst"), "a\nb\n");  // binary: no CR added
  EXPECT_TRUE(AppendFileTo(tmp / "src", tmp / "new"));
  EXPECT_EQ(ReadBytes(tmp.path() / "new"), "b\n");
  EXPECT_FALSE(AppendFileTo(tmp / "missing", tmp / "dst"));
  EXPECT_FALSE(AppendFileTo(tmp / "src", tmp / "nofolder/dst"));
  EXPECT_EQ(ReadBytes(tmp.path() / "dst"), "a\nb\n");
  EXPECT_FALSE(AppendFileTo(tmp / "dst", tmp / "DST"));  // onto itself: refused, not grown forever
  EXPECT_EQ(ReadBytes(tmp.path() / "dst"), "a\nb\n");
}

TEST(FileRoutines, MakeSubdirectory) {
  TTempDir tmp;
  EXPECT_TRUE(MakeSubdirectory("download", tmp.path().string()));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "download"));
  EXPECT_TRUE(MakeSubdirectory("DOWNLOAD", tmp.path().string()));  // already there (any case)
  EXPECT_FALSE(MakeSubdirectory("1996_05", tmp / "missing"));
  WriteBytes(tmp.path() / "file", "x");
  EXPECT_FALSE(MakeSubdirectory("file", tmp.path().string()));  // a file of that name is no folder
  EXPECT_TRUE(MakeSubdirectory("ソ", tmp.path().string()));  // 0x83 0x5C: a trail byte, no separator
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "\xE3\x82\xBD"));
  // Only one plain level below the base: a name from a log can never reach outside it.
  std::filesystem::create_directory(tmp.path() / "base");
  for (const char* bad : {"", ".", "..", "../out", "..\\out", "a/b", "a\\b", "C:out"})
    EXPECT_FALSE(MakeSubdirectory(bad, tmp / "base")) << bad;
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "out"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "a"));
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path() / "base"));
}

TEST(FileRoutines, ChangeToDirectory) {
  TTempDir tmp;
  TEnv drive("MOKTUR_DRIVE_C", tmp.path().string());
  TBoxes boxes;
  std::string before = dosfs::CurrentDirectory();
  std::filesystem::create_directory(tmp.path() / "moktur");

  EXPECT_EQ(ChangeToDirectory("c:\\MOKTUR"), TDirectoryError::None);  // an existing folder, any case
  EXPECT_EQ(dosfs::CurrentDirectory(), before);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "MOKTUR"));  // nothing made beside it

  // A new folder gets the name as typed: on Linux its case is part of the name.
  EXPECT_EQ(ChangeToDirectory("c:\\New"), TDirectoryError::None);
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "New"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "NEW"));
  EXPECT_EQ(dosfs::CurrentDirectory(), before);
  EXPECT_TRUE(boxes.shown.empty());

  EXPECT_EQ(ChangeToDirectory("C:\\NEW2\\SUB"), TDirectoryError::CannotCreate);  // only the last level is created
  EXPECT_TRUE(boxes.shown.empty());  // the installer words the failure
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "NEW2"));
  EXPECT_EQ(dosfs::CurrentDirectory(), before);
}

TEST(FileRoutines, ShowHelpTopic) {
  long got = 0;
  win::HelpHandler old = win::SetHelpHandler([&](long context) {
    got = context;
    return 1;
  });
  EXPECT_TRUE(ShowHelpTopic(10006));
  EXPECT_EQ(got, 10006);
  win::SetHelpHandler(old);
}

// A small greedy compressor of the SZDD format, so the test can make compressed files.
std::string Compress(std::string_view data) {
  std::string out("SZDD\x88\xF0\x27\x33" "A" "_", 10);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((data.size() >> shift) & 0xFF);
  std::array<unsigned char, 4096> window;
  window.fill(' ');
  std::size_t pos = 4096 - 16;
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t flagAt = out.size();
    out += '\0';
    for (int bit = 0; bit < 8 && i < data.size(); ++bit) {
      std::size_t bestLen = 0, bestFrom = 0;
      for (std::size_t from = 0; from < 4096; ++from) {
        std::size_t len = 0;
        while (len < 18 && i + len < data.size()) {
          std::size_t j = (from + len) & 0xFFF;
          std::size_t ahead = (j - pos) & 0xFFF;  // a byte this match itself writes
          unsigned char c = ahead < len ? static_cast<unsigned char>(data[i + ahead]) : window[j];
          if (c != static_cast<unsigned char>(data[i + len])) break;
          ++len;
        }
        if (len > bestLen) {
          bestLen = len;
          bestFrom = from;
        }
      }
      std::size_t take = bestLen >= 3 ? bestLen : 1;
      if (bestLen >= 3) {
        out += static_cast<char>(bestFrom & 0xFF);
        out += static_cast<char>(((bestFrom >> 4) & 0xF0) | (bestLen - 3));
      } else {
        out[flagAt] = static_cast<char>(out[flagAt] | (1 << bit));
        out += data[i];
      }
      for (std::size_t k = 0; k < take; ++k) {
        window[pos] = static_cast<unsigned char>(data[i + k]);
        pos = (pos + 1) & 0xFFF;
      }
      i += take;
    }
  }
  return out;
}

TEST(FileRoutines, LzCopyFileExpands) {
  TTempDir tmp;
  std::string data = "    blanks match the initial window. ";
  for (int n = 0; n < 300; ++n) data += "ソフトウェア " + std::to_string(n % 7) + " aaaaaaaaaaaaaaaaaaaaaaaa\r\n";
  std::string packed = Compress(data);
  ASSERT_LT(packed.size(), data.size() / 2);
  WriteBytes(tmp.path() / "MOKTUR.EX_", packed);
  TBoxes boxes;
  EXPECT_TRUE(LzCopyFile(tmp / "moktur.ex_", tmp / "moktur.exe"));
  EXPECT_EQ(ReadBytes(tmp.path() / "moktur.exe"), data);
  // Uncompressed files, also shorter than a header, are copied as they are.
  for (std::string plain : {std::string("tiny"), std::string("SZDD but not really a header at all")}) {
    WriteBytes(tmp.path() / "plain.txt", plain);
    EXPECT_TRUE(LzCopyFile(tmp / "plain.txt", tmp / "copy.txt"));
    EXPECT_EQ(ReadBytes(tmp.path() / "copy.txt"), plain);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(FileRoutines, LzCopyFileFailureLeavesNoHalfCopy) {
  TTempDir tmp;
  std::string data(5000, 'x');
  for (std::size_t k = 0; k < data.size(); k += 7) data[k] = static_cast<char>('a' + k % 26);
  std::string packed = Compress(data);
  WriteBytes(tmp.path() / "cut.ex_", packed.substr(0, packed.size() / 2));
  WriteBytes(tmp.path() / "target.exe", "previous");
  TBoxes boxes;
  std::string source = tmp / "cut.ex_";
  EXPECT_FALSE(LzCopyFile(source, tmp / "target.exe"));
  EXPECT_EQ(ReadBytes(tmp.path() / "target.exe"), "previous");
  EXPECT_FALSE(LzCopyFile(tmp / "missing.ex_", tmp / "other.exe"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "other.exe"));
  // A compressed file of a method other than 'A' cannot be unpacked: no garbage copy.
  std::string other = packed;
  other[8] = 'B';
  WriteBytes(tmp.path() / "other.ex_", other);
  EXPECT_FALSE(LzCopyFile(tmp / "other.ex_", tmp / "other.exe"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "other.exe"));
  std::filesystem::remove(tmp.path() / "other.ex_");
  EXPECT_TRUE(boxes.shown.empty());  // the installer words the failure
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 2);  // no temporary left
}

}  // namespace
