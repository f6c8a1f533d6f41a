// The address book's writing buttons: the blocks each appends to the MOK file, the group file each
// saves, and what they refuse (nothing selected, an unusable ID, a missing file, text that would end
// the block).
#include <gtest/gtest.h>

#include "lists/mail_group_fixture.h"
#include "mok/mok_language.h"
#include "support/local_time.h"

namespace {

using driver::TDriver;
using mailtest::Entry;
using mailtest::kEmptyHeader;

class MailWritingTest : public mailtest::TMailGroupTest {
 protected:
  MailWritingTest() {
    drv_->Clock().Set(testsupport::LocalTime(1996, 5, 7, 9, 5));
    Group(0, "友人", "%H／%I (%D %T)\r\n" + kEmptyHeader + Entry("のぞみ", "ABC00001") + "\r\n" +
                         Entry("はな", "INET:hana@example.jp") + "\r\n" + "名前だけの行\r\n" +
                         Entry("ひかり", "XYZ00002") + "\r\n");
  }
  std::string Insert(const std::string& bytes) {
    const std::string path = (env_.Cwd() / "insert.txt").string();
    testsupport::WriteBytes(path, bytes);
    return path;
  }
};

TEST_F(MailWritingTest, TextMailWithListFileHandleAndSignature) {
  s_.maillist = true;
  TMailDialog& book = Open(0);
  Select(book, {0, 1, 2});
  drv_->Type(book, res::kMailFilePath, Insert("挿入一行目\r\n挿入二行目\r\n"));
  drv_->Type(book, res::kMailHandle, "もくたろう");
  drv_->Click(book, res::kMailInsertFile);
  drv_->Click(book, res::kMailOwnHandle);
  drv_->Click(book, res::kMailSignatureOn);
  drv_->ExpectBox(texts_.GetText(msg::kTextEntriesSkipped) + "1");  // the line without an ID
  drv_->ExpectBox(texts_.GetText(msg::kTextMokWritten));
  drv_->Click(book, owl::IDOK);
  // The empty subject is the default title; the file's CR LF come out as single line ends.
  EXPECT_EQ(Mok(),
            "*MAIL\r\nSUB:こんにちは\r\nTO:ABC00001\r\nTO:INET:hana@example.jp\r\nFROM:もくたろう\r\n"
            "{LIST:ABC00001}\r\n{LIST:INET:hana@example.jp}\r\n{LIST:MOK00001}\r\n"
            "挿入一行目\r\n挿入二行目\r\n\r\nもくたろう／MOK00001 (1996/05/07 09:05)\r\n\r\n/POST\r\n");
  // One mail block of the MOK language, kept whole; the group file was saved with the boxes' state.
  std::vector<std::string> lines;
  const std::string mok = Mok();
  for (std::size_t at = 0, end; (end = mok.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(mok.substr(at, end - at));
  const mok::TParseResult parsed = mok::ParseMok(lines, "");
  ASSERT_EQ(parsed.blocks.size(), 1u);
  EXPECT_EQ(parsed.blocks[0].kind, mok::TBlockKind::Mail);
  EXPECT_EQ(parsed.blocks[0].end, lines.size());
  const auto g = mailgroup::ReadGroupFile(GroupFile(0));
  EXPECT_TRUE(g->insertFile && g->writeFrom && g->appendSignature);
  EXPECT_EQ(g->handle, "もくたろう");
}

TEST_F(MailWritingTest, WhatTheMailButtonRefuses) {
  TMailDialog& book = Open(0);
  // Nothing selected: nothing written, the group file not saved.
  drv_->Type(book, res::kMailHandle, "変えた");
  drv_->ExpectBox(texts_.GetError(msg::kErrorNoRecipient));
  drv_->Click(book, owl::IDOK);
  // Only the line without an ID.
  Select(book, {2});
  drv_->ExpectBox(texts_.GetText(msg::kTextEntriesSkipped) + "1");
  drv_->Click(book, owl::IDOK);
  Select(book, {2, 0});
  // An inserted line or a subject that would end the block or read as an instruction.
  drv_->Click(book, res::kMailInsertFile);
  for (const std::string& text : {std::string("本文\r\n/POST\r\n*GO FABC\r\n"), std::string("x\n*END")}) {
    drv_->Type(book, res::kMailFilePath, Insert(text));
    drv_->ExpectBox(texts_.GetError(msg::kErrorUnsafeText));
    drv_->Click(book, owl::IDOK);
  }
  // A file that is not there is reported, not skipped.
  drv_->Type(book, res::kMailFilePath, (env_.Cwd() / "none.txt").string());
  drv_->ExpectBox(texts_.GetError(msg::kErrorFileMissing));
  drv_->Click(book, owl::IDOK);
  drv_->Click(book, res::kMailInsertFile);
  drv_->Type(book, res::kMailSubject, "*QUIT");
  drv_->ExpectBox(texts_.GetError(msg::kErrorUnsafeText));
  drv_->Click(book, owl::IDOK);
  EXPECT_EQ(Mok(), "");
  EXPECT_EQ(mailgroup::ReadGroupFile(GroupFile(0))->handle, "");

  // The MOK file cannot be opened: reported, and the group file is still saved.
  drv_->Type(book, res::kMailSubject, "件名");
  s_.mokpath = (env_.Cwd() / "no folder").string();
  drv_->ExpectBox(texts_.GetError(msg::kErrorMokFile));
  drv_->Click(book, owl::IDOK);
  EXPECT_EQ(mailgroup::ReadGroupFile(GroupFile(0))->handle, "変えた");
}

TEST_F(MailWritingTest, BinaryMailNeedsAFileAndLeavesTheGroupFile) {
  const std::string before = GroupBytes(0);
  TMailDialog& book = Open(0);
  drv_->Click(book, res::kMailBinary);
  drv_->Type(book, res::kMailSubject, "ソフト");
  Select(book, {3, 1, 0});
  drv_->ExpectBox(texts_.GetText(msg::kTextSendFileNotGiven));
  drv_->Click(book, owl::IDOK);
  const std::string file = Insert("LZH");
  drv_->Type(book, res::kMailFilePath, file);
  drv_->Type(book, res::kMailHandle, "保存されない");
  drv_->ExpectBox(texts_.GetText(msg::kTextMokWritten));
  drv_->Click(book, owl::IDOK);
  EXPECT_EQ(Mok(), "*BMAIL\r\n*UPLOAD TYPE:BIN PROT:BPL\r\n" + file +
                       "\r\nソフト\r\nABC00001\r\nINET:hana@example.jp\r\nXYZ00002\r\n\r\n");
  EXPECT_EQ(GroupBytes(0), before);
}

TEST_F(MailWritingTest, ProfileRequestsSkipInternetAddressesAndCancellationsAsk) {
  TMailDialog& book = Open(0);
  drv_->ExpectBox(texts_.GetError(msg::kErrorChooseId));
  drv_->Click(book, res::kMailProfile);
  Select(book, {0, 1, 3});
  drv_->ExpectBox(texts_.GetText(msg::kTextInetNoProfile) + "1");
  drv_->Click(book, res::kMailProfile);
  EXPECT_EQ(Mok(), "*PROF ABC00001\r\n*PROF XYZ00002\r\n");
  EXPECT_TRUE(mailgroup::ReadGroupFile(GroupFile(0)));

  drv_->ExpectBox(texts_.GetText(msg::kTextCancelMail), owl::IDNO);
  drv_->Click(book, res::kMailCancel);
  drv_->ExpectBox(texts_.GetText(msg::kTextCancelMail), owl::IDYES);
  drv_->Click(book, res::kMailCancel);
  EXPECT_EQ(Mok(), "*PROF ABC00001\r\n*PROF XYZ00002\r\n*DELMAIL\r\nABC00001\r\nメール送信取消\r\n"
                   "*DELMAIL\r\nINET:hana@example.jp\r\nメール送信取消\r\n*DELMAIL\r\nXYZ00002\r\nメール送信取消\r\n");
}

}  // namespace
