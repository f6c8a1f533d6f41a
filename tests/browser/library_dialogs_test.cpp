// The maker's library dialogs of the log browser: the body search, the browser settings and the
// compress-or-delete of a log, driven from the list and the reader.
#include <gtest/gtest.h>

#include "store/header_lines.h"
#include "browser_fixture.h"
#include "dll/bro_archive_dialog.h"
#include "dll/bro_setup_dialog.h"
#include "dll/scan_mes_dialog.h"
#include "resources/browser_library_templates.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Checks the body search, the browser settings and the backup of logs, partly by calling the
// library functions on small files and partly by working the dialogs as a member would.
// FindInMessages gets a file and message offsets and returns the indexes of the messages that hold
// the word. In the dialog tests a script is registered with ExpectModal before the click or menu
// choice that opens the dialog, since it runs while that call is still in progress. Results are
// then read from the list's selection, the settings or the files on disk.
TEST(FindInMessages, EachMessageWhoseTextHoldsTheWordOnce) {
  testsupport::TTempDir dir;
  // Three messages; "ソ" is 0x83 0x5C, whose trail byte is '\'.
  const std::string messages[] = {"head\nxx\\n\n", "head\nword word\nyy\n", "head\n\x83\x5Cn zz\n"};
  std::string body;
  std::vector<long> offsets;
  for (const std::string& m : messages) {
    offsets.push_back(static_cast<long>(body.size()));
    body += m;
  }
  // One offset more than there are messages: the last marks the end of the text. Here they are 0,
  // 10, 28 and 40, so message 1 is bytes 10 to 27.
  offsets.push_back(static_cast<long>(body.size()));
  WriteBytes(dir / "body", body);
  // The word stands twice in message 1, yet its index is returned once.
  EXPECT_EQ(FindInMessages(dir / "body", offsets, "word"), (std::vector<int>{1}));
  // The third message holds the same two bytes, 0x5C and n, but the first of them is the second
  // half of a character. A plain byte search would return 2 as well.
  EXPECT_EQ(FindInMessages(dir / "body", offsets, "\\n"), (std::vector<int>{0}));  // not inside "ソ"
  EXPECT_EQ(FindInMessages(dir / "body", offsets, "head"), (std::vector<int>{0, 1, 2}));
  // Offsets 10 and 40 make one message of the last two; the word stands before byte 10, where the
  // search must not look.
  EXPECT_EQ(FindInMessages(dir / "body", {offsets[1], offsets[3]}, "xx"), (std::vector<int>{}));  // before the first offset
  // An empty word finds nothing rather than every message.
  EXPECT_TRUE(FindInMessages(dir / "body", offsets, "").empty());
  EXPECT_TRUE(FindInMessages(dir / "missing", offsets, "word").empty());
  // Read a few bytes at a time: the tail of a found message is not taken for the next one, and a
  // line longer than a block is searched whole.
  for (std::size_t block : {4, 7, 16}) {
    // With blocks of 4 or 7 bytes the line "word word" spans several reads, and the word itself
    // can be cut by a block's end.
    EXPECT_EQ(FindInMessages(dir / "body", offsets, "word", block), (std::vector<int>{1})) << block;
    EXPECT_EQ(FindInMessages(dir / "body", offsets, "yy", block), (std::vector<int>{1})) << block;
    EXPECT_EQ(FindInMessages(dir / "body", offsets, "head", block), (std::vector<int>{0, 1, 2})) << block;
    EXPECT_EQ(FindInMessages(dir / "body", offsets, "\\n", block), (std::vector<int>{0})) << block;
  }
}

class LibraryDialogTest : public TBrowserTest {};

// The list shows the newest first, so the hits in messages 3 and 1 are rows 0 and 2.
TEST_F(LibraryDialogTest, TheBodySearchSelectsTheLinesOfTheMessagesFound) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談")
      .Messages(1, {{.body = "晴れです。"}, {.body = "雨です。"}, {.body = "晴れのち雨。"}});
  TBroListDialog& list = OpenRoom();
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_36"), [&](owl::TDialog& d) {
    drv_->Type(d, res::kScanWord, "晴れ");
    drv_->Click(d, owl::IDOK);
  });
  drv_->Click(list, res::kListFindInBodies);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{0, 2}));  // messages 3 and 1

  drv_->ExpectModal(owl::TTemplateRef("DIALOG_36"), [&](owl::TDialog& d) {
    drv_->Type(d, res::kScanWord, "雪");
    drv_->ExpectBox("見つかりません");
    drv_->Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());  // nothing found: the search stays open
    drv_->Click(d, owl::IDCANCEL);
  });
  drv_->Click(list, res::kListFindInBodies);
  // A search without a hit, then cancelled, leaves the earlier selection as it was.
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{0, 2}));
}

TEST_F(LibraryDialogTest, TheBrowserSettingsEditEachTemplatePairAndSaveThem) {
  // OK writes the templates to this path, so it must point into the test's own folder.
  settings_.inipath = (dir_.path() / "MOKTUR.INI").string();
  settings_.headerTemplate[0] = "#%N: %H  さん";
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 1);
  TBroListDialog& list = OpenRoom();
  drv_->Click(list, res::kListView);
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_26"), [&](owl::TDialog& d) {
    EXPECT_EQ(driver::TDriver::Rows(d, res::kSetupKinds).size(), 11u);
    EXPECT_EQ(driver::TDriver::Text(d, res::kSetupHeader), "#%N: %H  さん");
    // Typed for the first kind, then left without saving by moving to row 9. The dialog has to
    // store the pair it is leaving before it shows the next, or this footer would be lost.
    drv_->Type(d, res::kSetupFooter, "　　%H");
    drv_->SelectRow(d, res::kSetupKinds, 9);
    drv_->Type(d, res::kSetupHeader, "%H  さん\r\nこんにちは");
    drv_->Click(d, owl::IDOK);
  });
  drv_->Menu(*reader, res::kReaderSettings);
  EXPECT_EQ(settings_.footerTemplate[0], "　　%H");
  EXPECT_EQ(settings_.headerTemplate[9], "%H  さん\r\nこんにちは");
  // The word is on the template's second line, so finding it shows that the text after the line
  // break was saved too.
  EXPECT_NE(ReadBytes(dir_.path() / "MOKTUR.INI").find("こんにちは"), std::string::npos);
}

TEST_F(LibraryDialogTest, CompressingKeepsTheNewestAndTheBackupHoldsAll) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 5);
  const std::string body = store_.Path("FABC/FABC.M01");
  const std::string before = ReadBytes(body);
  TBroListDialog& list = OpenRoom();
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_44"), [&](owl::TDialog& d) {
    drv_->Type(d, res::kArchiveCount, "2");
    // The question must be answered with yes before the log is rewritten; the second box reports
    // that it is done.
    drv_->ExpectBox("古い発言", owl::IDYES);
    drv_->ExpectBox("書き換えました");
    drv_->Click(d, owl::IDOK);
  });
  drv_->Menu(list, res::kListCompress);
  EXPECT_EQ(ReadBytes(body + ".BAK"), before);
  // Messages are stored oldest first, so the two kept are the unchanged tail of the old file.
  EXPECT_EQ(before.substr(before.size() - ReadBytes(body).size()), ReadBytes(body));
  ASSERT_EQ(Rows(list, res::kListBox).size(), 2u);  // the list follows the new log
  // Of messages 1 to 5 the list now shows 5 and 4, newest first.
  EXPECT_EQ(MessageNumberOf(Rows(list, res::kListBox)[1]), 4);
}

TEST(DeleteLog, TheWholeLogGoesToItsBackup) {
  testsupport::TTempDir dir;
  WriteBytes(dir / "CLIP1", "記事\r\n");
  EXPECT_EQ(DeleteLog(dir / "CLIP1"), TArchiveStatus::Ok);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "CLIP1"));
  EXPECT_EQ(ReadBytes(dir.path() / "CLIP1.BAK"), "記事\r\n");
  // The log is already gone, so a second delete reports nothing to do.
  EXPECT_EQ(DeleteLog(dir / "CLIP1"), TArchiveStatus::NothingToDo);
  // Offsets 0 and 6 describe one message, the six bytes of the backup. Keeping one of one would
  // drop nothing, so there is no rewrite.
  EXPECT_EQ(KeepNewestMessages(dir / "CLIP1.BAK", {0, 6}, 1), TArchiveStatus::NothingToDo);
}

}  // namespace
