// The browse-mode views of the main list (updated, unread, patrolled, all forums, libraries, groups)
// and what a selected row opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::DosStamp;
using testsupport::TMainWindowTest;

bool Has(const std::vector<std::string>& rows, std::string_view code) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(code) != std::string::npos; });
}

int SlotOf(const TInitial& s, std::string_view code) {
  for (int i = 0; i < static_cast<int>(kForumCount); ++i)
    if (s.forums[static_cast<std::size_t>(i)].code == code) return i;
  return -1;
}

class ListViewsTest : public TMainWindowTest {
 protected:
  // FREAD has unread bodies and a library; FQUIET has a room list only; then mail, news, a Home Party.
  TMainWindow& StartWithStore(std::vector<std::string> settings = {}) {
    store_.Forum("FREAD", "ＲＥＡＤフォーラム").Room(1, "雑談").Messages(1, 2).Library(1, "データ", {"A.LZH"});
    store_.Forum("FQUIET", "ＱＵＩＥＴフォーラム").Room(1, "雑談");
    store_.Mail({{.subject = "こんにちは"}}).News({{}}).HomeParty("HPX", {{}});
    WriteSettings(settings);
    return Start();
  }
  // The forum's main file changes, as after a patrol.
  void Changed(std::string_view file) { store_.Touch(file, DosStamp(1996, 1, 16, 9, 0)); }
};

TEST_F(ListViewsTest, NewestListShowsChangedForumsAndPatrolledStatus) {
  TMainWindow& main = StartWithStore();
  Changed("FREAD.frm");
  Changed("nifnews");
  Click(113);  // 最新(&3)
  std::vector<std::string> rows = Rows();
  EXPECT_TRUE(Has(rows, "FREAD"));
  EXPECT_FALSE(Has(rows, "FQUIET"));
  EXPECT_EQ(Status(), "閲覧モード　巡回済フォーラムリスト");
  EXPECT_TRUE(main.Settings().listflag);
  // Tuesday: the weekly news came out five days ago.
  EXPECT_EQ(main.Settings().newsdate, TInitial::DayNumber(clock_.Now()) - 5);
  EXPECT_EQ(main.Course, 3);

  // The last logout of the member: date in characters 24-31, the rest from character 36.
  store_.Lines("logout1.log", {"LOGOUT ABC01234 NIFTY  96/01/16    21:30:05 接続時間 10分"});
  Click(113);
  EXPECT_EQ(Status(), "閲覧モード　巡回日時　96/01/16 21:30:05 接続時間 10分");
}

TEST_F(ListViewsTest, UpdatedListRebuildsTheForumTableAndSaves) {
  StartWithStore();
  store_.Forum("FNEW", "ＮＥＷフォーラム").Room(1, "雑談");
  Click(162);  // リスト更新(&1)
  EXPECT_TRUE(Has(Rows(), "FNEW"));
  EXPECT_EQ(Status(), "閲覧モード　リスト更新完了");
  EXPECT_NE(SettingsText().find("FNEW"), std::string::npos);
}

TEST_F(ListViewsTest, TitleAgentForumsLeaveTheNewestList) {
  TMainWindow& main = StartWithStore();
  TInitial& s = main.Settings();
  s.scantitle = true;
  s.forums[static_cast<std::size_t>(SlotOf(s, "FREAD"))].title = "＜ＲＥＡＤ＞FREAD";
  Changed("FREAD.frm");
  Changed("hp/HPX");
  main.ShowNewestList();
  std::vector<std::string> rows = Rows();
  EXPECT_FALSE(Has(rows, "FREAD"));
  EXPECT_TRUE(Has(rows, "HPX"));
}

TEST_F(ListViewsTest, BrowseButtonsSwitchTheViewerUnlessKept) {
  const struct {
    int button;
    bool keep;
    bool viewer;  // from false, except for 未読 which starts from true when kept
  } cases[] = {{161, false, true}, {162, false, false}, {113, false, false}, {114, false, false},
               {163, false, false}, {161, true, false}, {114, true, true}};
  for (const auto& c : cases) {
    TMainWindow& main = StartWithStore();
    main.Settings().browsekeep = c.keep;
    main.Settings().viewer = c.keep ? c.viewer : !c.viewer;
    Click(c.button);
    EXPECT_EQ(main.Settings().viewer, c.viewer) << c.button << " keep " << c.keep;
  }
}

TEST_F(ListViewsTest, UnreadListHoldsForumsWithNewBodies) {
  StartWithStore();
  Click(161);  // 未読(&2)
  std::vector<std::string> rows = Rows();
  EXPECT_TRUE(Has(rows, "FREAD"));
  EXPECT_FALSE(Has(rows, "FQUIET"));
  EXPECT_EQ(Status(), "閲覧モード　最新未読リスト");
}

TEST_F(ListViewsTest, ForumGroupsAreFoldersOfTheForumList) {
  TMainWindow& main = StartWithStore();
  TInitial& s = main.Settings();
  s.forumGroups[0] = "趣味";
  s.forumGroups[1] = "仕事";
  s.forums[static_cast<std::size_t>(SlotOf(s, "FQUIET"))].forumGroup = 2;
  Click(114);  // 全部(&4)
  std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "【趣味】");
  EXPECT_EQ(rows[1], "【仕事】");
  EXPECT_TRUE(Has(rows, "FREAD"));
  EXPECT_FALSE(Has(rows, "FQUIET"));

  SelectRow(1);
  EXPECT_EQ(main.GroupFilter, 2);
  EXPECT_EQ(Status(), "閲覧モード　仕事");
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(Has(rows, "FQUIET"));

  Click(111);  // TOP(&T)
  EXPECT_EQ(main.GroupFilter, 0);
  EXPECT_EQ(Rows()[0], "【趣味】");
}

TEST_F(ListViewsTest, LibraryListHoldsForumsWithALibraryList) {
  TMainWindow& main = StartWithStore();
  Click(163);  // ライブラリ(&5)
  std::vector<std::string> rows = Rows();
  EXPECT_TRUE(Has(rows, "FREAD"));
  EXPECT_FALSE(Has(rows, "FQUIET"));
  EXPECT_EQ(Status(), "閲覧モード　全ライブラリリスト");
  EXPECT_TRUE(main.Settings().libraryView);

  // TOP in the library list toggles "only new libraries"; the library list was not changed since.
  Click(111);
  EXPECT_TRUE(main.Settings().newlib);
  EXPECT_EQ(Status(), "閲覧モード　ライブラリリスト（最新のみ）");
  EXPECT_FALSE(Has(Rows(), "FREAD"));
}

TEST_F(ListViewsTest, RowsOpenTheirWindowsAndLogs) {
  TMainWindow& main = StartWithStore();
  TInitial& s = main.Settings();
  Click(114);
  const std::vector<std::string> rows = Rows();
  const auto rowOf = [&](std::string_view code) {
    return static_cast<int>(std::find_if(rows.begin(), rows.end(),
                                         [&](const std::string& r) { return r.find(code) != std::string::npos; }) -
                            rows.begin());
  };

  SelectRow(rowOf("FREAD"));
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::RoomList);
  EXPECT_EQ(factory_.requests[0].index, SlotOf(s, "FREAD"));
  EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef("DIALOG_4"));
  EXPECT_EQ(factory_.requests[0].parent, nullptr);
  EXPECT_EQ(main.MainList().GetSelCount(), 0);  // the row is deselected
  EXPECT_EQ(main.ChildWindows().Count(), 1);

  SelectRow(rowOf("電子メール"));
  ASSERT_EQ(factory_.requests.size(), 2u);
  EXPECT_EQ(factory_.requests[1].kind, TWindowKind::LogList);
  EXPECT_EQ(factory_.requests[1].path, dosfs::Join(s.logpath, "mail"));
  EXPECT_EQ(factory_.requests[1].area, "MAIL");
  EXPECT_EQ(factory_.requests[1].title, "電子メール");

  SelectRow(rowOf("HPX"));
  ASSERT_EQ(factory_.requests.size(), 3u);
  EXPECT_EQ(factory_.requests[2].kind, TWindowKind::LogList);
  EXPECT_EQ(factory_.requests[2].area, "PARTY");
  EXPECT_EQ(factory_.requests[2].path, dosfs::Join(dosfs::Join(s.logpath, "hp"), "HPX"));

  // One blank short of the Home Party form: an ordinary forum.
  const int hp = SlotOf(s, "HPX");
  s.forums[static_cast<std::size_t>(hp)].title = "ホームパーティ　" + std::string(29, ' ') + "HPX";
  main.ShowForumList();
  SelectRow(s.forums[static_cast<std::size_t>(hp)].listPosition);
  ASSERT_EQ(factory_.requests.size(), 4u);
  EXPECT_EQ(factory_.requests[3].kind, TWindowKind::RoomList);
}

TEST_F(ListViewsTest, AViewerThatCannotStartIsReported) {
  TMainWindow& main = StartWithStore({"browser=FALSE", "viewpath=/nonexistent/viewer"});
  Click(114);
  answers_ = {win::IDOK};
  const int mail = main.Settings().forums[static_cast<std::size_t>(SlotOf(main.Settings(), "mail"))].listPosition;
  SelectRow(mail);
  EXPECT_TRUE(factory_.requests.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("/nonexistent/viewer"), std::string::npos);
  EXPECT_EQ(boxes_[0].flags, win::MB_ICONSTOP);
}

TEST_F(ListViewsTest, AStartedViewerShowsNoMessage) {
  TMainWindow& main = StartWithStore({"browser=FALSE", "viewpath=/bin/true"});
  Click(114);
  SelectRow(main.Settings().forums[static_cast<std::size_t>(SlotOf(main.Settings(), "mail"))].listPosition);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(factory_.requests.empty());
}

TEST_F(ListViewsTest, EachOpeningAddsOneEntryToTheWindowList) {
  TMainWindow& main = StartWithStore();
  Click(114);
  const int row = main.Settings().forums[static_cast<std::size_t>(SlotOf(main.Settings(), "FREAD"))].listPosition;
  for (int i = 0; i < 10; ++i) {
    SelectRow(row);
    owl::TWindow* opened = main.ChildWindows().Last();
    ASSERT_TRUE(opened && opened->IsWindow());
    owl::TUserInput::Close(*opened);
    app_->RunUntilIdle();
  }
  EXPECT_EQ(main.ChildWindows().Count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(main.ChildWindows()[i]->IsWindow());
}

TEST_F(ListViewsTest, NewTitleRowNeedsTheLogAndAnIdleEngine) {
  TMainWindow& main = StartWithStore({"terminal=TRUE"});
  main.ShowNewestList();
  EXPECT_TRUE(Rows().empty() || Rows()[0] != "未処理タイトルリスト");

  testsupport::WriteBytes(env_.Cwd() / "newttl.log", "FREAD 1 件名\n");
  main.ShowNewestList();
  ASSERT_EQ(Rows()[0], "未処理タイトルリスト");
  main.ComSettings().Online = true;
  answers_ = {win::IDOK};
  SelectRow(0);
  EXPECT_EQ(boxes_.back().text, Message().GetText(142));
  EXPECT_TRUE(factory_.requests.empty());

  main.ComSettings().Online = false;
  SelectRow(0);
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::NewTitleList);
  EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef("DIALOG_2"));
}

}  // namespace
