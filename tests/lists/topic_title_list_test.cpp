// The title list of a topic room: its listing from the SUB folders, the blocks with the "*TPC" line
// and the order of their numbers by kind, the buttons each kind does without, the title file inside
// the topic folders, and a room number that cannot name a room.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/lists_fixture.h"
#include "lists/topic_fixture.h"
#include "lists/topic_title_list_dialog.h"
#include "resources/title_list_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;

class TopicTitleListTest : public testsupport::TListsTest {
 protected:
  TopicTitleListTest() { testsupport::BuildTopicForum(store_); }

  // The title list of the room at `levels` as the navigator opens it.
  TSubTitleDialog& OpenRoom(std::vector<std::int16_t> levels, int kind) {
    Layer path;
    for (std::int16_t n : levels) path.Push(n, "entry");
    TMesInit navigatorTable;  // the navigator's table: the room's own copy does not come from it
    windows_.push_back(std::make_unique<TSubTitleDialog>(nullptr, "DIALOG_2", settings_, navigatorTable,
                                                         Rebuild(testsupport::kTopicForum), path,
                                                         testsupport::RoomListRow(levels.back(), "部屋"), kind));
    auto& room = static_cast<TSubTitleDialog&>(*windows_.back());
    EXPECT_TRUE(room.Create());
    drv_.RunUntilIdle();
    return room;
  }
};

TEST_F(TopicTitleListTest, ReservationsNameTheTopicPathAndTakeTheKindsOrder) {
  settings_.user_id = "ABC01234";  // the sender of the fixture's messages
  struct Case {
    const char* what;
    int kind;
    int command;
    bool menu;
    std::string mok, link;
  };
  const Case cases[] = {
      {"a conference room reserves bodies from the bottom up", 2, res::kTitleFetch, false,
       "*GO FTOP\n*TPC 2,1\n*MES 1\n*#1,3\n", ""},
      {"a NetNews room top down, as a conference room", 6, res::kTitleFetch, false,
       "*GO FTOP\n*TPC 2,1\n*MES 1\n*#3,1\n", ""},
      {"B-Plus always from the bottom up", 6, res::kTitleBPlus, true,
       "*GO FTOP\n*TPC 2,1\n*BPL 1\n*DOWN 1,3 PROT:BPL\n", ""},
      {"links carry the path", 2, res::kTitleLink, false, "", "%*GO FTOP\n%*TPC 2,1\n%*MES 1\n%*#1,3\n\n"},
      {"the cancellation names the folders", 2, res::kTitleCancel, true,
       "*DELTITLE\nFTOP\nTPC 2,1\nMES 1\n修正します\n1\n3\n*END\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    std::filesystem::remove(dosfs::Resolve(store_.Path("link.dat")).host);
    TSubTitleDialog& room = OpenRoom({2, 1, 1}, c.kind);
    ASSERT_EQ(TDriver::Rows(room, res::kTitleList).size(), 3u);  // newest first: 3, 2, 1
    drv_.SelectRow(room, res::kTitleList, 0);
    drv_.SelectRow(room, res::kTitleList, 2);
    if (c.command == res::kTitleCancel) drv_.ExpectBox(Message().GetText(msg::kTextCancelOwnMessages), win::IDYES);
    drv_.ExpectBox(c.link.empty() ? Message().GetText(msg::kTextMokWritten) : Message().GetText(msg::kTextLinkWritten));
    if (c.menu) {
      drv_.Menu(room, c.command);
    } else {
      drv_.Click(room, c.command);
    }
    EXPECT_EQ(Mok(), Crlf(c.mok));
    if (!c.link.empty()) {
      EXPECT_EQ(StoreFile("link.dat"), Crlf(c.link));
    }
  }
}

TEST_F(TopicTitleListTest, EachKindDoesWithoutItsButtons) {
  struct Case {
    int kind;
    bool threadButtons;  // 最新, ｺﾒﾝﾄ検索, 発言元
    bool menuItems;      // ID検索, B-Plus予約, 発言取消予約
  };
  for (const Case& c : {Case{1, false, false}, Case{2, true, true}, Case{3, false, true}, Case{4, false, true},
                        Case{6, false, true}}) {
    SCOPED_TRACE(c.kind);
    TSubTitleDialog& room = OpenRoom({2, 1, 1}, c.kind);
    for (int id : {res::kTitleNewest, res::kTitleThread, res::kTitleRoots})
      EXPECT_EQ(TDriver::Enabled(room, id), c.threadButtons) << id;
    EXPECT_TRUE(TDriver::Enabled(room, res::kTitleFetched));  // a topic board keeps 既読記事
    for (int id : {res::kTitleSearchId, res::kTitleBPlus, res::kTitleCancel})
      EXPECT_EQ(!room.Menu()->FindItem(id)->grayed, c.menuItems) << id;
  }
}

TEST_F(TopicTitleListTest, FetchedTitlesComeFromTheTitleFileInTheTopicFolders) {
  TSubTitleDialog& room = OpenRoom({2, 1, 1}, 2);
  drv_.Click(room, res::kTitleFetched);
  EXPECT_EQ(TDriver::Selected(room, res::kTitleList), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(dosfs::Exists(store_.Path("FTOP/SUB02/SUB01/FTOP.T01")));
  EXPECT_FALSE(dosfs::Exists(store_.Path("FTOP/FTOP.T01")));
}

TEST_F(TopicTitleListTest, ALevelThatCannotNameARoomReservesNothing) {
  store_.Topic(testsupport::kTopicForum, {{2, "趣味"}})
      .SubTitleList({2, 1}, 25, {testsupport::TitleListLine({.number = 1})});
  TSubTitleDialog& room = OpenRoom({2, 1, 25}, 2);  // a folder of that number, but no room 25
  ASSERT_EQ(TDriver::Rows(room, res::kTitleList).size(), 1u);
  drv_.SelectRow(room, res::kTitleList, 0);
  drv_.ExpectBox(Message().GetError(msg::kErrorRoomNumber));
  drv_.Click(room, res::kTitleFetch);
  EXPECT_EQ(Mok(), "");
}

}  // namespace
