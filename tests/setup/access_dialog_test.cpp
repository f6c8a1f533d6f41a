// The per-forum patrol list: its rows from the menu and library files, the three room sets kept
// across modes, first posts, the withdrawal, a forum registered on 設定, and the two dialogs it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/window_factory.h"
#include "platform/owl/controls.h"
#include "resources/patrol_list_template.h"
#include "settings/access_title.h"
#include "setup/access_dialog.h"
#include "setup/patrol_list_rows.h"
#include "setup/setup_fixture.h"
#include "store/log_store.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;
using patrollist::TRow;

std::vector<int> Indexes(const std::vector<TRow>& rows) {
  std::vector<int> out;
  for (const TRow& r : rows) out.push_back(r.index);
  return out;
}

TEST(PatrolListRows, RoomsAndLibrariesFromTheMenuFiles) {
  testsupport::TTempDir dir;
  const std::string head(logstore::kRoomListHeader);
  const std::string libHead(logstore::kLibraryListHeader);
  struct TCase {
    std::string lines;  // the file ("" = none)
    bool library;
    std::vector<int> indexes;
    const char* why;
  };
  std::string thirty = head + "\r\n";
  for (int n = 1; n <= 30; ++n) thirty += (n < 10 ? " " : "") + std::to_string(n) + "  部屋\r\n";
  // An expected index is the number on the line less one, so rooms 1 and 5 give 0 and 4. Index 20
  // is the board, which ends each room list and is missing from the library ones, where the list
  // without a file stops at 19.
  const TCase cases[] = {
      {"*GO FABC\r\n" + head + "\r\n 1  雑談\r\n 5  報告\r\n\r\nFORUM>\r\n", false, {0, 4, 20}, "rooms, then the board"},
      {head + "\r\n 1  古い\r\n\r\n" + head + "\r\n 2  新しい\r\n 3  質問\r\n", false, {1, 2, 20}, "the last capture"},
      {thirty, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, "rooms past 20 left out"},
      {head + "\r\n25  遠い\r\n 3  近い\r\n", false, {2, 20}, "room 25 is not offered"},
      {"", false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, "no menu file"},
      {libHead + "\r\n   1  ソフト\r\n*  4  登録済み\r\n  22  遠い\r\n", true, {0, 3}, "libraries, '*' form"},
      {"", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, "no library file"},
  };
  for (const TCase& c : cases) {
    const std::string path = dir / "menu";
    // The cases share one path, so the previous file has to go first, or a case with empty lines
    // would read that menu instead of finding none.
    std::filesystem::remove(path);
    if (!c.lines.empty()) testsupport::WriteBytes(path, c.lines);
    const std::vector<TRow> rows = c.library ? patrollist::LibraryRows(path) : patrollist::RoomRows(path);
    EXPECT_EQ(Indexes(rows), c.indexes) << c.why;
  }
  EXPECT_EQ(patrollist::RoomRows(dir / "none").front().text, "会議室  1");
  EXPECT_EQ(patrollist::RoomRows(dir / "none").back().text, "掲示板");
  EXPECT_EQ(patrollist::LibraryRows(dir / "none").back().text, "ライブラリ  20");
}

// Records the factory's requests and gives a dialog that the driver closes.
class TRecordingFactory : public TWindowFactory {
 public:
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial&, TCominit&) override {
    requests.push_back(request);
    return std::make_unique<owl::TDialog>(request.parent, "PLACEHOLDER");
  }
  std::vector<TWindowRequest> requests;
};

struct TAccessDialogTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};
  TRecordingFactory factory;

  // Entry 0 and record 0 belong to the same forum, which has five rooms and two libraries in the
  // store and starts with body room 3 selected (index 2). The editor path names no program, so
  // opening the MOK file ends in a message box that a test can expect.
  TAccessDialogTest() {
    store.Forum("FABC", "ＡＢＣフォーラム")
        .Room(1, "雑談").Room(2, "質問").Room(3, "報告").Room(4, "告知").Room(5, "雑記")
        .Library(1, "ソフト").Library(2, "データ");
    settings.forums[0].code = "FABC";
    settings.forums[0].title = "ＡＢＣフォーラム";
    settings.forums[0].bodyRooms[2] = 1;
    settings.accessTitles[0] = {"ＡＢＣフォーラム", "FABC", 0};
    settings.editpath = "/nonexistent/editor";
  }
  TForum& Forum() { return settings.forums[0]; }
  // The handler is queued first because Execute doesn't return until the dialog closes; act runs
  // inside it. The row counts entries of accessTitles, not forum records: the registration test
  // passes an entry that has no record yet.
  void Run(int row, const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef("DIALOG_17"), act);
    TAccessDialog dialog(&parent, "DIALOG_17", settings, row, &factory, &com);
    dialog.Execute();
  }
  // Rows are positions in the list as shown: with the fixture's five rooms, row 5 is the board.
  void Select(owl::TDialog& d, std::initializer_list<int> rows) {
    for (int r : rows) drv.SelectRow(d, res::kPatrolListRows, r, false, true);
  }
};

TEST_F(TAccessDialogTest, SelectedRowsBecomeTheTitleRoomsWithTheBoardLast) {
  Run(0, [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "ＡＢＣフォーラム");
    const std::vector<std::string> rows = TDriver::Rows(d, res::kPatrolListRows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back(), "掲示板");
    EXPECT_EQ(TDriver::Check(d, res::kPatrolListTitles), 1);
    Select(d, {1, 5});
    drv.Click(d, owl::IDOK);
  });
  TRoomSet titles{};
  // Row 1 is room 2, stored at index 1. The board is row 5 in this short list but has the fixed
  // index 20, so its place in a set doesn't depend on how many rooms the menu offers.
  titles[1] = titles[20] = 1;
  EXPECT_EQ(Forum().titleRooms, titles);
  EXPECT_EQ(Forum().bodyRooms[2], 1);  // the other sets as they were
  EXPECT_NE(SettingsText().find("[ACCESS]"), std::string::npos);
}

TEST_F(TAccessDialogTest, EachModeKeepsItsOwnSelection) {
  Run(0, [&](owl::TDialog& d) {
    Select(d, {0});
    // Leaving a mode keeps its selection and entering one shows what was kept for it, so title row
    // 0 is selected again further down without an OK in between.
    drv.Click(d, res::kPatrolListLibraries);
    EXPECT_EQ(TDriver::Rows(d, res::kPatrolListRows).size(), 2u);
    EXPECT_TRUE(TDriver::Selected(d, res::kPatrolListRows).empty());
    Select(d, {1});
    drv.Click(d, res::kPatrolListBodies);
    EXPECT_EQ(TDriver::Selected(d, res::kPatrolListRows), std::vector<int>{2});  // body room 3
    drv.Click(d, res::kPatrolListTitles);
    EXPECT_EQ(TDriver::Selected(d, res::kPatrolListRows), std::vector<int>{0});
    drv.Click(d, res::kPatrolListLibraryOff);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Forum().titleRooms[0], 1);
  // Library 2 stays chosen although the library switch went off: libraryOn is separate from the
  // set.
  EXPECT_EQ(Forum().libRooms[1], 1);
  EXPECT_EQ(Forum().bodyRooms[2], 1);
  EXPECT_EQ(Forum().libraryOn, 0);
}

TEST_F(TAccessDialogTest, FirstPostsWriteOneTemplatePerRowAndChangeNoSet) {
  Forum().titleRooms[0] = 1;
  const TRoomSet titles = Forum().titleRooms;
  Run(0, [&](owl::TDialog& d) {
    // First-post mode starts with nothing selected, though title room 1 is set, and its selection
    // is dropped on leaving, so rows 2 and 5 have to be picked again below.
    drv.Click(d, res::kPatrolListFirstPost);
    EXPECT_TRUE(TDriver::Selected(d, res::kPatrolListRows).empty());
    Select(d, {2, 5});
    drv.Click(d, res::kPatrolListTitles);  // a mode switch after first posts stores nothing
    EXPECT_EQ(TDriver::Selected(d, res::kPatrolListRows), std::vector<int>{0});
    drv.Click(d, res::kPatrolListFirstPost);
    Select(d, {2, 5});
    drv.ExpectBox("/nonexistent/editor");  // the MOK file opens in the editor
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(Forum().titleRooms, titles);
  // One block per selected row: row 2 is room 3 and gives MES 3 with a SAY line, while the board
  // gives BUL 21, its index 20 plus one, and no SAY.
  EXPECT_EQ(MokText(), "*FABC\r\n*MES 3\r\n*SAY\r\nSUB:\r\n\r\n\r\n/POST\r\n"
                       "*FABC\r\n*BUL 21\r\nSUB:\r\n\r\n\r\n/POST\r\n");
}

TEST_F(TAccessDialogTest, AWithdrawalIsReservedOnlyWhenConfirmed) {
  // The refusal comes first. Both runs use the same MOK file, so the single QUIT block expected
  // below shows that the first one added nothing.
  for (int answer : {owl::IDNO, owl::IDYES}) {
    Run(0, [&](owl::TDialog& d) {
      drv.Click(d, res::kPatrolListQuit);
      drv.ExpectBox("このフォーラムを退会しますか？", answer);
      drv.Click(d, owl::IDOK);
    });
  }
  EXPECT_EQ(MokText(), "*QUIT\r\nFABC\r\n");
}

TEST_F(TAccessDialogTest, AnEntryWithoutARecordIsRegisteredInTheFirstFreeOne) {
  // Entry 1 has a code that no record holds. Record 0 is taken by FABC, so record 1 is the first
  // free one.
  settings.accessTitles[1] = {"＜新しい＞", "FNEW", 0};
  Run(1, [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Rows(d, res::kPatrolListRows).size(), 21u);  // no menu file: numbered rows
    Select(d, {3});
    drv.Click(d, owl::IDOK);
  });
  const TForum& f = settings.forums[1];
  EXPECT_EQ(f.code, "FNEW");
  EXPECT_EQ(f.title, "＜新しい＞");
  EXPECT_EQ(f.titleRooms[3], 1);
  EXPECT_EQ(f.schedule, 256);  // a fresh record's defaults otherwise

  // With every record taken there is none to register in.
  for (std::size_t i = 2; i < kForumCount; ++i) settings.forums[i].code = "F" + std::to_string(i);
  settings.accessTitles[2] = {"＜満杯＞", "FFULL", 0};
  Run(2, [&](owl::TDialog& d) {
    drv.ExpectBox("詳細設定事項を記録出来ません");
    drv.Click(d, owl::IDOK);
    // The dialog closes even though nothing could be recorded.
    EXPECT_FALSE(d.IsWindow());
  });
  EXPECT_EQ(settings.ScanForum("FFULL"), 300);
}

TEST_F(TAccessDialogTest, TheScheduleAndTheRoomPeriodsOpenForTheSameEntry) {
  Run(0, [&](owl::TDialog& d) {
    drv.ExpectModal(owl::TTemplateRef(67), [&](owl::TDialog& periods) {
      EXPECT_EQ(periods.Parent(), &d);
      drv.Click(periods, owl::IDCANCEL);
    });
    drv.Click(d, res::kPatrolListRoomPeriods);
    // The schedule dialog comes from TRecordingFactory under its own placeholder template, so none
    // is named here, while the room periods are matched by template 67.
    drv.ExpectModal(std::nullopt, [&](owl::TDialog& schedule) { drv.Click(schedule, owl::IDCANCEL); });
    drv.Click(d, res::kPatrolListSchedule);
    drv.Click(d, owl::IDCANCEL);
  });
  // Two dialogs opened but there is one request: the room periods are not made through the
  // factory.
  ASSERT_EQ(factory.requests.size(), 1u);
  EXPECT_EQ(factory.requests[0].kind, TWindowKind::Schedule);
  EXPECT_EQ(factory.requests[0].templateRef, owl::TTemplateRef("DIALOG_16"));
  EXPECT_EQ(factory.requests[0].index, 0);
}

}  // namespace
