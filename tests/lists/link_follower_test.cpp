// The link follower: the checks of a link, where it looks for the messages (the latest log, then
// the old logs; the board; a topic room), what it hands its readers, the fetch it reserves with the
// join of an unregistered forum, and its buffer.
#include <gtest/gtest.h>

#include <filesystem>

#include "dll/message_text.h"
#include "lists/link_dialog.h"
#include "lists/link_record.h"
#include "lists/lists_fixture.h"
#include "resources/link_follower_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;
using testsupport::TStoreMessage;

// Each case gives the four texts in the order forum code, topic path, area with room, message
// numbers. CheckLink returns an empty optional when it refuses a link, so the table compares
// has_value with the expected verdict and prints the case's label on a mismatch. Small letters are
// accepted in the code and the area word, and the topic text may be empty, but the part itself has
// to be there: three texts are refused.
TEST(LinkRecord, APartThatCannotNameItsForumRoomOrMessagesIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    bool valid;
  };
  const Case cases[] = {
      {"a room link", {"fabc", "", "mes 7", "12,15"}, true},
      {"a board link", {"FABC", "", "BUL 3", "4"}, true},
      {"a topic room four levels deep", {"FABC", "1,2,3,4", "MES 5", "1"}, true},
      {"a code that is a path", {"..\\X", "", "MES 7", "12"}, false},
      {"a code too long for a file name", {"FABCDEFGH", "", "MES 7", "12"}, false},
      {"an area word that is an instruction", {"FABC", "", "QUI 7", "12"}, false},
      {"an area without a room", {"FABC", "", "QUIT", "12"}, false},
      {"room 22", {"FABC", "", "MES 22", "12"}, false},
      {"room 0", {"FABC", "", "MES 0", "12"}, false},
      {"a topic path five levels deep", {"FABC", "1,2,3,4,5", "MES 5", "1"}, false},
      {"a topic level that is no folder number", {"FABC", "100", "MES 5", "1"}, false},
      {"numbers with a gap", {"FABC", "", "MES 7", "12,,15"}, false},
      {"message 0", {"FABC", "", "MES 7", "0"}, false},
      {"a number past 32 bits", {"FABC", "", "MES 7", "9999999999"}, false},
      {"three parts", {"FABC", "MES 7", "12"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::CheckLink(c.texts).has_value(), c.valid) << c.what;

  // The lower-case code comes back as FABC, and the repeated 12 is kept once, so "12,15,12" yields
  // 12 and 15.
  const lists::TFollowedLink topic = *lists::CheckLink({"fabc", "2,3", "mes 4", "12,15,12"});
  EXPECT_EQ(topic.forumCode, "FABC");
  EXPECT_EQ(topic.numbers, (std::vector<std::uint32_t>{12, 15}));
  // The topic levels come first, then the room, then zeros: "2,3" with room 4 gives 2, 3, 4, 0, 0.
  // Four levels and a room fill all five places, which is why the table above accepts four levels
  // and refuses five.
  EXPECT_EQ(topic.RoomPath(), (std::array<short, 5>{2, 3, 4, 0, 0}));
  // The header stops right after "*#" with no line end, so that the message numbers can follow on
  // the same line, as in "*#15,12" of the reservation test below.
  EXPECT_EQ(topic.FetchHeader(), "*GO FABC\n*TPC 2,3\n*MES 4\n*#");
  const lists::TFollowedLink board = *lists::CheckLink({"FABC", "", "BUL 3", "4"});
  EXPECT_EQ(board.SearchRoom(), 21);  // a board link always looks in room 21
  EXPECT_EQ(board.RoomPath(), (std::array<short, 5>{21, 0, 0, 0, 0}));
}

class LinkFollowerTest : public testsupport::TListsTest {
 protected:
  // The two handles differ so that the join tests can tell which one was written. With sethandle 1
  // it has to be user_name2.
  LinkFollowerTest() {
    settings_.workpath = (env_.Root() / "work").string();
    std::filesystem::create_directories(env_.Root() / "work");
    settings_.user_name = "たろう";
    settings_.user_name2 = "じろう";
    settings_.sethandle = 1;
  }

  // The texts go in the same order that CheckLink takes them: code, topic path, area, numbers.
  TWindowRequest Link(std::string code, std::string topic, std::string area, std::string numbers) {
    TWindowRequest r;
    r.kind = TWindowKind::LinkFollower;
    r.templateRef = "DIALOG_49";
    r.texts = {std::move(code), std::move(topic), std::move(area), std::move(numbers)};
    return r;
  }
  // Open creates the window and runs the driver until idle, so the list and the labels can be read
  // as soon as this returns. The window belongs to windows_, and the reference holds until that
  // vector is cleared.
  TLinkDialog& Follow(std::string code, std::string topic, std::string area, std::string numbers) {
    return Open<TLinkDialog>(Link(std::move(code), std::move(topic), std::move(area), std::move(numbers)));
  }
  // The header line of message n of a room as the store writes it.
  static std::string Header(int n, const char* subject = "件名です") {
    return testsupport::HeaderLine(testsupport::TArea::Mes, {.number = n, .subject = subject});
  }
  // An old log's store (oldlogpathN, 1-12).
  testsupport::TStoreBuilder OldLog(int n) {
    // The logs are counted from 1 but stored from index 0, so log 3 goes to oldlogpath[2]. The
    // path has to be set before a follower is opened, because the search runs while it opens.
    const std::string root = (env_.Root() / ("old" + std::to_string(n))).string();
    settings_.oldlogpath[static_cast<std::size_t>(n - 1)] = root;
    return testsupport::TStoreBuilder(root);
  }
  static std::vector<std::string> Rows(const owl::TWindow& w) { return TDriver::Rows(w, res::kLinkList); }
};

TEST_F(LinkFollowerTest, AMessageInTheLatestLogIsListedAndHandedToTheReader) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(7, "質問").Messages(7, {{.subject = "一つ目", .body = "本文一"},
                                                                      {.subject = "二つ目", .body = "本文二\n二行目"}});
  // Rebuild reads the forum table from the store as it stands, so it has to come after the rooms
  // and messages are built. Without it the follower would treat the code as an unregistered forum.
  const int slot = Rebuild("FABC");
  TLinkDialog& follower = Follow("fabc", "", "mes 7", "2");
  EXPECT_EQ(TDriver::Text(follower, res::kLinkForum), settings_.forums[static_cast<std::size_t>(slot)].title);
  EXPECT_NE(TDriver::Text(follower, res::kLinkRoom).find("質問"), std::string::npos);
  EXPECT_EQ(Rows(follower), (std::vector<std::string>{Header(2, "二つ目")}));  // no "未取得記事:" line

  drv_.Click(follower, owl::IDOK);  // 閲覧
  // The reader is not one of the windows AddListWindows provides here, so the fixture's fallback
  // records the request and returns a placeholder. The size is asserted first because the next
  // line takes element 0.
  ASSERT_EQ(requests_.size(), 1u);
  const TWindowRequest& reader = requests_[0];
  EXPECT_EQ(reader.kind, TWindowKind::Reader);
  EXPECT_EQ(reader.parent, &follower);
  EXPECT_EQ(reader.templateRef, owl::TTemplateRef("DIALOG_25"));
  EXPECT_EQ(reader.index, slot);
  EXPECT_EQ(reader.roomPath, (std::array<std::int16_t, 5>{7, 0, 0, 0, 0}));
  EXPECT_EQ(reader.area, "MES");
  EXPECT_EQ(reader.title, Header(2, "二つ目"));
  // Offsets are byte positions in the file handed over. A single message starts at 0.
  EXPECT_EQ(reader.offsets, (std::vector<long>{0}));
  // The copy holds the header line, the date line, the body and an empty line, with CR LF line
  // ends.
  EXPECT_EQ(testsupport::ReadBytes(reader.path),
            Crlf(Header(2, "二つ目") + "\n96/01/01 12:00         \n本文二\n二行目\n\n"));
  EXPECT_NE(reader.path, follower.BufferPath());  // each reader has its own copy
}

// Message 2 is in both the latest log and old log 1 but is listed once. Message 5 exists only in
// old log 3, so the search has to get past a log without it and a log without the forum.
TEST_F(LinkFollowerTest, ANumberOnlyInTheThirdOldLogIsFoundAfterTheOthers) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(7, "質問").Messages(7, 2);
  Rebuild("FABC");
  OldLog(1).Forum("FABC", "ＡＢＣフォーラム").Room(7, "質問").Messages(7, 2);
  OldLog(2);  // no forum folder at all
  OldLog(3).Forum("FABC", "ＡＢＣフォーラム").Room(7, "旧い質問").Messages(7, {{.number = 5, .subject = "五つ目"}});
  TLinkDialog& follower = Follow("FABC", "", "MES 7", "2,5");
  // Found ones stand at the top in the order found, the latest first.
  EXPECT_EQ(Rows(follower), (std::vector<std::string>{Header(5, "五つ目"), Header(2, "件名2")}));
  // The room has a different name in old log 3, so the label shows that the name there was picked
  // up along with message 5.
  EXPECT_NE(TDriver::Text(follower, res::kLinkRoom).find("旧い質問"), std::string::npos);
  const lists::TLinkFinds& finds = follower.Finds();
  ASSERT_EQ(finds.offsets.size(), 2u);
  EXPECT_EQ(finds.offsets[0], 0);
  // The offsets run in the order found, the reverse of the rows: offsets[0] is message 2 and
  // offsets[1] is message 5. Reading from offsets[1] to the end of the buffer has to give message
  // 5 and nothing after it.
  EXPECT_EQ(testsupport::ReadBytes(follower.BufferPath()).substr(static_cast<std::size_t>(finds.offsets[1])),
            Crlf(Header(5, "五つ目") + "\n96/01/01 12:00         \n本文です。\n\n"));
}

TEST_F(LinkFollowerTest, ABoardLinkLooksInTheBoardAndATopicLinkInItsFolders) {
  auto forum = store_.Forum("FABC", "ＡＢＣフォーラム").Room(3, "雑談").Room(21, "掲示板");
  // Room 3 gets messages 1 to 4, so it has a message 3 of its own. If "BUL 3" were taken as room
  // 3, the follower would find that one instead of the notice in room 21.
  forum.Messages(3, 4).Messages(21, {{.number = 3, .subject = "掲示"}});
  // Each topic level is a folder SUBnn below the forum, and the room number is the file's
  // extension: path 2,3 with room 4 is SUB02/SUB03/FABC.M04.
  store_.WriteMessages("FABC/SUB02/SUB03/FABC.M04", testsupport::TArea::Mes, {{.number = 6, .subject = "奥の部屋"}});
  Rebuild("FABC");
  TLinkDialog& board = Follow("FABC", "", "BUL 3", "3");  // not room 3's message 3
  ASSERT_EQ(Rows(board).size(), 1u);
  EXPECT_NE(Rows(board)[0].find("掲示"), std::string::npos);
  EXPECT_EQ(TDriver::Text(board, res::kLinkRoom), "掲示板");
  TLinkDialog& topic = Follow("FABC", "2,3", "MES 4", "6");
  EXPECT_EQ(Rows(topic), (std::vector<std::string>{Header(6, "奥の部屋")}));
}

// Room 9 below topic 2,3 is not in the store, so its label carries the old-room prefix with the
// area text, and both numbers are missing. The link asks for 12,15, but the list puts the later
// one on top, and the fetch keeps that order.
TEST_F(LinkFollowerTest, MissingMessagesAreReservedWithTheirRoomAndOldRoomsNamedSo) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(3, "雑談").Messages(3, 1);
  Rebuild("FABC");
  TLinkDialog& follower = Follow("FABC", "2,3", "MES 9", "12,15");
  EXPECT_EQ(TDriver::Text(follower, res::kLinkRoom), "旧会議室:MES 9");
  EXPECT_EQ(Rows(follower), (std::vector<std::string>{"未取得記事:15", "未取得記事:12"}));
  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(follower, res::kLinkReserve);
  // One block in the list's order, rebuilt from the checked parts.
  EXPECT_EQ(Mok(), Crlf("*GO FABC\n*TPC 2,3\n*MES 9\n*#15,12\n"));

  // Nothing missing: nothing is written, and the member is told.
  TLinkDialog& found = Follow("FABC", "", "MES 3", "1");
  drv_.ExpectBox(Message().GetText(msg::kTextNothingMissing));
  drv_.Click(found, res::kLinkReserve);
  // The mok file still holds just the first follower's block, which shows that the second click
  // added nothing.
  EXPECT_EQ(Mok(), Crlf("*GO FABC\n*TPC 2,3\n*MES 9\n*#15,12\n"));
}

TEST_F(LinkFollowerTest, AnUnregisteredForumIsJoinedOnceWithTheHandleInUse) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(3, "雑談");
  Rebuild("FABC");
  // MaxForum before the join is also the index of the slot the join is going to fill, so it is
  // saved here for the checks below.
  const int free = settings_.MaxForum();
  TLinkDialog& follower = Follow("fnew", "", "MES 2", "4");
  EXPECT_EQ(TDriver::Text(follower, res::kLinkForum), "未登録フォーラム:FNEW");
  // kForumCount is one past the last slot and stands for "not in the table". After the join the
  // index changes to the real slot.
  EXPECT_EQ(follower.ForumIndex(), static_cast<int>(kForumCount));
  EXPECT_EQ(Rows(follower), (std::vector<std::string>{"未取得記事:4"}));

  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(follower, res::kLinkReserve);
  // The join comes before the fetch in the same write: the code and the handle each on a line of
  // their own, then the usual *GO block.
  EXPECT_EQ(Mok(), Crlf("*NEWFORUM\nFNEW\nじろう\n*GO FNEW\n*MES 2\n*#4\n"));  // sethandle 1: user_name2
  EXPECT_EQ(settings_.forums[static_cast<std::size_t>(free)].code, "FNEW");
  EXPECT_EQ(settings_.forums[static_cast<std::size_t>(free)].title, Message().GetCaption(12) + "FNEW");
  EXPECT_TRUE(std::filesystem::is_directory(store_.Root() + "/FNEW"));
  EXPECT_EQ(follower.ForumIndex(), free);

  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(follower, res::kLinkReserve);  // registered now: the fetch alone
  EXPECT_EQ(Mok(), Crlf("*NEWFORUM\nFNEW\nじろう\n*GO FNEW\n*MES 2\n*#4\n*GO FNEW\n*MES 2\n*#4\n"));
  // Two reservations took one slot, so the second click found the forum that the first one
  // registered.
  EXPECT_EQ(settings_.MaxForum(), free + 1);
}

// These links pass the check on opening, and the refusal comes when the fetch is reserved. The
// join would write the code and the handle as whole lines, so both are checked before anything
// changes: the mok file, the forum table and the forum's folder all stay as they were.
TEST_F(LinkFollowerTest, AJoinThatWouldReadAsAnotherInstructionIsRefused) {
  struct Case {
    const char* what;
    const char* code;
    const char* handle;
    int error;
  };
  const Case cases[] = {
      {"a code read as *QUIT", "QUIT", "たろう", msg::kErrorAnswerForumCode},
      {"a code read as *GO", "GOFABC", "たろう", msg::kErrorAnswerForumCode},
      {"a code read as *MAIL", "MAILX", "たろう", msg::kErrorAnswerForumCode},
      {"a handle read as an instruction", "FNEW", "*QUIT", msg::kErrorUnsafeText},
      {"no handle", "FNEW", "", msg::kErrorJoinNoHandle},
  };
  for (const Case& c : cases) {
    // The fixture sets sethandle to 1, so this is the handle the join would use. user_name stays
    // filled in, and the empty case shows that it is not taken as a substitute.
    settings_.user_name2 = c.handle;
    TLinkDialog& follower = Follow(c.code, "", "MES 2", "4");
    drv_.ExpectBox(Message().GetError(c.error));
    drv_.Click(follower, res::kLinkReserve);
    EXPECT_EQ(Mok(), "") << c.what;
    // The store was not read into the table in this test, so the count starts at 0 and has to stay
    // there.
    EXPECT_EQ(settings_.MaxForum(), 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(store_.Root() + "/" + c.code)) << c.what;
  }
}

TEST_F(LinkFollowerTest, AFullForumTableOrAnUnwritableMokFileRegistersNothing) {
  TLinkDialog& follower = Follow("FNEW", "", "MES 2", "4");
  // The table is filled after the follower has opened, so the lack of a free slot is met only when
  // the click tries to join.
  for (std::size_t i = 0; i < kForumCount; ++i) settings_.forums[i].code = "F" + std::to_string(i);
  drv_.ExpectBox(Message().GetError(msg::kErrorTableFull));
  drv_.Click(follower, res::kLinkReserve);
  EXPECT_EQ(Mok(), "");

  for (TForum& f : settings_.forums) f.Reset();
  // This folder is not created, so the mok file cannot be written there. The forum must then not
  // stay registered, or the table would hold a forum whose join was not reserved.
  settings_.mokpath = (env_.Root() / "missing").string();
  drv_.ExpectBox(Message().GetError(msg::kErrorMokFile));
  drv_.Click(follower, res::kLinkReserve);
  EXPECT_EQ(settings_.MaxForum(), 0);
  EXPECT_EQ(follower.ForumIndex(), static_cast<int>(kForumCount));
}

TEST_F(LinkFollowerTest, ABadLinkOpensNothingAndSaysWhy) {
  for (const auto& texts : std::vector<std::vector<std::string>>{{"..\\X", "", "MES 7", "12"}, {"FABC", "", "QUIT", "1"}}) {
    drv_.ExpectBox(Message().GetError(msg::kErrorLinkRefused));
    // Make is called directly because a refused link returns a null pointer, which Open would
    // count as a failure.
    TWindowRequest r = Link(texts[0], texts[1], texts[2], texts[3]);
    EXPECT_EQ(makers_.Make(r, settings_, com_), nullptr);
  }
}

TEST_F(LinkFollowerTest, EachFollowerHasItsOwnBufferThatGoesWithIt) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(7, "質問").Messages(7, 2);
  Rebuild("FABC");
  std::string first;
  {
    // Closed with its reader, not with 終了: its buffer still goes.
    std::unique_ptr<owl::TDialog> a = makers_.Make(Link("FABC", "", "MES 7", "1"), settings_, com_);
    ASSERT_TRUE(a->Create());
    // The path is copied out because the dialog is destroyed at the end of this block. The dialog
    // is held here and not in windows_, so leaving the block destroys it without a click on 終了.
    first = static_cast<TLinkDialog&>(*a).BufferPath();
    EXPECT_TRUE(std::filesystem::exists(first));
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  TLinkDialog& b = Follow("FABC", "", "MES 7", "2");
  EXPECT_NE(b.BufferPath(), first);
  EXPECT_EQ(testsupport::ReadBytes(b.BufferPath()).find(Header(1, "件名1")), std::string::npos);
  drv_.Click(b, owl::IDOK);  // a reader's copy
  ASSERT_EQ(requests_.size(), 1u);
  const std::string copy = requests_[0].path;
  drv_.Click(b, owl::IDCANCEL);  // 終了
  // Closing destroys the window but not the object, which windows_ still owns, so BufferPath can
  // still be asked on the next line.
  EXPECT_FALSE(b.IsWindow());
  EXPECT_FALSE(std::filesystem::exists(b.BufferPath()));
  // This destroys the follower objects, so b must not be used after it. The reader's copy is
  // checked through the path saved above.
  windows_.clear();
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(LinkFollowerTest, AReaderGetsAt798MessagesTheRestStayMissing) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(7, "質問").Messages(7, 800);
  Rebuild("FABC");
  std::string numbers;
  // The comma goes in front of each number but the first, giving "1,2,...,800". A leading comma
  // would leave an empty number, which the check refuses.
  for (int n = 1; n <= 800; ++n) numbers += (n > 1 ? "," : "") + std::to_string(n);
  TLinkDialog& follower = Follow("FABC", "", "MES 7", numbers);
  // All 800 messages exist in the room, so the limit alone leaves two out: 798 are found, and 799
  // and 800 are reported as missing although they are in the log.
  EXPECT_EQ(follower.Finds().offsets.size(), lists::kMaxLinkFinds);
  EXPECT_EQ(follower.Finds().missing, (std::vector<std::uint32_t>{799, 800}));
  EXPECT_EQ(Rows(follower).front(), "未取得記事:800");
}

// There is no store, no forum table entry and no old log, so the click has to end in a message
// without asking for a reader window.
TEST_F(LinkFollowerTest, NothingFoundLeavesNothingToShow) {
  TLinkDialog& follower = Follow("FABC", "", "MES 7", "1");
  drv_.ExpectBox(Message().GetText(msg::kTextNothingFound));
  drv_.Click(follower, owl::IDOK);
  EXPECT_TRUE(requests_.empty());
}

}  // namespace
