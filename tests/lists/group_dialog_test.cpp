// The mail group list and its pickers: what each lists, what a choice opens (one address book per
// group), and what the pickers hand back through the factory.
#include <gtest/gtest.h>

#include "dll/communication_settings.h"
#include "lists/group_dialog.h"
#include "lists/lists_windows.h"
#include "lists/mail_group_fixture.h"
#include "platform/owl/controls.h"
#include "resources/library_templates.h"

namespace {

using driver::TDriver;
using mailtest::Entry;
using mailtest::kEmptyHeader;

// Two groups are on disk before any dialog opens: group 0 with two address entries, and group 1
// made without entries of its own.
class GroupDialogTest : public mailtest::TMailGroupTest {
 protected:
  GroupDialogTest() {
    Group(0, "友人", kEmptyHeader + Entry("のぞみ", "ABC00001") + "\r\n" + Entry("ひかり", "XYZ00002") + "\r\n");
    Group(1, "仕事");
  }
  // Counts the address books among all the driver's windows, so a duplicate shows up even when no
  // test holds a pointer to it.
  int OpenBooks() {
    int n = 0;
    for (owl::TWindow* w : drv_->Windows()) n += dynamic_cast<TMailDialog*>(w) != nullptr ? 1 : 0;
    return n;
  }
};

TEST_F(GroupDialogTest, AChosenGroupOpensItsOneAddressBook) {
  s_.dialogSize = 10;
  TGroupDialog groups(nullptr, "DIALOG_107", s_);
  ASSERT_TRUE(groups.Create());
  EXPECT_EQ(TDriver::Rows(groups, res::kGroupList), (std::vector<std::string>{"新規作成", "友人", "仕事"}));
  // Row 0 is 新規作成, so a group's row is its index plus one: row 1 opens group 0.
  drv_->SelectRow(groups, res::kGroupList, 1);
  // The book is already open, so this call must return that window. Had it made another, the count
  // at the end would be three, not two.
  TMailDialog* book = TGroupDialog::OpenAddressBook(0);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Template(), owl::TTemplateRef("DIALOG_108"));
  EXPECT_EQ(Rows(*book).size(), 2u);
  // Chosen again (also from a second group list): the same window comes to the top.
  drv_->SelectRow(groups, res::kGroupList, 2);
  TGroupDialog second(nullptr, "DIALOG_107", s_);
  ASSERT_TRUE(second.Create());
  drv_->SelectRow(second, res::kGroupList, 1);
  EXPECT_EQ(OpenBooks(), 2);
  EXPECT_EQ(drv_->App().ActiveWindow(), book);
}

TEST_F(GroupDialogTest, RowZeroMakesAGroupAndRenamingRenames) {
  TGroupDialog groups(nullptr, "DIALOG_7", s_);
  ASSERT_TRUE(groups.Create());
  // The modal answer is queued first, because choosing the row runs the name dialog to its end
  // before SelectRow returns.
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_9"), [&](owl::TDialog& d) {
    drv_->Type(d, res::kGroupNameEdit, "趣味");
    drv_->Click(d, owl::IDOK);
  });
  drv_->SelectRow(groups, res::kGroupList, 0);
  EXPECT_EQ(s_.mailGroups[2].name, "趣味");
  // The button shows no dialog itself; it makes the next row choice rename that group instead of
  // opening its book.
  drv_->Click(groups, res::kGroupRename);
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_9"), [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "グループ名変更");
    owl::TEdit(&d, res::kGroupNameEdit).SetText("会社");
    drv_->Click(d, owl::IDOK);
  });
  // Row 2 is group 1, so 仕事 becomes 会社 and the other rows keep their places.
  drv_->SelectRow(groups, res::kGroupList, 2);
  EXPECT_EQ(TDriver::Rows(groups, res::kGroupList), (std::vector<std::string>{"新規作成", "友人", "会社", "趣味"}));
  EXPECT_EQ(OpenBooks(), 0);
}

TEST_F(GroupDialogTest, ThePickersHandBackAnIdOrAGroupFile) {
  TWindowMakers makers;
  AddListWindows(makers);
  TCominit com(s_);
  TWindowRequest groups;
  groups.kind = TWindowKind::MailGroups;
  groups.templateRef = "DIALOG_7";
  EXPECT_NE(dynamic_cast<TGroupDialog*>(makers.Make(groups, s_, com).get()), nullptr);  // the main window's メール
  // A leftover value shows whether the picker clears the caller's string or merely leaves it
  // untouched.
  std::string result = "stale";
  TWindowRequest request;
  request.kind = TWindowKind::MailGroupIdChoice;
  request.templateRef = "DIALOG_7";
  request.result = &result;
  std::unique_ptr<owl::TDialog> ids = makers.Make(request, s_, com);
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_7"), [&](owl::TDialog& picker) {
    // The picker has no 新規作成 row, so here row and group index agree: row 0 is group 0.
    EXPECT_EQ(TDriver::Rows(picker, res::kGroupList), (std::vector<std::string>{"友人", "仕事"}));
    EXPECT_FALSE(TDriver::Enabled(picker, res::kGroupRename));
    drv_->SelectRow(picker, res::kGroupList, 0);
  });
  // Choosing the group leads on to a second modal list, so both answers must be queued, in this
  // order, before Execute. Row 1 is the group's second entry, XYZ00002.
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_40"), [&](owl::TDialog& list) {
    drv_->SelectRow(list, res::kIdList, 1);
    drv_->Click(list, owl::IDOK);
  });
  EXPECT_EQ(ids->Execute(), owl::IDOK);
  EXPECT_EQ(result, "XYZ00002");

  request.kind = TWindowKind::MailGroupChoice;
  std::unique_ptr<owl::TDialog> files = makers.Make(request, s_, com);
  // The string still held XYZ00002 from the first picker. It is empty before Execute has run, so
  // making the picker is what clears it.
  EXPECT_EQ(result, "");  // a picker closed without a choice leaves nothing
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_7"),
                    [&](owl::TDialog& picker) { drv_->SelectRow(picker, res::kGroupList, 1); });
  files->Execute();
  EXPECT_EQ(result, GroupFile(1));
}

}  // namespace
