// The topic navigator: the walk down the captured pages and back, what each kind of page lists and
// opens, the copies of the room table its windows get, the depth limit, the NetNews state and the
// library view.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/lists_fixture.h"
#include "lists/title_list_dialog.h"
#include "lists/topic_fixture.h"
#include "lists/topic_library_list_dialog.h"
#include "lists/topic_list_dialog.h"
#include "platform/text/cp932.h"
#include "lists/topic_title_list_dialog.h"
#include "resources/room_list_template.h"
#include "resources/title_list_template.h"

namespace {

using driver::TDriver;
using testsupport::RoomListRow;

class TopicListTest : public testsupport::TListsTest {
 protected:
  TopicListTest() { testsupport::BuildTopicForum(store_); }

  TTopicListDialog& OpenTopics(std::string_view code = testsupport::kTopicForum) {
    TWindowRequest r;
    r.kind = TWindowKind::TopicList;
    r.templateRef = "DIALOG_4";
    r.index = Rebuild(code);
    return Open<TTopicListDialog>(r);
  }
  // Picks the row that begins with `head` (a failure when there is none).
  void Pick(TTopicListDialog& topics, std::string_view head) {
    const std::vector<std::string> rows = TDriver::Rows(topics, res::kRoomList);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!std::string_view(rows[i]).starts_with(head)) continue;
      drv_.SelectRow(topics, res::kRoomList, static_cast<int>(i));
      return;
    }
    ADD_FAILURE() << "no row " << cp932::ToUtf8(head);
  }
  static std::vector<std::string> Heads(const owl::TWindow& w, std::size_t bytes = 2) {
    std::vector<std::string> out;
    for (const std::string& row : TDriver::Rows(w, res::kRoomList)) out.push_back(row.substr(0, bytes));
    return out;
  }
  template <typename T>
  static T* LastChild(TTopicListDialog& topics) {
    return dynamic_cast<T*>(topics.ChildWindows().Last());
  }
};

TEST_F(TopicListTest, TheMemberWalksDownThePagesAndBackUp) {
  TTopicListDialog& topics = OpenTopics();
  const std::string forumTitle = topics.Caption();
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{"01", "02", "03"}));  // every topic has its page

  Pick(topics, "02");  // a menu: its entries with a page of their own (03.休止 has none)
  EXPECT_EQ(topics.Depth(), 1);
  EXPECT_EQ(topics.Caption(), "02.趣味");
  EXPECT_FALSE(topics.InTopic());
  EXPECT_EQ(TDriver::Rows(topics, res::kRoomList), (std::vector<std::string>{"01.音楽     ", "02.映画"}));

  Pick(topics, "01");  // a room list: the rooms with a title listing (room 3 has none)
  EXPECT_EQ(topics.Depth(), 2);
  EXPECT_TRUE(topics.InTopic());
  EXPECT_EQ(topics.PageKind(), lists::kPageRooms);
  EXPECT_EQ(TDriver::Rows(topics, res::kRoomList),
            (std::vector<std::string>{RoomListRow(1, "クラシック"), RoomListRow(2, "ジャズ")}));

  drv_.Click(topics, res::kRoomClose);  // up: the menu again, captioned by its own entry
  EXPECT_EQ(topics.Depth(), 1);
  EXPECT_FALSE(topics.InTopic());
  EXPECT_EQ(topics.Caption(), "02.趣味");
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{"01", "02"}));
  drv_.Click(topics, res::kRoomClose);  // the top: the topics under the forum's title
  EXPECT_EQ(topics.Depth(), 0);
  EXPECT_EQ(topics.Caption(), forumTitle);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{"01", "02", "03"}));
  drv_.Click(topics, res::kRoomClose);
  EXPECT_FALSE(topics.IsWindow());
}

TEST_F(TopicListTest, LeavesPlainPagesAndMissingPagesOpenWithoutMovingTheNavigator) {
  TTopicListDialog& topics = OpenTopics();
  Pick(topics, "01");  // a news list at the first level: the topic's own title list
  EXPECT_EQ(topics.Depth(), 0);
  auto* news = LastChild<TTitleDialog>(topics);
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(dynamic_cast<TSubTitleDialog*>(news), nullptr);
  EXPECT_EQ(TDriver::Rows(*news, res::kTitleList).size(), 2u);
  EXPECT_FALSE(TDriver::Enabled(*news, res::kTitleNewest));  // a news list's buttons
  // The navigator's table was not touched for it: the next pick still finds its topic.
  Pick(topics, "02");
  EXPECT_EQ(topics.Depth(), 1);
  drv_.Click(topics, res::kRoomClose);

  Pick(topics, "03");  // a page without entries: shown as a plain text
  EXPECT_EQ(topics.Depth(), 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, TWindowKind::Reader);
  EXPECT_EQ(requests_[0].area, "EDIT");
  EXPECT_EQ(requests_[0].title, "03.案内");
  EXPECT_EQ(requests_[0].path, dosfs::Join(store_.Path("FTOP"), "FTOP.r03"));

  Pick(topics, "02");
  std::filesystem::remove(dosfs::Resolve(store_.Path("FTOP/SUB02/FTOP.r01")).host);
  drv_.ExpectBox(Message().GetError(msg::kErrorNoMenuPage));
  Pick(topics, "01");  // its page is gone: the navigator stays where it was
  EXPECT_EQ(topics.Depth(), 1);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{"01", "02"}));
}

TEST_F(TopicListTest, RoomsAndDeepLeavesOpenWithTheirPathAsTitleListsOrLogs) {
  TTopicListDialog& topics = OpenTopics();
  Pick(topics, "02");
  Pick(topics, "01");
  Pick(topics, " 1");
  auto* room = LastChild<TSubTitleDialog>(topics);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->TopicPath().levels, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(room->Room().number, 1);
  EXPECT_EQ(TDriver::Rows(*room, res::kTitleList).size(), 3u);
  EXPECT_EQ(topics.Depth(), 2);  // the level pushed for the room is dropped again
  // Walking on leaves the open list its own room.
  drv_.Click(topics, res::kRoomClose);
  Pick(topics, "02");  // a topic board two levels down: a topic title list of its own kind
  auto* board = LastChild<TSubTitleDialog>(topics);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->TopicPath().levels, (std::vector<int>{2, 2}));
  EXPECT_EQ(room->TopicPath().levels, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(room->RoomReader().rooms[0].number, 1);

  // As logs: the log browser with the room path, the body file and the page's area code. (With logs
  // shown, the top lists the topics that have a log of their own.)
  store_.File("FTOP/FTOP.M02", "\r\n");
  settings_.viewer = true;
  settings_.browser = true;
  TTopicListDialog& logs = OpenTopics();
  Pick(logs, "02");
  Pick(logs, "02");
  ASSERT_EQ(requests_.size(), 1u);  // the topic board's own log
  EXPECT_EQ(requests_[0].kind, TWindowKind::LogList);
  EXPECT_EQ(requests_[0].roomPath, (std::array<std::int16_t, 5>{2, 2, 0, 0, 0}));
  EXPECT_EQ(requests_[0].path, dosfs::Join(store_.Path("FTOP/SUB02"), "FTOP.m02"));
  EXPECT_EQ(requests_[0].area, "TPB");
  EXPECT_EQ(logs.Depth(), 1);
  Pick(logs, "01");  // the room list with the rooms that have a log
  Pick(logs, " 2");
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].roomPath, (std::array<std::int16_t, 5>{2, 1, 2, 0, 0}));
  EXPECT_EQ(requests_[1].path, dosfs::Join(store_.Path("FTOP/SUB02/SUB01"), "FTOP.m02"));
  EXPECT_EQ(requests_[1].area, "MES");
  EXPECT_EQ(requests_[1].templateRef, owl::TTemplateRef("DIALOG_28"));
}

TEST_F(TopicListTest, TheSixthLevelAndEntriesWithoutANumberAreRefused) {
  // FDEEP: a menu of one entry on every level, five levels down.
  std::string folder = "FDEEP";
  store_.Topic("FDEEP", {{1, "一"}});
  for (int level = 1; level <= 5; ++level) {
    store_.Lines(folder + "/FDEEP.r01", {"01.段" + std::to_string(level)});
    folder += "/SUB01";
  }
  store_.Lines(folder + "/FDEEP.r01", {"01.底"});
  TTopicListDialog& deep = OpenTopics("FDEEP");
  for (int level = 1; level <= 5; ++level) Pick(deep, "01");
  EXPECT_EQ(deep.Depth(), 5);
  const std::vector<std::string> rows = TDriver::Rows(deep, res::kRoomList);
  drv_.ExpectBox(Message().GetError(msg::kErrorTooDeep));
  Pick(deep, "01");
  EXPECT_EQ(deep.Depth(), 5);
  EXPECT_EQ(TDriver::Rows(deep, res::kRoomList), rows);

  // A topic that has a page but no entry on the menu is labelled without its number: it cannot name
  // a level, so it opens nothing.
  store_.Lines("FTOP/FTOP.r07", {"01.音楽"});
  TTopicListDialog& topics = OpenTopics();
  ASSERT_EQ(Heads(topics).back(), "（");
  drv_.ExpectBox(Message().GetError(msg::kErrorTopicNumber));
  drv_.SelectRow(topics, res::kRoomList, 3);
  EXPECT_EQ(topics.Depth(), 0);
}

TEST_F(TopicListTest, ANetNewsPageMakesTheRoomListsUnderItNetNewsUntilTheTop) {
  store_.Lines("FTOP.frm",
               {"*GO FTOP", "特設掲示板", "01.ニュース                   02.趣味", "04.ネットニュース", "＞"});
  store_.Lines("FTOP/FTOP.r04", {"NetNews グループ", "01.fj.comp"});
  store_.Lines("FTOP/SUB04/FTOP.r01",
               {std::string(logstore::kRoomListHeader), RoomListRow(1, "fj.comp.lang"), "",
                RoomListRow(2, "fj.comp.os")});
  store_.Lines("FTOP/SUB04/SUB01/FTOP.R01", {testsupport::TitleListLine({.number = 1})});
  store_.Lines("FTOP/SUB04/SUB01/FTOP.R02", {testsupport::TitleListLine({.number = 1})});
  TTopicListDialog& topics = OpenTopics();
  Pick(topics, "04");
  EXPECT_TRUE(topics.NetNews());
  Pick(topics, "01");
  EXPECT_EQ(topics.PageKind(), lists::kPageNetNewsRooms);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{" 1", " 2"}));  // past the short line
  Pick(topics, " 2");
  auto* room = LastChild<TSubTitleDialog>(topics);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->TopicPath().levels, (std::vector<int>{4, 1, 2}));
  drv_.Click(topics, res::kRoomClose);
  EXPECT_TRUE(topics.NetNews());
  drv_.Click(topics, res::kRoomClose);
  EXPECT_FALSE(topics.NetNews());  // back at the top
  Pick(topics, "02");
  Pick(topics, "01");
  EXPECT_EQ(topics.PageKind(), lists::kPageRooms);
}

TEST_F(TopicListTest, TheViewerSwitchAndTheNewestButtonsWorkOnThePageShown) {
  settings_.listflag = true;
  // Room 2,1,1 was read as it is now; room 2,1,2 is new.
  const dosfs::DosDateTime seen = *dosfs::GetDateTime(store_.Path("FTOP/SUB02/SUB01/FTOP.M01"));
  settings_.unread[0] = {"FTOP.M01", std::to_string(seen.date), std::to_string(seen.time), 0};
  TTopicListDialog& topics = OpenTopics();
  Pick(topics, "02");
  Pick(topics, "01");
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{" 1", " 2"}));
  drv_.Click(topics, res::kRoomViewer);  // logs, the new ones only
  EXPECT_TRUE(settings_.viewer);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{" 2"}));
  EXPECT_TRUE(TDriver::Enabled(topics, res::kRoomShowAll));
  drv_.Click(topics, res::kRoomShowAll);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{" 1", " 2"}));
  drv_.Click(topics, res::kRoomShowNew);
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{" 2"}));
  // 既読処理 records the rooms of the folder shown, and the navigator closes.
  drv_.Click(topics, res::kRoomMarkRead);
  EXPECT_FALSE(topics.IsWindow());
  const dosfs::DosDateTime second = *dosfs::GetDateTime(store_.Path("FTOP/SUB02/SUB01/FTOP.M02"));
  bool recorded = false;
  for (const TUnreadPosition& u : settings_.unread)
    recorded = recorded || (u.fileName == "FTOP.M02" && u.fileDate == std::to_string(second.date));
  EXPECT_TRUE(recorded);
}

TEST_F(TopicListTest, TheLibraryViewWalksTheLibraryPagesToATopicLibrary) {
  settings_.libraryView = true;
  store_.Lines("FTOP/FTOP.l02", {"01.ソフト"});
  store_.Lines("FTOP/SUB02/FTOP.l01",
               {std::string(logstore::kLibraryListHeader), "   5  12   3  96/01/01  ツール", "", "FORUM>"});
  store_.Lines("FTOP/SUB02/SUB01/FTOP.l05", {testsupport::LibraryListLine(1, "TOOL.LZH")});
  TTopicListDialog& topics = OpenTopics();
  EXPECT_FALSE(TDriver::Enabled(topics, res::kRoomViewer));
  EXPECT_EQ(Heads(topics), (std::vector<std::string>{"02"}));  // the topics with a library page
  Pick(topics, "02");
  Pick(topics, "01");
  EXPECT_EQ(topics.PageKind(), lists::kPageLibraries);
  EXPECT_FALSE(TDriver::Enabled(topics, res::kRoomMarkRead));
  Pick(topics, "   5");
  auto* library = LastChild<TSubLibDialog>(topics);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->TopicPath().levels, (std::vector<int>{2, 1, 5}));
  EXPECT_EQ(library->Library(), 5);
  EXPECT_EQ(TDriver::Rows(*library, 165).size(), 1u);
}

}  // namespace
