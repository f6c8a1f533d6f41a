// Patrol and setup mode: the access list, course lists, the setup dialogs a row opens, the caret in
// patrol mode, the mode switches, the radios and the toggle; and the title-limit start of a room.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::TMainWindowTest;

// Clicks through patrol and setup mode of a started main window and compares what it shows and
// asks for with the settings behind it. StartWithForums builds the common state, two forums with
// marked labels, and the tests then change the settings in memory and click a mode or course
// button so that the list is filled from them. Rows and the status line are read back from the
// controls, while windows opened by a row show up as requests in the recording factory. The last
// test leaves the lists alone: it rewrites a forum's menu file and asks GetTitleLimitStart for the
// result.
class SetupModeTest : public TMainWindowTest {
 protected:
  // The store and the settings file must be ready before Start, which reads them. The labels are
  // changed in memory afterwards, so tests that look at rows click a mode button first to have the
  // list filled again.
  TMainWindow& StartWithForums() {
    store_.Forum("FONE", "ＯＮＥフォーラム").Room(1, "雑談").Messages(1, 1);
    store_.Forum("FTWO", "ＴＷＯフォーラム").Room(1, "雑談");
    WriteSettings({});
    TMainWindow& main = Start();
    // Forum labels begin with the forum mark, as the service's forum titles do.
    for (TAccessTitle& t : main.Settings().accessTitles) {
      if (t.code == "FONE") t.label = "＜ＯＮＥ＞FONE";
      if (t.code == "FTWO") t.label = "＜ＴＷＯ＞FTWO";
    }
    return main;
  }
  // Counts up to the first entry with an empty code, which ends the used part of the table. The
  // same number is what a failed label search returns.
  int EntryCount() {
    int n = 0;
    while (!Main().Settings().accessTitles[static_cast<std::size_t>(n)].code.empty()) ++n;
    return n;
  }
};

TEST_F(SetupModeTest, ModesSetTheirLabelsAndPatrolRowsAreTheAccessTitles) {
  TMainWindow& main = StartWithForums();
  Click(105);  // 巡回(&A)
  EXPECT_EQ(main.Settings().mainmode, 1);
  EXPECT_EQ(main.Control(162)->text, "巡回１(&1)");
  EXPECT_EQ(main.Control(163)->text, "直ちに巡回(&5)");
  EXPECT_EQ(Status(), "巡回モード　全リスト");
  const std::vector<std::string> rows = Rows();
  // With no groups set, patrol mode adds no extra row, so row i is entry i. Setup mode breaks this
  // match with its new-forum row.
  ASSERT_EQ(static_cast<int>(rows.size()), EntryCount());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], main.Settings().accessTitles[i].label);

  // A manual selection moves the caret one row down, a deselection one row up.
  SelectRow(0);
  EXPECT_TRUE(PatrolState().ManualSelection);
  EXPECT_EQ(main.MainList().GetCaretIndex(), 1);
  SelectRow(1);
  EXPECT_EQ(main.MainList().GetCaretIndex(), 2);
  SelectRow(1);
  EXPECT_EQ(main.MainList().GetCaretIndex(), 0);
  // Row 0 is still selected: of the three selections, rows 0 and 1 went in and row 1 came out
  // again.
  EXPECT_EQ(main.SelectionCount, 1);

  Click(106);  // 設定(&S)
  // Course 5 means the full list; the numbered courses are held in accessList.courses from index
  // 0.
  EXPECT_EQ(PatrolState().Course, 5);
  EXPECT_EQ(main.Control(163)->text, "全リスト(&5)");
  EXPECT_EQ(Rows()[0], "新規登録／パスワード等の変更");
  EXPECT_EQ(Status(), "設定モード　全フォーラムリスト");

  Click(104);  // 閲覧(&B)
  EXPECT_EQ(main.Settings().mainmode, 0);
  EXPECT_EQ(main.Control(162)->text, "リスト更新(&1)");
}

TEST_F(SetupModeTest, RowZeroIsTheNewForumRowOnlyInTheAccessList) {
  TMainWindow& main = StartWithForums();
  Click(106);
  SelectRow(0);
  // Each opened window adds one request, so the size shows that a selection opened exactly one and
  // the last index is the newest.
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::NewForum);
  EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef("DIALOG_18"));
  EXPECT_EQ(factory_.requests[0].parent, &main);

  // A forum row opens its patrol list, an area row its schedule, each with its entry's index.
  const std::vector<std::string> rows = Rows();
  // The row is searched for by label because the new-forum row shifts the list against the table.
  // The request must carry the table index, not this row number.
  const int one = static_cast<int>(std::find(rows.begin(), rows.end(), "＜ＯＮＥ＞FONE") - rows.begin());
  SelectRow(one);
  ASSERT_EQ(factory_.requests.size(), 2u);
  EXPECT_EQ(factory_.requests[1].kind, TWindowKind::ForumPatrolList);
  EXPECT_EQ(factory_.requests[1].index, main.FindAccessTitleByLabel("＜ＯＮＥ＞FONE"));
  const int bill = static_cast<int>(std::find(rows.begin(), rows.end(), "課金情報") - rows.begin());
  SelectRow(bill);
  ASSERT_EQ(factory_.requests.size(), 3u);
  EXPECT_EQ(factory_.requests[2].kind, TWindowKind::Schedule);
  EXPECT_EQ(factory_.requests[2].templateRef, owl::TTemplateRef("DIALOG_16"));

  // Course 1 lists FTWO then FONE; its row 0 is an ordinary entry.
  main.Settings().accessList.courses[0][0] = "FTWO";
  // A code that no access title has is skipped without leaving a blank row, so FONE moves up to
  // row 1.
  main.Settings().accessList.courses[0][1] = "NOSUCH";
  main.Settings().accessList.courses[0][2] = "FONE";
  Click(162);  // 設定１(&1)
  EXPECT_EQ(Status(), "設定モード　選択コース1");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"＜ＴＷＯ＞FTWO", "＜ＯＮＥ＞FONE"}));
  SelectRow(0);
  ASSERT_EQ(factory_.requests.size(), 4u);
  EXPECT_EQ(factory_.requests[3].kind, TWindowKind::ForumPatrolList);
  EXPECT_EQ(factory_.requests[3].index, main.FindAccessTitleByLabel("＜ＴＷＯ＞FTWO"));
}

TEST_F(SetupModeTest, FindAccessTitleByLabelGivesTheCountWhenNoneMatches) {
  TMainWindow& main = StartWithForums();
  // The result is an index from 0, and a miss gives the entry count instead of a negative number,
  // so a caller has to compare with the count before using it.
  EXPECT_EQ(main.FindAccessTitleByLabel("＜ＴＷＯ＞FTWO"), 1);
  EXPECT_EQ(main.FindAccessTitleByLabel("ない"), EntryCount());
}

TEST_F(SetupModeTest, RadiosAndTheMokToggleWriteTheSettings) {
  TMainWindow& main = StartWithForums();
  TInitial& s = main.Settings();
  const bool before = s.skipmok;
  Click(102);
  EXPECT_NE(s.skipmok, before);
  // The toggle shows the reverse of the setting: it is checked while MOK processing is not
  // skipped.
  EXPECT_EQ(main.Control(102)->check, s.skipmok ? 0 : 1);
  Click(102);
  EXPECT_EQ(s.skipmok, before);

  const struct {
    int radio;
    bool login, logout;
    // -1 marks the rows that test login and logout; the others give the expected line speed, and
    // their two flags are not looked at.
    int highspeed;
  } cases[] = {{280, true, false, -1}, {279, false, true, -1}, {278, false, false, -1},
               {276, false, false, 2},  {109, false, false, 1}, {277, false, false, 0}, {110, false, false, 3}};
  // The order matters for the first three rows: 279 has to clear the login flag that 280 set, and
  // 278 has to clear the logout flag that 279 set.
  for (const auto& c : cases) {
    Click(c.radio);
    if (c.highspeed < 0) {
      EXPECT_EQ(s.login, c.login) << c.radio;
      EXPECT_EQ(s.logout, c.logout) << c.radio;
    } else {
      EXPECT_EQ(s.highspeed, c.highspeed) << c.radio;
    }
    EXPECT_EQ(main.Control(c.radio)->check, 1);
  }
  // 276 was checked inside the loop, and the later speed radios must have released it.
  EXPECT_EQ(main.Control(276)->check, 0);

  Click(116);  // 業務ID
  EXPECT_EQ(s.idsel, 1);
  Click(112);
  EXPECT_EQ(s.idsel, 0);
}

TEST_F(SetupModeTest, SetupListsLeaveOutTheSendLogAndFolderTheGroups) {
  TMainWindow& main = StartWithForums();
  TInitial& s = main.Settings();
  s.forumGroups[0] = "趣味";
  // Group numbers start at 1, so group 1 takes its name from forumGroups[0]. Both are set before
  // the click on 106, which fills the list.
  s.accessTitles[static_cast<std::size_t>(main.FindAccessTitleByLabel("＜ＴＷＯ＞FTWO"))].group = 1;
  const auto has = [](const std::vector<std::string>& rows, std::string_view label) {
    return std::find(rows.begin(), rows.end(), label) != rows.end();
  };
  Click(106);
  std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1], "【趣味】");
  EXPECT_TRUE(has(rows, "＜ＯＮＥ＞FONE"));
  // A grouped forum is reached through its group's header and has no row of its own in the full
  // list.
  EXPECT_FALSE(has(rows, "＜ＴＷＯ＞FTWO"));
  EXPECT_FALSE(has(rows, "送信簿"));

  SelectRow(1);  // the header of group 1 is row 1: row 0 is the new-forum row
  EXPECT_EQ(PatrolState().GroupFilter, 1);
  EXPECT_EQ(Status(), "設定モード　趣味");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"新規登録／パスワード等の変更", "＜ＴＷＯ＞FTWO"}));
  // Choosing a header just narrows the list; no window is requested.
  EXPECT_TRUE(factory_.requests.empty());

  // A course list drops the send log in setup mode only.
  s.accessList.courses[1][0] = "sdl";
  s.accessList.courses[1][1] = "FONE";
  Click(161);  // 設定２(&2)
  EXPECT_EQ(Rows(), (std::vector<std::string>{"＜ＯＮＥ＞FONE"}));
  Click(105);
  main.ShowCourseList(2);
  EXPECT_EQ(Status(), "巡回モード　選択コース2");
  // The same course, now in patrol mode, begins with the entry that setup mode left out.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"送信簿", "＜ＯＮＥ＞FONE"}));
}

TEST_F(SetupModeTest, ShortLabelsOpenNothingFromACourseList) {
  TMainWindow& main = StartWithForums();
  TInitial& s = main.Settings();
  // The index is taken while the old label is still there; after the change below this search
  // would miss.
  const int bill = main.FindAccessTitleByLabel("課金情報");
  s.accessTitles[static_cast<std::size_t>(bill)].label = "AB";
  s.accessList.courses[2][0] = "bill";
  Click(106);
  Click(113);  // 設定３(&3)
  ASSERT_EQ(Rows(), (std::vector<std::string>{"AB"}));
  SelectRow(0);
  EXPECT_TRUE(factory_.requests.empty());

  Click(163);  // 全リスト(&5): the same entry opens its schedule there
  const std::vector<std::string> rows = Rows();
  SelectRow(static_cast<int>(std::find(rows.begin(), rows.end(), "AB") - rows.begin()));
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::Schedule);
  EXPECT_EQ(factory_.requests[0].index, bill);
}

TEST_F(SetupModeTest, SetupDialogsTakeTheVariantOfTheSizeClass) {
  TMainWindow& main = StartWithForums();
  Click(106);
  // The row numbers stay valid through the loop, since no click in it fills the list again.
  const std::vector<std::string> rows = Rows();
  const int forum = static_cast<int>(std::find(rows.begin(), rows.end(), "＜ＯＮＥ＞FONE") - rows.begin());
  const int area = static_cast<int>(std::find(rows.begin(), rows.end(), "課金情報") - rows.begin());
  const struct {
    int size;
    const char *newForum, *patrolList, *schedule;
  } cases[] = {
      {10, "DIALOG_118", "DIALOG_117", "DIALOG_116"},
      {12, "DIALOG_18", "DIALOG_17", "DIALOG_16"},
      {14, "DIALOG_218", "DIALOG_217", "DIALOG_216"},
  };
  for (const auto& c : cases) {
    // The size is changed while the window is up, so the template has to be chosen when a row is
    // opened and not once at start.
    main.Settings().dialogSize = static_cast<std::int16_t>(c.size);
    main.Settings().setnote = true;  // none of these families has a 9-point form
    factory_.requests.clear();
    // This order fixes which request is which: 0 for the new forum, 1 for the patrol list, 2 for
    // the schedule.
    for (int row : {0, forum, area}) SelectRow(row);
    ASSERT_EQ(factory_.requests.size(), 3u) << c.size;
    EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef(c.newForum)) << c.size;
    EXPECT_EQ(factory_.requests[1].templateRef, owl::TTemplateRef(c.patrolList)) << c.size;
    EXPECT_EQ(factory_.requests[2].templateRef, owl::TTemplateRef(c.schedule)) << c.size;
    for (const TWindowRequest& r : factory_.requests) EXPECT_EQ(r.parent, &main);
  }
}

class TitleLimitTest : public TMainWindowTest {};

TEST_F(TitleLimitTest, StartFromTheLatestCopyOfTheRoomList) {
  // The header comes from the program's own text table, so the test file matches what the parser
  // looks for.
  const std::string header = Message().GetText(15);
  // Room line: number in 1-2, latest message in 6-10, unread in 13-16.
  const auto room = [](int n, int latest, int unread) {
    char line[64];
    std::snprintf(line, sizeof line, "%2d%8d (%4d) 96/01/01 雑談", n, latest, unread);
    return std::string(line);
  };
  store_.Forum("FLIM", "ＬＩＭフォーラム");
  WriteSettings({"limit=50"});
  TMainWindow& main = Start();
  // The table index of the forum is what GetTitleLimitStart takes; the search relies on Start
  // having put FLIM into the table.
  int slot = 0;
  while (main.Settings().forums[static_cast<std::size_t>(slot)].code != "FLIM") ++slot;

  // With limit=50 and enough unread messages the start is the latest number less 50: 200 - 50 =
  // 150 for room 12. For room 1 at 30 the difference is -20, so 30 itself is returned.
  const struct {
    std::vector<std::string> menu;
    int room;
    int start;
  } cases[] = {
      {{"*GO FLIM", header, room(1, 120, 60)}, 1, 70},                           // 120 - 50
      {{"*GO FLIM", header, room(1, 120, 49)}, 1, 0},                            // fewer unread than the limit
      {{"*GO FLIM", header, room(1, 30, 60)}, 1, 30},                            // below zero: from the latest
      {{"*GO FLIM", header, room(1, 120, 60), header, room(2, 80, 60)}, 1, 0},   // a later copy starts over
      {{"*GO FLIM", room(1, 120, 60)}, 1, 0},                                    // no room-list header
      {{"*GO FLIM", header, room(1, 120, 60), room(12, 200, 100)}, 12, 150},
  };
  for (const auto& c : cases) {
    // The file changes between calls without a restart, so the result must come from the file as
    // it is at the call.
    store_.Lines("FLIM.frm", c.menu);
    EXPECT_EQ(main.GetTitleLimitStart(slot, c.room), c.start) << c.menu.size() << " room " << c.room;
  }
  // A missing file and a negative slot both give 0, the same answer as a room to which no limit
  // applies.
  std::filesystem::remove(std::filesystem::path(store_.Root()) / "FLIM.frm");
  EXPECT_EQ(main.GetTitleLimitStart(slot, 1), 0);
  EXPECT_EQ(main.GetTitleLimitStart(-1, 1), 0);
}

}  // namespace
