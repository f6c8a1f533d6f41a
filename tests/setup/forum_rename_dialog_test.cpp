// The forum rename dialog: nothing moves without a Yes; a rename saves the settings and refreshes the
// main list; a refused one says why and keeps the dialog open.
#include <gtest/gtest.h>

#include "dll/request_codes.h"
#include "resources/forum_order_templates.h"
#include "setup/forum_rename_dialog.h"
#include "setup/setup_fixture.h"
#include "store/forum_table_upkeep.h"
#include "support/store_builder.h"

namespace {

// These tests drive the rename dialog over a log folder built on disk and a settings file already
// saved there. Run opens the dialog modally, lets the test type codes and answer the boxes inside
// it, then drains the queue, so each test checks three things afterwards: the files under the log
// folder, the forum table in memory and the requests the parent received. The constructor's order
// matters: the forum's files first, then the saved settings, then the table read from both.
struct TRenameDialogTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};

  TRenameDialogTest() {
    store.Forum("ABC", "ＡＢＣフォーラム").Room(1, "雑談").Messages(1, 1);
    EXPECT_TRUE(settings.Save());  // the rebuild's resume reads this file
    EXPECT_TRUE(upkeep::GetForum(settings));
    // 256 + 5 is 261, a value that can be recognised in the saved text: the accepted rename must
    // carry it to the new code as "XYZ=261 ".
    settings.forums[0].schedule = 256 + 5;
  }
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(47), act);
    TChangeForumDialog dialog(&parent, 47, settings);
    dialog.Execute();
    drv.RunUntilIdle();
  }
  bool Has(std::string_view relative) const { return dosfs::Exists(store.Path(relative)); }
};

TEST_F(TRenameDialogTest, ARenameAskedForMovesTheForumAndSavesItsSettings) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "フォーラム名変更");
    drv.Type(d, res::kRenameCurrent, "ABC");
    drv.Type(d, res::kRenameNew, "XYZ");
    drv.ExpectBox("実行します", owl::IDNO);
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(Has("ABC/ABC.M01"));
    drv.ExpectBox("実行します", owl::IDYES);
    drv.Click(d, owl::IDOK);
    EXPECT_FALSE(d.IsWindow());
  });
  EXPECT_TRUE(Has("XYZ/XYZ.M01"));
  EXPECT_FALSE(Has("ABC.frm"));
  EXPECT_EQ(settings.forums[0].code, "XYZ");
  EXPECT_NE(SettingsText().find("XYZ=261 "), std::string::npos);  // [ACCESS] under the new code
  ASSERT_EQ(parent.requests.size(), 1u);
  EXPECT_EQ(parent.requests[0].first, request::UM_REFRESH_LIST);
}

TEST_F(TRenameDialogTest, ARefusedRenameSaysWhyAndKeepsTheDialogOpen) {
  Run([&](owl::TDialog& d) {
    drv.Type(d, res::kRenameCurrent, "ABC");
    // Differs from the current code only in case, and the answer is still "same as before". The
    // question comes first, so the Yes box is expected ahead of the refusal.
    drv.Type(d, res::kRenameNew, "abc");
    drv.ExpectBox("実行します", owl::IDYES);
    drv.ExpectBox("変更前と同じです");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_TRUE(Has("ABC.frm") && Has("ABC/ABC.M01"));
  EXPECT_EQ(settings.forums[0].code, "ABC");
  EXPECT_TRUE(parent.requests.empty());
}

}  // namespace
