// The order dialog: the forum table rebuilt in the chosen order with every field, entries left over
// added or deleted as the member answers, rows told apart by their slot, courses reordered or emptied,
// and the caret following the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll/request_codes.h"
#include "platform/owl/controls.h"
#include "resources/forum_order_templates.h"
#include "setup/forum_order_dialog.h"
#include "setup/setup_fixture.h"
#include "setup/setup_windows.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;

struct TOrderDialogTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};

  TOrderDialogTest() {
    const char* codes[] = {"FA", "FB", "FC"};
    const char* titles[] = {"＜Ａ＞", "＜Ｂ＞", "＜Ｃ＞"};
    for (std::size_t i = 0; i < 3; ++i) {
      settings.forums[i].code = codes[i];
      settings.forums[i].title = titles[i];
      settings.forums[i].schedule = static_cast<std::int16_t>(256 + i);
      store.File(std::string(codes[i]) + ".frm", "menu");
      store.File(std::string(codes[i]) + ".lib", "libraries");
      store.File(std::string(codes[i]) + "/" + codes[i] + ".M01", "logs");
    }
    settings.forums[1].libraryOn = 0;
    settings.NewTitle();
  }
  void Run(int mode, const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(46), act);
    TOrderDialog dialog(&parent, 46, settings, mode);
    dialog.Execute();
    drv.RunUntilIdle();
  }
  // Moves the upper list's rows down one at a time, each from the row it has then.
  void Down(owl::TDialog& d, std::initializer_list<int> rows) {
    for (int r : rows) {
      drv.SelectRow(d, res::kOrderBefore, r);
      drv.Click(d, res::kOrderDown);
    }
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const TForum& f : settings.forums)
      if (!f.code.empty()) codes.push_back(f.code);
    return codes;
  }
  bool Has(std::string_view relative) const { return dosfs::Exists(store.Path(relative)); }
};

TEST_F(TOrderDialogTest, EveryEntryMovedDownGivesTheNewOrderWithEveryField) {
  Run(0, [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "フォーラムリスト順序変更");
    EXPECT_EQ(TDriver::Rows(d, res::kOrderBefore), (std::vector<std::string>{"＜Ａ＞", "＜Ｂ＞", "＜Ｃ＞"}));
    Down(d, {2, 1, 0});
    EXPECT_TRUE(TDriver::Rows(d, res::kOrderBefore).empty());
    drv.Click(d, owl::IDOK);  // nothing left over: no question
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FC", "FB", "FA"}));
  EXPECT_EQ(settings.forums[1].libraryOn, 0);  // FB keeps its library fetching off
  EXPECT_EQ(settings.forums[1].schedule, 257);
  EXPECT_EQ(settings.forums[3].schedule, 256);  // slots behind the last one: a fresh record
  EXPECT_EQ(settings.forums[3].listPosition, -1);
  EXPECT_NE(SettingsText().find("FC="), std::string::npos);
  ASSERT_EQ(parent.requests.size(), 1u);
  EXPECT_EQ(parent.requests[0].first, request::UM_REFRESH_LIST);
}

TEST_F(TOrderDialogTest, EntriesLeftOverAreAddedOrDeletedAsAnswered) {
  // No, then No: back to the dialog with nothing changed.
  Run(0, [&](owl::TDialog& d) {
    Down(d, {0});
    drv.ExpectBox("残されたリストを追加しますか？", owl::IDNO);
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDNO);
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    // Yes: the rest follows at the end.
    drv.ExpectBox("残されたリストを追加しますか？", owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FA", "FB", "FC"}));

  // No, then Yes: the two left over lose their menu and library files, their logs stay.
  Run(0, [&](owl::TDialog& d) {
    Down(d, {1});
    drv.ExpectBox("残されたリストを追加しますか？", owl::IDNO);
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FB"}));
  EXPECT_TRUE(Has("FB.frm") && Has("FB.lib"));
  EXPECT_FALSE(Has("FA.frm") || Has("FA.lib") || Has("FC.frm") || Has("FC.lib"));
  EXPECT_TRUE(Has("FA/FA.M01") && Has("FC/FC.M01"));
}

TEST_F(TOrderDialogTest, TwoForumsWithOneTitleKeepTheirOwnRecordsAndFiles) {
  settings.forums[1].title = settings.forums[0].title;
  Run(0, [&](owl::TDialog& d) {
    Down(d, {1, 0});  // FB first, then FA; FC is left over
    drv.ExpectBox("残されたリストを追加しますか？", owl::IDNO);
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FB", "FA"}));
  EXPECT_EQ(settings.forums[0].schedule, 257);
  EXPECT_EQ(settings.forums[1].schedule, 256);
  EXPECT_TRUE(Has("FA.frm") && Has("FB.frm"));
  EXPECT_FALSE(Has("FC.frm"));

  // Leaving the second of the two deletes its files, not the first one's.
  Run(0, [&](owl::TDialog& d) {
    Down(d, {1});
    drv.ExpectBox("残されたリストを追加しますか？", owl::IDNO);
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FA"}));
  EXPECT_TRUE(Has("FA.frm"));
  EXPECT_FALSE(Has("FB.frm"));
}

TEST_F(TOrderDialogTest, ARecordWithoutATitleIsOfferedAndKept) {
  settings.forums[1].title.clear();  // a code without a title hides nothing behind it
  Run(0, [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Rows(d, res::kOrderBefore).size(), 3u);
    Down(d, {0, 0, 0});
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Codes(), (std::vector<std::string>{"FA", "FB", "FC"}));
}

TEST_F(TOrderDialogTest, ACourseIsReorderedOrEmptied) {
  settings.accessList.courses[1] = {"FA", "FNONE", "FC"};  // a code without an entry is not offered
  Run(2, [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "巡回２　順序変更");
    EXPECT_EQ(TDriver::Rows(d, res::kOrderBefore), (std::vector<std::string>{"＜Ａ＞", "＜Ｃ＞"}));
    Down(d, {1, 0});
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.accessList.Length(1), 2u);
  EXPECT_EQ(settings.accessList.courses[1][0], "FC");
  EXPECT_EQ(settings.accessList.courses[1][1], "FA");

  Run(2, [&](owl::TDialog& d) {
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDNO);
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.ExpectBox("残されたリストは破棄されますが宜しいですか？", owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.accessList.Length(1), 0u);
}

TEST_F(TOrderDialogTest, TheCaretFollowsTheSelection) {
  Run(0, [&](owl::TDialog& d) {
    drv.SelectRow(d, res::kOrderBefore, 0);  // one more selected: the caret goes below
    EXPECT_EQ(TDriver::Control(d, res::kOrderBefore).caret, 1);
    drv.SelectRow(d, res::kOrderBefore, 0);  // one fewer: the caret goes above
    EXPECT_EQ(TDriver::Control(d, res::kOrderBefore).caret, 0);
    drv.Click(d, owl::IDCANCEL);
  });
}

// The factory's makers pass the request's index on: the order's mode, the patrol list's entry.
TEST_F(TOrderDialogTest, TheMakersTakeTheModeAndTheEntryFromTheRequest) {
  TWindowMakers makers;
  AddSetupWindows(makers);
  struct TCase {
    TWindowKind kind;
    owl::TTemplateRef ref;
    int index;
    const char* caption;
  } cases[] = {{TWindowKind::ForumOrder, 46, 3, "巡回３　順序変更"},
               {TWindowKind::ForumOrder, 46, 0, "フォーラムリスト順序変更"},
               {TWindowKind::ForumPatrolList, "DIALOG_17", 2, "＜Ｃ＞"}};
  for (const TCase& c : cases) {
    TWindowRequest request;
    request.kind = c.kind;
    request.parent = &parent;
    request.templateRef = c.ref;
    request.index = c.index;
    std::unique_ptr<owl::TDialog> dialog = makers.Make(request, settings, com);
    ASSERT_TRUE(dialog && dialog->Create()) << c.caption;
    EXPECT_EQ(dialog->Caption(), c.caption);
  }
}

}  // namespace
