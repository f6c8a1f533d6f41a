// The browse-mode views of the main list (updated, unread, patrolled, all forums, libraries, groups)
// and what a selected row opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::DosStamp;
using testsupport::TMainWindowTest;

// This is a substring search over the whole row text, so a code also matches inside a title or a
// longer code. Test codes must not contain one another.
bool Has(const std::vector<std::string>& rows, std::string_view code) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(code) != std::string::npos; });
}

// The code must match exactly. The tests use the result directly as an index into the forum table,
// so ask only for codes that the store has created; -1 is no valid slot.
int SlotOf(const TInitial& s, std::string_view code) {
  for (int i = 0; i < static_cast<int>(kForumCount); ++i)
    if (s.forums[static_cast<std::size_t>(i)].code == code) return i;
  return -1;
}

class ListViewsTest : public TMainWindowTest {
 protected:
  // FREAD has unread bodies and a library; FQUIET has a room list only; then mail, news, a Home Party.
  TMainWindow& StartWithStore(std::vector<std::string> settings = {}) {
    // The log store and the settings file are written before Start(), so that the window finds
    // them when it opens. Forums added to the store later need a list update before they show.
    store_.Forum("FREAD", "ＲＥＡＤフォーラム").Room(1, "雑談").Messages(1, 2).Library(1, "データ", {"A.LZH"});
    store_.Forum("FQUIET", "ＱＵＩＥＴフォーラム").Room(1, "雑談");
    store_.Mail({{.subject = "こんにちは"}}).News({{}}).HomeParty("HPX", {{}});
    WriteSettings(settings);
    return Start();
  }
  // The forum's main file changes, as after a patrol.
  void Changed(std::string_view file) { store_.Touch(file, DosStamp(1996, 1, 16, 9, 0)); }
};

// A forum enters this list because its main file changed: FREAD and the news are touched, FQUIET
// is not and stays out.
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
  EXPECT_EQ(PatrolState().Course, 3);

  // The last logout of the member: date in characters 24-31, the rest from character 36.
  store_.Lines("logout1.log", {"LOGOUT ABC01234 NIFTY  96/01/16    21:30:05 接続時間 10分"});
  Click(113);
  // Counting from 1, characters 32 to 35 of the log line are dropped, so the four blanks between
  // date and time shrink to a single one in the status.
  EXPECT_EQ(Status(), "閲覧モード　巡回日時　96/01/16 21:30:05 接続時間 10分");
}

TEST_F(ListViewsTest, UpdatedListRebuildsTheForumTableAndSaves) {
  StartWithStore();
  // The forum is added after the start, so it can reach the list only through the new scan that
  // button 162 makes. Finding it in the settings file shows that the table is saved at once, not
  // first at closing.
  store_.Forum("FNEW", "ＮＥＷフォーラム").Room(1, "雑談");
  Click(162);  // リスト更新(&1)
  EXPECT_TRUE(Has(Rows(), "FNEW"));
  EXPECT_EQ(Status(), "閲覧モード　リスト更新完了");
  EXPECT_NE(SettingsText().find("FNEW"), std::string::npos);
}

TEST_F(ListViewsTest, AMissingLogFolderIsSaidAndNeverEmptiesTheForumTable) {
  StartWithStore();
  // A normal update first writes the full table, which gives the saved text that the end of the
  // test compares with.
  Click(162);
  const std::string before = SettingsText();
  ASSERT_NE(before.find("FREAD="), std::string::npos);
  std::filesystem::remove_all(store_.Root());  // deleted, or a drive mapping that is not set
  for (int press = 0; press < 2; ++press) {     // the second save would empty the backup too
    // The answer has to be queued before the click, because the message box is answered while the
    // click is being handled.
    answers_ = {win::IDOK};
    Click(162);
    ASSERT_EQ(boxes_.size(), static_cast<std::size_t>(press + 1));
    EXPECT_EQ(boxes_.back().text, Message().GetError(msg::kErrorLogFolder) + "\n" + store_.Root() + "\n" +
                                      Message().GetText(msg::kTextCauseFolderMissing));
    EXPECT_TRUE(Has(Rows(), "FREAD"));
    EXPECT_NE(Status(), "閲覧モード　リスト更新完了");
  }
  // The texts are compared after Quit(), so a save made while closing would also be caught if it
  // wrote an emptied table.
  Quit();
  const std::string after = SettingsText();
  // Cuts out the part from the [FORUMFILE] header up to the first empty line, so that changes in
  // other sections do not matter. The header must be present in the text.
  const auto section = [](const std::string& text) {
    const std::size_t at = text.find("[FORUMFILE]");
    return text.substr(at, text.find("\r\n\r\n", at) - at);
  };
  EXPECT_EQ(section(after), section(before));
}

TEST_F(ListViewsTest, ASaveThatFailsDuringTheSessionIsSaidOncePerCause) {
  StartWithStore();
  const std::filesystem::path ini = env_.Cwd() / "MOKTUR.INI";
  // A folder that is not empty cannot be written as a file, nor be removed by a plain remove(), so
  // saving keeps failing until the test clears it with remove_all().
  const auto breakSaves = [&] {
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini / "x");  // a folder where the file should be
  };
  // Writing a course's patrol file saves the settings, as the timer's patrols do at every one.
  const auto writeCourse = [&] {
    Main().Patrol().WriteCourseMok(1, MemberPatrol(Main().Settings()));
    app_->RunUntilIdle();
  };
  breakSaves();
  // A single answer is queued for two failing writes, since the second must not open a box.
  answers_ = {win::IDOK};
  writeCourse();
  writeCourse();  // the same cause again: said once
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorSettingsSaveNow) + "\n" + Main().Settings().inipath + "\n" +
                                Message().GetText(msg::kTextCauseDenied));
  // With the path free again the next save succeeds. That success also ends the silence about the
  // earlier cause, so the same failure further down is reported anew and the count goes from 1 to
  // 2.
  std::filesystem::remove_all(ini);
  writeCourse();  // saved again
  EXPECT_EQ(boxes_.size(), 1u);
  breakSaves();
  answers_ = {win::IDOK};
  writeCourse();
  EXPECT_EQ(boxes_.size(), 2u);
}

// With scantitle on, a forum whose title has the bracketed form set here is left out of the newest
// list, although its file has changed. HPX has changed too, but has an ordinary title and stays.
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
    // Without browsekeep the viewer flag starts as the opposite of the expected value, so the
    // click has to change it: button 161 starts from false and must give true. With browsekeep it
    // starts at the expected value and must survive: 161 then leaves false as it is.
    main.Settings().viewer = c.keep ? c.viewer : !c.viewer;
    Click(c.button);
    EXPECT_EQ(main.Settings().viewer, c.viewer) << c.button << " keep " << c.keep;
  }
}

// FREAD is listed for the message bodies that the store gave it; FQUIET has a room but no
// messages.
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
  // forumGroup counts from 1 while forumGroups is indexed from 0, so 2 means forumGroups[1]. A
  // forum without a group, like FREAD here, stays at the top level.
  s.forums[static_cast<std::size_t>(SlotOf(s, "FQUIET"))].forumGroup = 2;
  Click(114);  // 全部(&4)
  std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  // The folders come before the forums, in the order of the group table, and a group without
  // forums is shown too.
  EXPECT_EQ(rows[0], "【趣味】");
  EXPECT_EQ(rows[1], "【仕事】");
  EXPECT_TRUE(Has(rows, "FREAD"));
  EXPECT_FALSE(Has(rows, "FQUIET"));

  // Row 1 is the second folder. Opening it sets GroupFilter to 2, the same number that FQUIET
  // carries in forumGroup, and the list then shows only that group.
  SelectRow(1);
  EXPECT_EQ(PatrolState().GroupFilter, 2);
  EXPECT_EQ(Status(), "閲覧モード　仕事");
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(Has(rows, "FQUIET"));

  // TOP sets the filter back to 0, which brings back the folders and the forums without a group.
  Click(111);  // TOP(&T)
  EXPECT_EQ(PatrolState().GroupFilter, 0);
  EXPECT_EQ(Rows()[0], "【趣味】");
}

// Having rooms is not enough for this list: FQUIET has one but no library list, so it is left out.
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

TEST_F(ListViewsTest, LibraryListFoldersTheForumGroups) {
  TMainWindow& main = StartWithStore();
  TInitial& s = main.Settings();
  s.forumGroups[0] = "趣味";
  s.forums[static_cast<std::size_t>(SlotOf(s, "FREAD"))].forumGroup = 1;
  Click(163);
  ASSERT_FALSE(Rows().empty());
  EXPECT_EQ(Rows()[0], "【趣味】");
  EXPECT_FALSE(Has(Rows(), "FREAD"));
  SelectRow(0);
  EXPECT_EQ(PatrolState().GroupFilter, 1);
  EXPECT_EQ(Status(), "閲覧モード　ﾗｲﾌﾞﾗﾘ：趣味");
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(Has(Rows(), "FREAD"));
  // listPosition is the row in the list as now shown, not the slot in the forum table: as the
  // single row of its folder, FREAD is at 0. It changes with each view, so read it after the list
  // has been filled.
  EXPECT_EQ(s.forums[static_cast<std::size_t>(SlotOf(s, "FREAD"))].listPosition, 0);
}

TEST_F(ListViewsTest, RowsOpenTheirWindowsAndLogs) {
  TMainWindow& main = StartWithStore();
  TInitial& s = main.Settings();
  Click(114);
  const std::vector<std::string> rows = Rows();
  // Gives the row number of the first row with this text. If nothing matches, the result is the
  // number of rows, which is no valid row, so the code must be in the list. The copy of the rows
  // stays usable because opening windows does not refill the list.
  const auto rowOf = [&](std::string_view code) {
    return static_cast<int>(std::find_if(rows.begin(), rows.end(),
                                         [&](const std::string& r) { return r.find(code) != std::string::npos; }) -
                            rows.begin());
  };

  SelectRow(rowOf("FREAD"));
  // The factory records each request for a window, so one more entry per selected row shows that
  // just one window was asked for.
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

  // A Home Party is known by its title, and its log is the file named after the code in the "hp"
  // folder below the log path.
  SelectRow(rowOf("HPX"));
  ASSERT_EQ(factory_.requests.size(), 3u);
  EXPECT_EQ(factory_.requests[2].kind, TWindowKind::LogList);
  EXPECT_EQ(factory_.requests[2].area, "PARTY");
  EXPECT_EQ(factory_.requests[2].path, dosfs::Join(dosfs::Join(s.logpath, "hp"), "HPX"));

  // One blank short of the Home Party form: an ordinary forum.
  const int hp = SlotOf(s, "HPX");
  s.forums[static_cast<std::size_t>(hp)].title = "ホームパーティ　" + std::string(29, ' ') + "HPX";
  // The list is filled again so that the changed title takes effect and listPosition fits the
  // rows.
  main.ShowForumList();
  SelectRow(s.forums[static_cast<std::size_t>(hp)].listPosition);
  ASSERT_EQ(factory_.requests.size(), 4u);
  EXPECT_EQ(factory_.requests[3].kind, TWindowKind::RoomList);
}

TEST_F(ListViewsTest, AViewerThatCannotStartIsReported) {
  // With browser=FALSE a log goes to the external program in viewpath, so no window is requested
  // from the factory. A program that does not exist must lead to a message with its path.
  TMainWindow& main = StartWithStore({"browser=FALSE", "viewpath=/nonexistent/viewer"});
  Click(114);
  answers_ = {win::IDOK};
  // The position is valid because the click on button 114 has just filled the forum list.
  const int mail = main.Settings().forums[static_cast<std::size_t>(SlotOf(main.Settings(), "mail"))].listPosition;
  SelectRow(mail);
  EXPECT_TRUE(factory_.requests.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("/nonexistent/viewer"), std::string::npos);
  EXPECT_EQ(boxes_[0].flags, win::MB_ICONSTOP);
}

TEST_F(ListViewsTest, AStartedViewerShowsNoMessage) {
  // /bin/true ends at once with success. Only a failed start is reported, not a viewer that closes
  // quickly.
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
    // A new window is entered at the end of the list, so Last() is the one that this selection
    // opened.
    owl::TWindow* opened = main.ChildWindows().Last();
    ASSERT_TRUE(opened && opened->IsWindow());
    owl::TUserInput::Close(*opened);
    // Pending messages are handled here, so that the closing is finished before the next
    // selection.
    app_->RunUntilIdle();
  }
  // Closing does not take a window out of the list: ten openings leave ten entries, none of them
  // an open window any more. Code that walks through the list has to ask IsWindow() before it uses
  // an entry.
  EXPECT_EQ(main.ChildWindows().Count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(main.ChildWindows()[i]->IsWindow());
}

TEST_F(ListViewsTest, NewTitleRowNeedsTheLogAndAnIdleEngine) {
  TMainWindow& main = StartWithStore({"terminal=TRUE"});
  main.ShowNewestList();
  // The list may be empty here, so emptiness is tested before the first row is read.
  EXPECT_TRUE(Rows().empty() || Rows()[0] != "未処理タイトルリスト");

  // The row is decided when the list is filled, so after writing the file the list has to be shown
  // again.
  testsupport::WriteBytes(env_.Cwd() / "newttl.log", "FREAD 1 件名\n");
  main.ShowNewestList();
  ASSERT_EQ(Rows()[0], "未処理タイトルリスト");
  // The row stays visible while the engine is online, but selecting it gives message 142 and no
  // window. Once Online is false again, the same row opens without the list being refilled.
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

namespace {

using testsupport::TMainWindowTest;

// Fills the forum table with these (code, title) slots only and shows them as the forum list.
void ShowForums(TMainWindow& main, const std::vector<std::pair<std::string, std::string>>& forums) {
  TInitial& s = main.Settings();
  // The slots are cleared first, otherwise forums found at the start would mix with the given
  // ones.
  for (TForum& f : s.forums) f.Reset();
  // Entry i goes into slot i, and the forum list shows the slots in this order. The tests rely on
  // that when they use one number as both row and slot. There must not be more entries than the
  // table has slots.
  for (std::size_t i = 0; i < forums.size(); ++i) {
    s.forums[i].code = forums[i].first;
    s.forums[i].title = forums[i].second;
  }
  main.ShowForumList();
}

// The 30 blanks are part of the form: with 29 the same title counts as an ordinary forum and opens
// a room list.
const std::string kHomePartyTitle = "ホームパーティ　" + std::string(30, ' ') + "HPX";

TEST_F(TMainWindowTest, EachKindOfRowOpensItsWindowFromTheViewedMonth) {
  const std::string month = (env_.Root() / "1996_01").string();
  // browser=TRUE keeps the logs in the program's own windows, so that each row leads to a request
  // that can be checked.
  WriteSettings({"oldlogpath3=" + month, "browser=TRUE"});
  // The topic list is written to the current log folder, not to the month's. FTOPIC is its second
  // line, so the search must go past the first entry.
  testsupport::WriteBytes(std::filesystem::path(store_.Root()) / "topic.lst", "FOTHER\r\nFTOPIC\r\n");
  TMainWindow& main = Start();
  owl::TUserInput::MenuCommand(Frame(), 345);  // the logs of month 3 are viewed
  const auto at = [&](std::string_view file) { return dosfs::Join(month, file); };

  // The window title is often fixed by the code and differs from the row's title: "お知らせ" opens as
  // "今週のお知らせ". The mail rows pass on their own title. Where title, path and area are empty the
  // loop does not compare them.
  const struct {
    std::string code, title;
    TWindowKind kind;
    std::string windowTitle, path, area, templateName;
  } cases[] = {
      {"FTOPIC", "ＴＯＰＩＣ", TWindowKind::TopicList, "", "", "", "DIALOG_4"},  // listed in topic.lst
      {"mail", "電子メール", TWindowKind::LogList, "電子メール", at("mail"), "MAIL", "DIALOG_28"},
      {"mailid02", "メール２", TWindowKind::LogList, "メール２", at("mailid02.log"), "MAIL", "DIALOG_28"},
      {"news", "お知らせ", TWindowKind::LogList, "今週のお知らせ", at("nifnews"), "NEWS", "DIALOG_28"},
      {"bbs", "掲示板", TWindowKind::BoardList, "", "", "", "DIALOG_4"},
      {"flash", "フラッシュ", TWindowKind::Reader, "フラッシュニュース", at("flash"), "FLASH", "DIALOG_25"},
      {"opening", "オープニング", TWindowKind::Reader, "オープニングメッセージ", at("opening.log"), "EDIT",
       "DIALOG_25"},
      {"clip", "クリップ", TWindowKind::LogList, "クリッピングサービス", at("clip"), "CLIP", "DIALOG_28"},
      {"clip1", "クリップ１", TWindowKind::LogList, "クリッピングサービス１", at("clip1"), "CLIP", "DIALOG_28"},
      {"clip3", "クリップ３", TWindowKind::LogList, "クリッピングサービス３", at("clip3"), "CLIP", "DIALOG_28"},
      {"bill", "課金", TWindowKind::LogList, "課金情報", at("bill"), "BILL", "DIALOG_28"},
      {"prof", "会員", TWindowKind::Reader, "会員情報", at("prof"), "EDIT", "DIALOG_25"},
      {"sdl", "送信", TWindowKind::Reader, "送信簿", at("sdl.log"), "EDIT", "DIALOG_25"},
      {"HPX", kHomePartyTitle, TWindowKind::LogList, "ホームパーティ", dosfs::Join(at("hp"), "HPX"), "PARTY",
       "DIALOG_28"},
      {"FPLAIN", "ＰＬＡＩＮ", TWindowKind::RoomList, "", "", "", "DIALOG_4"},
  };
  std::vector<std::pair<std::string, std::string>> forums;
  for (const auto& c : cases) forums.emplace_back(c.code, c.title);
  ShowForums(main, forums);
  for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
    const auto& c = cases[row];
    // Clearing the requests for each row lets the check count to 1 and read entry 0.
    factory_.requests.clear();
    SelectRow(row);
    ASSERT_EQ(factory_.requests.size(), 1u) << c.code;
    const TWindowRequest& r = factory_.requests[0];
    EXPECT_EQ(r.kind, c.kind) << c.code;
    EXPECT_EQ(r.parent, nullptr) << c.code;
    EXPECT_EQ(r.templateRef, owl::TTemplateRef(c.templateName)) << c.code;
    // These three kinds work on a slot of the forum table and on the main list, so they get the
    // index and the list in place of a title, path and area.
    if (c.kind == TWindowKind::TopicList || c.kind == TWindowKind::BoardList || c.kind == TWindowKind::RoomList) {
      EXPECT_EQ(r.index, row) << c.code;
      EXPECT_EQ(r.mainList, &main.MainList()) << c.code;
      continue;
    }
    EXPECT_EQ(r.title, c.windowTitle) << c.code;
    EXPECT_EQ(r.path, c.path) << c.code;
    EXPECT_EQ(r.area, c.area) << c.code;
    // Only the Home Party's log list knows its forum; the areas' lists and the readers have none.
    EXPECT_EQ(r.index, c.code == "HPX" ? row : 0) << c.code;
  }
  EXPECT_EQ(main.MainList().GetSelCount(), 0);
}

// The size class adds to the number of the standard template: the log list DIALOG_28 becomes 128
// for size 10 and 228 for 14. Size 10 with setnote adds 300 and gives 328; for sizes 12 and 14 the
// rows expect the normal forms although setnote is on.
TEST_F(TMainWindowTest, ListWindowsTakeTheVariantOfTheSizeClass) {
  WriteSettings({"terminal=TRUE"});
  testsupport::WriteBytes(env_.Cwd() / "newttl.log", "$$FPLAIN\n");
  TMainWindow& main = Start();
  TInitial& s = main.Settings();
  const struct {
    int size;
    bool smallScreen;
    const char *room, *log, *reader, *newTitles;
  } cases[] = {
      {10, false, "DIALOG_104", "DIALOG_128", "DIALOG_125", "DIALOG_102"},
      {10, true, "DIALOG_104", "DIALOG_328", "DIALOG_325", "DIALOG_302"},  // the room list has no 9-point form
      {12, true, "DIALOG_4", "DIALOG_28", "DIALOG_25", "DIALOG_2"},
      {14, true, "DIALOG_204", "DIALOG_228", "DIALOG_225", "DIALOG_202"},
  };
  for (const auto& c : cases) {
    // Size and setnote are changed while the window is open, so the template has to be chosen at
    // each opening and not once at the start.
    s.dialogSize = static_cast<std::int16_t>(c.size);
    s.setnote = c.smallScreen;
    ShowForums(main, {{"FPLAIN", "ＰＬＡＩＮ"}, {"mail", "電子メール"}, {"sdl", "送信簿"}});
    main.ShowNewestList();
    // The requests are cleared after the lists are set up, so that the four openings below get the
    // numbers 0 to 3.
    factory_.requests.clear();
    ASSERT_EQ(Rows().at(0), "未処理タイトルリスト");
    SelectRow(0);
    // The newest list has replaced the rows, so the forum list is shown again before its rows 0 to
    // 2 open the room list, the mail log and the reader, in the order of the checks below.
    ShowForums(main, {{"FPLAIN", "ＰＬＡＩＮ"}, {"mail", "電子メール"}, {"sdl", "送信簿"}});
    for (int row = 0; row < 3; ++row) SelectRow(row);
    ASSERT_EQ(factory_.requests.size(), 4u) << c.size;
    EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef(c.newTitles)) << c.size;
    EXPECT_EQ(factory_.requests[1].templateRef, owl::TTemplateRef(c.room)) << c.size;
    EXPECT_EQ(factory_.requests[2].templateRef, owl::TTemplateRef(c.log)) << c.size;
    EXPECT_EQ(factory_.requests[3].templateRef, owl::TTemplateRef(c.reader)) << c.size;
  }
}

}  // namespace
