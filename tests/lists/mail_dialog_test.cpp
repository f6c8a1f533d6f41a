// The address book: loading and saving its group file (nothing beyond what it shows is lost), the
// senders of the mail log, moving entries to another group, removing entries and the whole group.
#include <gtest/gtest.h>

#include "lists/group_dialog.h"
#include "lists/mail_group_fixture.h"
#include "platform/owl/controls.h"
#include "store/mail_group_table.h"

namespace {

using driver::TDriver;
using mailtest::Entry;
using mailtest::kEmptyHeader;

// Drives the address book window as a user would and then checks the bytes it leaves on disk. Each
// test fills the group table and its files first, because the book reads them when it opens, and
// then opens the book and clicks through it. Message boxes and modal dialogs are announced before
// the click that raises them, since they are answered while that click is still running. Leaving
// with IDCANCEL saves the group file, so most checks of file content follow that click.
class MailDialogTest : public mailtest::TMailGroupTest {};

TEST_F(MailDialogTest, ANewGroupStartsWithTheDefaultSignatureAndQuitCreatesItsFile) {
  Group(0, "友人");
  TMailDialog& book = Open(0);
  EXPECT_EQ(book.Caption(), "友人");
  // The signature has no line end in the control; the save adds the CR LF in front of the "!@#"
  // header.
  const std::string signature = std::string(36, ' ') + "%H／%I (%D %T)";
  EXPECT_EQ(TDriver::Text(book, res::kMailSignature), signature);
  EXPECT_EQ(TDriver::Text(book, res::kMailHandle), "");
  EXPECT_EQ(TDriver::Check(book, res::kMailSignatureOn), 0);
  drv_->Click(book, owl::IDCANCEL);
  EXPECT_FALSE(book.IsWindow());
  EXPECT_EQ(GroupBytes(0), signature + "\r\n" + kEmptyHeader);
}

TEST_F(MailDialogTest, ACappedBookSavesTheEntriesItDoesNotShow) {
  std::string file = "署名\r\n!@#\r\nもくたろう\r\n/tmp/a.txt\r\nTRUE\r\nTRUE\r\nFALSE\r\n";
  // Counting from 10001 keeps every number at five digits, so each ID has the eight characters a
  // member ID needs.
  for (int i = 1; i <= 900; ++i) file += Entry("名前", "ABC" + std::to_string(10000 + i)) + "\r\n";
  Group(0, "大きい", file);
  drv_->ExpectBox(texts_.GetError(msg::kErrorEntriesCapped));
  TMailDialog& book = Open(0);
  ASSERT_EQ(Rows(book).size(), 800u);
  EXPECT_EQ(TDriver::Text(book, res::kMailSignature), "署名\r\n");
  EXPECT_EQ(TDriver::Text(book, res::kMailFilePath), "/tmp/a.txt");
  // The three flags of the header are, in order, insert file, own handle and append signature;
  // TRUE, TRUE, FALSE therefore checks this box and leaves the signature box clear.
  EXPECT_EQ(TDriver::Check(book, res::kMailOwnHandle), 1);
  EXPECT_EQ(TDriver::Check(book, res::kMailSignatureOn), 0);
  Select(book, {0});
  drv_->ExpectBox("選択されたＩＤを消去します", owl::IDYES);
  drv_->Click(book, res::kMailDeleteIds);
  drv_->Click(book, owl::IDCANCEL);
  const std::vector<std::string> entries = GroupEntries(0);
  // Of 900 entries 800 are shown and row 0, ABC10001, is removed. The save must join the 799 rows
  // left with the 100 never shown, which gives 899 and keeps ABC10900 last.
  ASSERT_EQ(entries.size(), 899u);
  EXPECT_EQ(mailgroup::EntryId(entries.front()), "ABC10002");
  EXPECT_EQ(mailgroup::EntryId(entries.back()), "ABC10900");
  // One box for the cap when opening and one for the deletion: the save itself asks nothing.
  EXPECT_EQ(drv_->Boxes().size(), 2u);
}

TEST_F(MailDialogTest, ALongSignatureIsKeptUnlessEdited) {
  std::string signature;
  // Each line is 32 bytes with its line end, so the signature has 3200 bytes and cannot fit in the
  // 2047 the control may hold.
  for (int i = 0; i < 100; ++i) signature += std::string(30, 'a' + i % 26) + "\r\n";
  Group(0, "長い署名", signature + kEmptyHeader);
  drv_->ExpectBox(texts_.GetError(msg::kErrorSignatureTooLong));
  TMailDialog& book = Open(0);
  EXPECT_LE(TDriver::Text(book, res::kMailSignature).size(), 2047u);
  drv_->Click(book, owl::IDCANCEL);
  EXPECT_EQ(GroupBytes(0), signature + kEmptyHeader);

  drv_->ExpectBox(texts_.GetError(msg::kErrorSignatureTooLong));
  // Open replaces the fixture's dialog and destroys the previous one, so `book` must not be used
  // from here on.
  TMailDialog& again = Open(0);
  drv_->Type(again, res::kMailSignature, "新しい署名\r\n二行目");
  drv_->Click(again, owl::IDCANCEL);
  EXPECT_EQ(GroupBytes(0), "新しい署名\r\n二行目\r\n" + kEmptyHeader);
}

TEST_F(MailDialogTest, ASignatureLineThatWouldEndTheSignatureIsRefused) {
  Group(0, "友人", "前の署名\r\n" + kEmptyHeader);
  TMailDialog& book = Open(0);
  // Saved as typed, the middle line would be read back as the start of the header: the signature
  // would shrink to its first line and the last line would become the handle.
  drv_->Type(book, res::kMailSignature, "上\r\n!@#\r\n下");
  drv_->ExpectBox(texts_.GetError(msg::kErrorSignatureMark));
  drv_->Click(book, owl::IDCANCEL);
  EXPECT_TRUE(book.IsWindow());
  EXPECT_EQ(GroupBytes(0), "前の署名\r\n" + kEmptyHeader);
  // Closing the window any other way drops the changes.
  drv_->Close(book);
  EXPECT_FALSE(book.IsWindow());
  EXPECT_EQ(GroupBytes(0), "前の署名\r\n" + kEmptyHeader);
}

TEST_F(MailDialogTest, SendersOfTheMailLogAreAddedOnceAndChecked) {
  Group(0, "友人", kEmptyHeader + Entry("きんじょ", "KNW00001") + "\r\n");
  // Five mails cover each outcome: a new sender, the same one again, one already in the book, an
  // instruction in place of an ID, and a second new sender. Two rows are added and one sender is
  // refused.
  store_.Mail({{.id = "ABC01234", .handle = "のぞみ"},
               {.id = "ABC01234", .handle = "のぞみ"},
               {.id = "KNW00001", .handle = "きんじょ"},
               {.id = "*GO FAB", .handle = "あやしい"},
               {.id = "XYZ00001", .handle = "ひかり"}});
  TMailDialog& book = Open(0);
  drv_->ExpectBox(texts_.GetText(msg::kTextSendersRefusedCount) + "1");
  drv_->Click(book, res::kMailExtract);
  EXPECT_EQ(Rows(book), (std::vector<std::string>{Entry("きんじょ", "KNW00001"), Entry("のぞみ", "ABC01234"),
                                                 Entry("ひかり", "XYZ00001")}));
  // A second run adds nothing.
  drv_->ExpectBox(texts_.GetText(msg::kTextSendersRefusedCount));
  // The refused sender is still in the log, so the box appears again although no row is added.
  drv_->Click(book, res::kMailExtract);
  EXPECT_EQ(Rows(book).size(), 3u);
}

TEST_F(MailDialogTest, MovingEntriesAppendsThemToTheOtherGroup) {
  const std::string target = kEmptyHeader + Entry("先", "DST00001") + "\r\n";
  Group(0, "元", kEmptyHeader + Entry("A", "AAA00001") + "\r\n" + Entry("B", "BBB00002") + "\r\n" +
                     Entry("C", "CCC00003") + "\r\n");
  Group(1, "先", target);
  // Only the table entry is made, no file, which gives the last move below a target it cannot
  // read.
  Group(2, "未保存");
  TMailDialog& book = Open(0);
  // The target's own address book is open: its save later keeps what the move brought.
  TMailDialog other(nullptr, "DIALOG_8", s_, 1);
  ASSERT_TRUE(other.Create());

  Select(book, {0, 2});
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_7"), [&](owl::TDialog& picker) {
    EXPECT_EQ(picker.Caption(), "グループリスト");
    EXPECT_EQ(TDriver::Rows(picker, res::kGroupList), (std::vector<std::string>{"元", "先", "未保存"}));
    drv_->SelectRow(picker, res::kGroupList, 1);
  });
  // The first question comes before the append to the target, the second before the removal from
  // this book.
  drv_->ExpectBox(texts_.GetText(msg::kTextGoOn), owl::IDYES);
  drv_->ExpectBox(texts_.GetText(msg::kTextExecute), owl::IDYES);
  drv_->Click(book, res::kMailMove);
  EXPECT_EQ(Rows(book), std::vector<std::string>{Entry("B", "BBB00002")});
  EXPECT_EQ(GroupEntries(1), (std::vector<std::string>{Entry("先", "DST00001"), Entry("A", "AAA00001"),
                                                      Entry("C", "CCC00003")}));
  // The target's content from before the append is kept as deleted.def.
  EXPECT_EQ(testsupport::ReadBytes(store_.Path("deleted.def")), target);
  // This book was loaded when its group had one entry; writing back just what it loaded would lose
  // the two moved ones.
  drv_->Click(other, owl::IDCANCEL);
  EXPECT_EQ(GroupEntries(1).size(), 3u);

  // Into its own group: refused, nothing removed.
  Select(book, {0});
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_7"),
                    [&](owl::TDialog& picker) { drv_->SelectRow(picker, res::kGroupList, 0); });
  drv_->ExpectBox(texts_.GetError(msg::kErrorMoveIntoOwnGroup));
  drv_->Click(book, res::kMailMove);
  // Into a group whose file cannot be read: reported, and no removal is offered.
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_7"),
                    [&](owl::TDialog& picker) { drv_->SelectRow(picker, res::kGroupList, 2); });
  drv_->ExpectBox(texts_.GetText(msg::kTextGoOn), owl::IDYES);
  drv_->ExpectBox(texts_.GetError(msg::kErrorCannotOpenFolder));
  // The selection survives the refused move, so the same row is offered again without selecting it
  // anew.
  drv_->Click(book, res::kMailMove);
  EXPECT_EQ(Rows(book).size(), 1u);
  drv_->Click(book, owl::IDCANCEL);
  EXPECT_EQ(GroupEntries(0), std::vector<std::string>{Entry("B", "BBB00002")});
}

TEST_F(MailDialogTest, DeletingGroup3Of5RenumbersSavesAndClosesTheWindows) {
  // Each file carries its group's name as signature, so its content shows which group it belongs
  // to after the renumbering.
  for (int i = 0; i < 5; ++i) Group(i, "G" + std::to_string(i + 1), "G" + std::to_string(i + 1) + "\r\n" + kEmptyHeader);
  auto groups = std::make_unique<TGroupDialog>(nullptr, "DIALOG_7", s_);
  ASSERT_TRUE(groups->Create());
  drv_->SelectRow(*groups, res::kGroupList, 3);
  // Row 3 opens the group with index 2: rows in this list run one ahead of the index, while in the
  // picker for moving row 1 is group 1.
  TMailDialog* book = TGroupDialog::OpenAddressBook(2);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Caption(), "G3");
  // While another group's address book is open the groups do not move.
  drv_->SelectRow(*groups, res::kGroupList, 5);
  drv_->ExpectBox(texts_.GetError(msg::kErrorOtherAddressBooksOpen));
  drv_->Click(*book, res::kMailDeleteGroup);
  // With the fifth group's book closed, only the book of the group being deleted is open and the
  // deletion can go ahead.
  drv_->Click(*TGroupDialog::OpenAddressBook(4), owl::IDCANCEL);

  drv_->ExpectBox(texts_.GetText(msg::kTextExecute), owl::IDYES);
  drv_->Click(*book, res::kMailDeleteGroup);
  EXPECT_FALSE(groups->IsWindow());
  EXPECT_FALSE(book->IsWindow());
  EXPECT_EQ(mailgroup::GroupCount(s_), 4);
  EXPECT_EQ(s_.mailGroups[2].name, "G4");
  // Index 2 is mailid3.def, which held G3; the files move down together with their table entries.
  EXPECT_EQ(GroupBytes(2), "G4\r\n" + kEmptyHeader);
  EXPECT_EQ(GroupBytes(3), "G5\r\n" + kEmptyHeader);
  EXPECT_EQ(testsupport::ReadBytes(store_.Path("deleted.def")), "G3\r\n" + kEmptyHeader);
  const std::string ini = testsupport::ReadBytes(s_.inipath);
  EXPECT_NE(ini.find("mailid4.def=G5"), std::string::npos);
  // The settings must drop the fifth key, or the old last group would still be listed there.
  EXPECT_EQ(ini.find("mailid5.def"), std::string::npos);
}

TEST_F(MailDialogTest, TheCaretWalksWithTheSelection) {
  Group(0, "友人", kEmptyHeader + Entry("A", "AAA00001") + "\r\n" + Entry("B", "BBB00002") + "\r\n" +
                       Entry("C", "CCC00003") + "\r\n");
  TMailDialog& book = Open(0);
  owl::TListBox list(&book, res::kMailEntries);
  Select(book, {0});
  EXPECT_EQ(list.GetCaretIndex(), 1);
  // Selecting a row puts the caret on the row after it; deselecting row 1 below puts it on the row
  // before, 0.
  Select(book, {1});
  EXPECT_EQ(list.GetCaretIndex(), 2);
  Select(book, {1});  // deselected: back up
  EXPECT_EQ(list.GetCaretIndex(), 0);
  drv_->Click(book, res::kMailSelectAll);
  EXPECT_EQ(TDriver::Selected(book, res::kMailEntries), (std::vector<int>{0, 1, 2}));
  drv_->Click(book, res::kMailClearSelection);
  EXPECT_TRUE(TDriver::Selected(book, res::kMailEntries).empty());
}

}  // namespace
