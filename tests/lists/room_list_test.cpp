// The room list of a forum: which rooms it lists in each view, the new-room test by the stamps, the
// read marking with the main list it leaves, the post reservations and what a picked row opens.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/forum_stamps.h"
#include "lists/library_list_dialog.h"
#include "lists/lists_fixture.h"
#include "lists/room_list_dialog.h"
#include "lists/title_list_dialog.h"
#include "resources/room_list_template.h"
#include "settings/forum_table.h"
#include "store/log_store.h"

namespace {

using driver::TDriver;
using testsupport::DosStamp;

constexpr const char* kOpening = "オープニングメッセージ";
constexpr const char* kAnnouncements = "お知らせ";

class RoomListTest : public testsupport::TListsTest {
 protected:
  // FABC: rooms 1 and 3 with messages, room 2 on the menu only, the board, announcements.
  void BuildForum() {
    store_.Forum("FABC", "ＡＢＣフォーラム")
        .Room(1, "雑談").Room(2, "休止中").Room(3, "質問").Room(21, "掲示板")
        .Messages(1, 3).Messages(3, 2).Messages(21, 1).Announcements("お知らせです");
  }
  TMesDialog& OpenRooms(std::string_view code, owl::TListBox* mainList = nullptr) {
    TWindowRequest r;
    r.kind = TWindowKind::RoomList;
    r.templateRef = "DIALOG_4";
    r.index = Rebuild(code);
    r.mainList = mainList;
    return Open<TMesDialog>(r);
  }
  static std::vector<std::string> RoomNumbers(const owl::TWindow& w) {
    std::vector<std::string> out;
    for (const std::string& row : TDriver::Rows(w, res::kRoomList)) out.push_back(row.substr(0, 2));
    return out;
  }
  // The unread position of a body file as a reader who has seen it as it is now.
  void MarkSeen(std::string_view relative) {
    const dosfs::DosDateTime stamp = *dosfs::GetDateTime(store_.Path(relative));
    std::string name(relative.substr(relative.rfind('/') + 1));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (TUnreadPosition& u : settings_.unread) {
      if (!u.fileName.empty() && u.fileName != name) continue;
      u = {name, std::to_string(stamp.date), std::to_string(stamp.time), 0};
      return;
    }
  }
};

TEST_F(RoomListTest, EachViewListsItsRoomsAndEnablesItsButtons) {
  BuildForum();
  store_.Forum("FNONE", "ＮＯＮＥフォーラム").Room(1, "雑談");            // a menu, no room files
  store_.Forum("FTOP", "ＴＯＰフォーラム").Room(1, "雑談").Messages(1, 1);  // listed in topic.lst
  store_.Append("topic.lst", "FTOP\r\n");
  struct Case {
    const char* code;
    bool viewer, listflag;
    std::vector<std::string> rows;  // first two bytes of each row
    bool markRead, newestAll;       // 既読処理; 最新 and 全表示
  };
  const Case cases[] = {
      // Logs: every room with a body file; with listflag only the new ones (room 3 was read).
      {"FABC", true, false, {" 1", " 3", "掲"}, true, false},
      {"FABC", true, true, {" 1", "掲"}, true, true},
      // Title listings, then the announcements and the opening message.
      {"FABC", false, false, {" 1", " 3", "掲", "お", "オ"}, false, false},
      {"FABC", false, true, {" 1", " 3", "掲", "お", "オ"}, false, false},
      // No room files: nothing as logs; the opening message still as listings.
      {"FNONE", true, false, {}, true, false},
      {"FNONE", false, false, {"オ"}, false, false},
      // A special-board forum never shows the two extra entries.
      {"FTOP", false, false, {" 1"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.viewer ? " logs" : " listings") + (c.listflag ? " listflag" : ""));
    MarkSeen("FABC/FABC.M03");
    settings_.viewer = c.viewer;
    settings_.listflag = c.listflag;
    TMesDialog& rooms = OpenRooms(c.code);
    EXPECT_EQ(RoomNumbers(rooms), c.rows);
    EXPECT_EQ(TDriver::Check(rooms, res::kRoomViewer), c.viewer ? 1 : 0);
    EXPECT_EQ(TDriver::Enabled(rooms, res::kRoomMarkRead), c.markRead);
    EXPECT_EQ(TDriver::Enabled(rooms, res::kRoomShowNew), c.newestAll);
    EXPECT_EQ(TDriver::Enabled(rooms, res::kRoomShowAll), c.newestAll);
  }
}

TEST_F(RoomListTest, TheViewerSwitchAndTheNewestButtonsRefillAtOnce) {
  BuildForum();
  MarkSeen("FABC/FABC.M03");
  settings_.viewer = true;
  settings_.listflag = true;
  TMesDialog& rooms = OpenRooms("FABC");
  drv_.Click(rooms, res::kRoomShowAll);
  EXPECT_EQ(RoomNumbers(rooms), (std::vector<std::string>{" 1", " 3", "掲"}));
  drv_.Click(rooms, res::kRoomShowNew);
  EXPECT_EQ(RoomNumbers(rooms), (std::vector<std::string>{" 1", "掲"}));
  drv_.Click(rooms, res::kRoomViewer);  // unchecked: the title listings at once, and viewer cleared
  EXPECT_FALSE(settings_.viewer);
  EXPECT_EQ(RoomNumbers(rooms).back(), "オ");
  EXPECT_FALSE(TDriver::Enabled(rooms, res::kRoomMarkRead));
}

TEST(ForumStampsTest, ARoomIsNewWithoutAStampOrWhenItsBodyIsNewer) {
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  store.At(DosStamp(1996, 3, 1, 10, 0)).Forum("fabc", "ＡＢＣ").Room(1, "雑談").Messages(1, 1);
  const std::string body = store.Path("fabc/fabc.M01");
  const dosfs::DosDateTime now = *dosfs::GetDateTime(body);
  const dosfs::DosDateTime earlier = DosStamp(1996, 3, 1, 9, 0);
  const dosfs::DosDateTime dayBefore = DosStamp(1996, 2, 29, 23, 0);
  struct Case {
    const char* name;  // the unread entry's file name; "" none
    dosfs::DosDateTime recorded;
    bool isNew;
  };
  for (const Case& c : {Case{"", now, true},                 // no stamp slot: new
                        Case{"FABC.M01", now, false},        // as read: not new (the code in any case)
                        Case{"FABC.M01", earlier, true},     // same day, earlier time
                        Case{"FABC.M01", dayBefore, true},   // an earlier day
                        Case{"FABC.M02", dayBefore, true}}) {  // another room's stamp
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.recorded.time));
    TInitial settings;
    settings.unread[0] = {c.name, std::to_string(c.recorded.date), std::to_string(c.recorded.time), 0};
    lists::TForumStamps stamps;
    stamps.Load(settings, "fabc");
    EXPECT_EQ(stamps.IsNew("fabc", 1, body), c.isNew);
  }
}

TEST_F(RoomListTest, MarkingReadRecordsTheStampsRebuildsTheUnreadListAndCloses) {
  BuildForum();
  store_.Forum("FOTHER", "ＯＴＨＥＲフォーラム").Room(1, "雑談").Messages(1, 1);
  owl::TWindow main(nullptr, "main");
  ASSERT_TRUE(main.Create());
  owl::TControlState listState;
  listState.id = 101;
  listState.kind = owl::TControlKind::ListBox;
  main.AddControl(listState);
  owl::TListBox mainList(&main, 101);
  settings_.viewer = true;
  TMesDialog& rooms = OpenRooms("FABC", &mainList);
  drv_.Click(rooms, res::kRoomMarkRead);
  EXPECT_FALSE(rooms.IsWindow());
  std::vector<std::string> rows = TDriver::Rows(main, 101);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("FOTHER"), std::string::npos);
  const int other = settings_.ScanForum("FOTHER");
  EXPECT_EQ(settings_.forums[static_cast<std::size_t>(other)].listPosition, 0);
  EXPECT_EQ(settings_.forums[static_cast<std::size_t>(settings_.ScanForum("FABC"))].listPosition, -1);
  // The forum comes back once one of its body files changes again.
  store_.At(DosStamp(1996, 4, 1, 8, 0)).Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Messages(1, 1);
  EXPECT_EQ(upkeep::CheckMesTimeStamp(settings_, settings_.ScanForum("FABC")), 1);
}

TEST_F(RoomListTest, MarkingReadStopsWhenTheStampTableIsFull) {
  BuildForum();
  for (int i = 0; i < 21; ++i)  // 21 other body names of the forum already hold the slots
    settings_.unread[static_cast<std::size_t>(i)] = {"FABC.M" + std::to_string(40 + i), "1", "1", 0};
  settings_.viewer = true;
  TMesDialog& rooms = OpenRooms("FABC");
  drv_.ExpectBox(Message().GetError(66));
  drv_.Click(rooms, res::kRoomMarkRead);
  EXPECT_TRUE(rooms.IsWindow());
}

TEST_F(RoomListTest, PostsGoToTheWindowsForumAndRoom) {
  BuildForum();
  store_.Patio("PAT1").Room(1, "パティオ会議室").Messages(1, 1);
  settings_.viewer = true;
  struct Case {
    const char* code;
    int row;
    const char* block;
  };
  const Case cases[] = {
      {"FABC", 0, "*FABC\n*MES 1\n*SAY\nSUB:\n\n\n/POST\n"},
      {"FABC", 1, "*FABC\n*MES 3\n*SAY\nSUB:\n\n\n/POST\n"},
      {"FABC", 2, "*FABC\n*BUL 21\nSUB:\n\n\n/POST\n"},  // the board line: room 21
      {"PAT1", 0, "*PATIO PAT1\n*SAY\nSUB:\n\n\n/POST\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " row " + std::to_string(c.row));
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    TMesDialog& rooms = OpenRooms(c.code);
    // The title no longer matches the patrol entry's label: the code still finds it.
    settings_.forums[static_cast<std::size_t>(settings_.ScanForum(c.code))].title += " ";
    drv_.Click(rooms, res::kRoomPost);
    drv_.SelectRow(rooms, res::kRoomList, c.row);
    EXPECT_EQ(Mok(), testsupport::Crlf(c.block));
    EXPECT_FALSE(rooms.IsWindow());  // the editor opens the MOK file and the list closes
  }
}

TEST_F(RoomListTest, APostForAForumOutsideThePatrolEntriesIsRefused) {
  BuildForum();
  settings_.viewer = true;
  TMesDialog& rooms = OpenRooms("FABC");
  for (TAccessTitle& t : settings_.accessTitles)
    if (t.code == "FABC") t.code = "FZZZ";
  drv_.ExpectBox(Message().GetError(msg::kErrorPostNoForum));
  drv_.Click(rooms, res::kRoomPost);
  drv_.SelectRow(rooms, res::kRoomList, 0);
  EXPECT_EQ(Mok(), "");
  EXPECT_TRUE(rooms.IsWindow());
}

TEST_F(RoomListTest, APickedRowOpensItsWindow) {
  BuildForum();
  store_.Patio("PAT1").Room(1, "パティオ会議室").Messages(1, 1);
  settings_.patio[0] = {"PAT1", "OWNER", "pw"};

  settings_.viewer = false;  // a room as its title list
  TMesDialog& listings = OpenRooms("FABC");
  drv_.SelectRow(listings, res::kRoomList, 1);
  ASSERT_EQ(listings.ChildWindows().Count(), 1);
  auto* titles = dynamic_cast<TTitleDialog*>(listings.ChildWindows().Last());
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->Room().number, 3);
  EXPECT_EQ(TDriver::Rows(*titles, 103).size(), 2u);
  drv_.SelectRow(listings, res::kRoomList, 4);  // the opening message in the reader's EDIT view
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, TWindowKind::Reader);
  EXPECT_EQ(requests_[0].area, "EDIT");
  EXPECT_EQ(requests_[0].path, dosfs::Join(store_.Root(), "FABC.FRM"));

  settings_.viewer = true;  // a room as its log
  TMesDialog& logs = OpenRooms("FABC");
  drv_.SelectRow(logs, res::kRoomList, 1);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].kind, TWindowKind::LogList);
  EXPECT_EQ(requests_[1].roomPath, (std::array<std::int16_t, 5>{3, 0, 0, 0, 0}));
  EXPECT_EQ(requests_[1].path, logstore::RoomFilePath(store_.Root(), "FABC", 'm', 3));
  EXPECT_EQ(requests_[1].area, "MES");
  EXPECT_EQ(requests_[1].templateRef, owl::TTemplateRef("DIALOG_28"));
  TMesDialog& patio = OpenRooms("PAT1");
  drv_.SelectRow(patio, res::kRoomList, 0);
  ASSERT_EQ(requests_.size(), 3u);
  EXPECT_EQ(requests_[2].area, "PATIO");

  settings_.libraryView = true;  // the main list shows libraries: the forum's libraries
  store_.Forum("FABC", "ＡＢＣフォーラム").Library(2, "ソフト", {"TOOL.LZH"});
  TMesDialog& libraries = OpenRooms("FABC");
  EXPECT_FALSE(TDriver::Enabled(libraries, res::kRoomViewer));
  drv_.SelectRow(libraries, res::kRoomList, 0);
  ASSERT_EQ(libraries.ChildWindows().Count(), 1);
  auto* files = dynamic_cast<TLibDialog*>(libraries.ChildWindows().Last());
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->Library(), 2);
}

TEST_F(RoomListTest, ResetForumStampsRegistersTheRoomsAndLibrariesFound) {
  BuildForum();
  store_.Forum("FABC", "ＡＢＣフォーラム").Library(2, "ソフト", {"TOOL.LZH"});
  store_.File("FABC/FABC.M25", "no room 25\r\n");  // a number no flag stands for
  const int slot = Rebuild("FABC");
  TMesDialog registrar(nullptr, "DIALOG_4", settings_, nullptr, 0);
  registrar.ResetForumStamps(slot);
  const TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  TRoomSet rooms{}, libraries{};
  rooms[0] = rooms[2] = rooms[20] = 1;
  libraries[1] = 1;
  EXPECT_EQ(f.titleRooms, rooms);
  EXPECT_EQ(f.libRooms, libraries);
  std::vector<std::string> stamped;
  for (const lists::TStampSlot& s : registrar.Stamps().Slots())
    if (!s.fileName.empty()) stamped.push_back(s.fileName);
  std::sort(stamped.begin(), stamped.end());
  EXPECT_EQ(stamped, (std::vector<std::string>{"FABC.M01", "FABC.M03", "FABC.M21", "FABC.M25"}));
}

}  // namespace
