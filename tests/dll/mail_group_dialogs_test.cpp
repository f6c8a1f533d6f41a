// The library's mail group dialogs on their caller's list box: a new group, renaming a group, and
// adding or editing an address-book entry with the IDs it accepts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dll/mail_group_dialogs.h"
#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "resources/mail_group_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

using driver::TDriver;

// Drives three dialogs that are handed a list box of their owner window and change its rows once
// OK is accepted. Address-book entries are tested on the DIALOG_8 host that the fixture opens,
// through Enter, Entries and Rows. Groups are kept both as list rows and in the mailGroups of
// TInitial; row 0 is the line for a new group, so row n shows group n - 1. The group test
// therefore compares the list, the settings and the INI file after each change.
class MailGroupDialogsTest : public ::testing::Test {
 protected:
  MailGroupDialogsTest() {
    res::AddMailGroupTemplates(registry_);
    drv_ = std::make_unique<TDriver>(&registry_);
    s_.logpath = (env_.Cwd() / "log").string();
    std::filesystem::create_directories(s_.logpath);
    s_.inipath = (env_.Cwd() / "MOKTUR.INI").string();
    host_ = std::make_unique<owl::TDialog>(nullptr, "DIALOG_8");
    EXPECT_TRUE(host_->Create());
  }
  // The window goes first and the driver next, while the registry and the test folder still exist;
  // the remaining members are destroyed after this body.
  ~MailGroupDialogsTest() override {
    host_.reset();
    drv_.reset();
  }
  // Makes a new list box object on each call. The rows belong to the host's control, so what one
  // object adds is seen by the next and by Rows.
  owl::TListBox Entries() { return owl::TListBox(host_.get(), res::kMailEntries); }
  std::vector<std::string> Rows() { return TDriver::Rows(*host_, res::kMailEntries); }
  // Runs the entry dialog: types name and ID and presses OK.
  void Enter(int index, const std::string& name, const std::string& id, const std::string& caption = "ＩＤ登録") {
    // An index of -1 adds an entry, and 0 or more edits that row. The handler is queued first
    // because Execute below does not return until the dialog has closed.
    drv_->ExpectModal(owl::TTemplateRef("DIALOG_10"), [&](owl::TDialog& d) {
      EXPECT_EQ(d.Caption(), caption);
      drv_->Type(d, res::kEntryName, name);
      drv_->Type(d, res::kEntryId, id);
      drv_->Click(d, owl::IDOK);
    });
    TEnterDialog(host_.get(), "DIALOG_10", &s_, Entries(), index, caption).Execute();
  }

  testsupport::TSettingsEnv env_;
  res::TTemplateRegistry registry_;
  std::unique_ptr<TDriver> drv_;
  TInitial s_;
  std::unique_ptr<owl::TDialog> host_;
  Message texts_;
};

TEST_F(MailGroupDialogsTest, EntryDialogAddsAndEditsEntriesWithUsableIds) {
  Enter(-1, "のぞみ", "abc01234");  // a member ID is upper-cased
  Enter(-1, "とても長いハンドルの名前です", "INET:hana@example.jp");
  // The name fills 20 bytes and a blank follows. のぞみ is 6 bytes, so 15 blanks come before the ID;
  // the long handle is cut after ten two-byte characters, which is exactly 20. The INET: address
  // keeps its lower case, unlike a member ID.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"のぞみ               ABC01234",
                                              "とても長いハンドルの INET:hana@example.jp"}));

  // Editing shows the entry, replaces it in place and keeps it selected.
  Entries().SetSel(0, true);
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_10"), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Text(d, res::kEntryName), "のぞみ");
    EXPECT_EQ(TDriver::Text(d, res::kEntryId), "ABC01234");
    owl::TEdit(&d, res::kEntryName).SetText("ひかり");
    // An ID that is none is refused and the dialog stays.
    owl::TEdit(&d, res::kEntryId).SetText("*GO FABC");
    drv_->ExpectBox(texts_.GetError(msg::kErrorAddressId));
    drv_->Click(d, owl::IDOK);
    // The refusal must not close the dialog, so the same handler can go on with a usable ID.
    EXPECT_TRUE(d.IsWindow());
    owl::TEdit(&d, res::kEntryId).SetText("XYZ00009");
    drv_->Click(d, owl::IDOK);
  });
  TEnterDialog(host_.get(), "DIALOG_10", &s_, Entries(), 0, "ＩＤ編集").Execute();
  EXPECT_EQ(Rows()[0], "ひかり               XYZ00009");
  // Replacing a row could lose its selection, so the edited row has to be selected again.
  EXPECT_EQ(TDriver::Selected(*host_, res::kMailEntries), std::vector<int>{0});

  // A full book takes no more.
  for (int i = Entries().GetCount(); i < 800; ++i) Entries().InsertString("x", -1);
  // The rows were added through the list box alone, so the limit of 800 is measured by the list
  // itself. The box is queued before Enter, which opens the dialog and presses OK.
  drv_->ExpectBox(texts_.GetError(msg::kErrorAddressBookFull));
  Enter(-1, "もう一人", "ABC09999");
  EXPECT_EQ(Entries().GetCount(), 800);
}

TEST_F(MailGroupDialogsTest, NewGroupTakesAFreeFileAndIsSaved) {
  owl::TDialog groups(nullptr, "DIALOG_7");
  ASSERT_TRUE(groups.Create());
  owl::TListBox list(&groups, res::kGroupList);
  list.AddString("新規作成");
  // This file exists although no group uses it. The new group must not take it over, and so gets
  // mailid2.def.
  testsupport::WriteBytes(std::filesystem::path(s_.logpath) / "mailid1.def", "a file of no group");
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_9"), [&](owl::TDialog& d) {
    // An empty name is refused and the dialog stays open, so the same handler then types a name.
    drv_->ExpectBox(texts_.GetError(msg::kErrorGroupNameEmpty));
    drv_->Click(d, owl::IDOK);
    drv_->Type(d, res::kGroupNameEdit, "友人");
    drv_->Click(d, owl::IDOK);
  });
  EXPECT_EQ(TRegistDialog(&groups, "DIALOG_9", s_, list).Execute(), owl::IDOK);
  EXPECT_EQ(s_.mailGroups[0].name, "友人");
  EXPECT_EQ(std::filesystem::path(s_.mailGroups[0].path).filename(), "mailid2.def");
  EXPECT_EQ(TDriver::Rows(groups, res::kGroupList), (std::vector<std::string>{"新規作成", "友人"}));
  // The INI entry has the group's file name as its key and the group's name as its value.
  EXPECT_NE(testsupport::ReadBytes(s_.inipath).find("mailid2.def=友人"), std::string::npos);

  // Renaming row 1 (group 0).
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_9"), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Text(d, res::kGroupNameEdit), "友人");
    owl::TEdit(&d, res::kGroupNameEdit).SetText("旧友");
    drv_->Click(d, owl::IDOK);
  });
  TGrpRenameDialog(&groups, "DIALOG_9", s_, list, 1).Execute();
  EXPECT_EQ(s_.mailGroups[0].name, "旧友");
  EXPECT_EQ(TDriver::Rows(groups, res::kGroupList), (std::vector<std::string>{"新規作成", "旧友"}));
  // A rename changes only the value: the key is still mailid2.def, so the group keeps its address
  // book.
  EXPECT_NE(testsupport::ReadBytes(s_.inipath).find("mailid2.def=旧友"), std::string::npos);

  // A full table registers nothing.
  for (std::size_t i = 1; i < kMailGroupCount; ++i) s_.mailGroups[i] = {s_.logpath + "/g" + std::to_string(i), "G"};
  // Group 0 is the renamed one and the loop filled 1 to kMailGroupCount - 1, so no entry is free.
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_9"), [&](owl::TDialog& d) {
    drv_->Type(d, res::kGroupNameEdit, "もう一つ");
    drv_->ExpectBox(texts_.GetError(msg::kErrorTableFull));
    drv_->Click(d, owl::IDOK);
  });
  // OK was pressed, yet the result is IDCANCEL: the caller can tell from it that no group was
  // added. The list keeps its two rows.
  EXPECT_EQ(TRegistDialog(&groups, "DIALOG_9", s_, list).Execute(), owl::IDCANCEL);
  EXPECT_EQ(list.GetCount(), 2);
}

}  // namespace
