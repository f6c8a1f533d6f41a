// The mail split by the address books and the reading of a file to upload.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "dll/engine/mail_split.h"
#include "dll/engine/upload_file.h"
#include "support/sjis_file.h"

namespace {

std::vector<std::string> Mail(const std::string& id) {
  return {" 1  のぞみ1           " + id + "          96/05/07 12:34", "Subject:  件名", "本文", ""};
}

std::string Book(const std::vector<std::string>& ids) {
  std::string bytes = "!@#\r\nもくたろう\r\n\r\nFALSE\r\nFALSE\r\nFALSE\r\n";
  for (const std::string& id : ids) bytes += "なまえ               " + id + "\r\n";
  return bytes;
}

TEST(MailSplit, TheFirstGroupListingTheSenderTakesTheMail) {
  testsupport::TTempDir dir;
  testsupport::WriteBytes(dir.path() / "mailid1.def", Book({"AAA00001", "BBB00002"}));
  testsupport::WriteBytes(dir.path() / "mailid3.def", Book({"BBB00002", "CCC00003"}));
  // Group 2's book is missing: group 3 keeps its number.
  const auto ids = engine::MailGroupIds({dir / "mailid1.def", dir / "missing.def", dir / "mailid3.def"});
  EXPECT_EQ(ids.at("BBB00002"), 1);
  EXPECT_EQ(ids.at("CCC00003"), 3);

  const std::vector<std::vector<std::string>> mails = {Mail("AAA00001"), Mail("CCC00003"), Mail("ZZZ00009"),
                                                       Mail("BBB00002")};
  const auto kept = engine::SplitMailByGroup(mails, ids, false);
  ASSERT_EQ(kept.size(), 2u);  // senders outside every group go nowhere
  EXPECT_EQ(kept.at("mailid01.log").size(), 8u);
  EXPECT_EQ(kept.at("mailid01.log")[0], Mail("AAA00001")[0]);
  EXPECT_EQ(kept.at("mailid01.log")[4], Mail("BBB00002")[0]);
  EXPECT_EQ(kept.at("mailid03.log"), Mail("CCC00003"));
  const auto all = engine::SplitMailByGroup(mails, ids, true);
  EXPECT_EQ(all.at("mailid99.log"), Mail("ZZZ00009"));
}

TEST(UploadFile, OnlyARegularFileOfAModestSizeIsRead) {
  testsupport::TTempDir dir;
  testsupport::WriteBytes(dir.path() / "tool.lzh", std::string("a\0b", 3));
  std::string problem;
  EXPECT_EQ(engine::ReadUploadFile(dir / "tool.lzh", problem), std::string("a\0b", 3));

  // A pipe would block a plain open; a folder, a missing file and an oversized file are refused too.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::resize_file(dir.path() / "tool.lzh", engine::kMaxUploadBytes + 1);
  for (const char* name : {"pipe", ".", "missing.lzh", "tool.lzh"}) {
    problem.clear();
    EXPECT_FALSE(engine::ReadUploadFile(dir / name, problem)) << name;
    EXPECT_FALSE(problem.empty()) << name;
  }
  EXPECT_EQ(engine::UploadName("/home/m/up/TOOL.LZH"), "TOOL.LZH");
  EXPECT_EQ(engine::UploadName("C:\\UP\\TOOL.LZH"), "TOOL.LZH");
  EXPECT_EQ(engine::UploadName("C:\\UP\\ソフト.LZH"), "ソフト.LZH");  // "ソ" ends in the byte 0x5C
}

TEST(UploadFile, TheLinesCarryTheBytesInBase64) {
  const std::vector<std::string> lines = engine::UploadLines("A.BIN", "Man");
  EXPECT_EQ(lines, (std::vector<std::string>{"*BPL A.BIN 3", "TWFu", "*BPL END"}));
  EXPECT_EQ(engine::UploadLines("B", "M")[1], "TQ==");
  EXPECT_EQ(engine::UploadLines("C", std::string(100, 'x')).size(), 4u);  // 136 characters: two lines
}

}  // namespace
