// The log browser list: the reader files it hands out, the marks the readers report, the tree's
// limit, memorising, registration, the latest batch and the end of the list.
#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "browser/sender_registration.h"
#include "store/header_lines.h"
#include "dll/communication_settings.h"
#include "dll/request_codes.h"
#include "resources/main_window_template.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::TStoreMessage;

// Drives a log list through its controls and through the WM_USER requests the readers send it,
// then checks rows, selection and files. Row numbers and message order run opposite ways in a room
// list: row 0 is the newest message, while the index and the reader's position count from the
// oldest.
class LogListTest : public TBrowserTest {
 protected:
  // The marks from the top row down. A mark is one full-width character, two bytes in CP932, so
  // substr(0, 2) is the mark and substr(2) the message header as it stands in the body.
  std::vector<std::string> Marks(const TBroListDialog& list) {
    std::vector<std::string> marks;
    for (const std::string& row : Rows(list, res::kListBox)) marks.push_back(row.substr(0, 2));
    return marks;
  }
  // Each call adds its rows to what is already selected; a test that needs a fresh selection has
  // to clear the old one first.
  void Select(TBroListDialog& list, std::initializer_list<int> rows) {
    for (int row : rows) drv_->SelectRow(list, res::kListBox, row);
  }
  // Sends a request the way a reader does, the code in wParam and the value in lParam, and lets
  // pending messages run out so that the marks can be checked straight afterwards.
  void Request(TBroListDialog& list, unsigned code, long value) {
    list.SendMessage(owl::WM_USER, code, value);
    drv_->RunUntilIdle();
  }
};

TEST_F(LogListTest, OneLineOfAWholeLogReadsACopyOfTheBodyFromThatMessage) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 3);
  TBroListDialog& list = OpenRoom();
  ASSERT_EQ(Rows(list, res::kListBox).size(), 3u);  // newest first
  // Taken before the click, because the list moves on to another name once a reader has this one.
  const std::string readerFile = list.ReaderFile();
  Select(list, {1});
  drv_->Click(list, res::kListView);
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadBytes(readerFile), ReadBytes(store_.Path("FABC/FABC.M01")));
  // Positions count from 0 in file order, so message 2 is position 1. Its row is also 1 only
  // because it is the middle one of three.
  EXPECT_EQ(reader->Position(), 1);
  EXPECT_EQ(reader->Fields().number, "2");
  // The reader's reports: message 2 is read and current.
  EXPECT_EQ(Marks(list), (std::vector<std::string>{"　", "★", "　"}));
  EXPECT_TRUE(driver::TDriver::Selected(list, res::kListBox).empty());
  EXPECT_NE(list.ReaderFile(), readerFile);  // the next reader gets a file of its own
}

// A partial selection builds a new file from the chosen messages instead of copying the body. Rows
// 0, 1 and 3 of four are messages 4, 3 and 1, and they must come out as 1, 3, 4.
TEST_F(LogListTest, SeveralLinesGiveAReaderFileOfExactlyThoseOldestFirst) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 4);
  TBroListDialog& list = OpenRoom();
  const std::string readerFile = list.ReaderFile();
  Select(list, {0, 1, 3});  // messages 4, 3 and 1
  drv_->Click(list, res::kListView);
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  const std::string copy = ReadBytes(readerFile);
  const std::vector<std::string> rows = Rows(list, res::kListBox);
  // The rows are read after the view command, so their marks have changed already; dropping the
  // first two bytes leaves the header text, which can be searched for in the copy.
  const std::size_t one = copy.find(rows[3].substr(2)), three = copy.find(rows[1].substr(2)), four = copy.find(rows[0].substr(2));
  ASSERT_NE(one, std::string::npos);
  EXPECT_LT(one, three);
  EXPECT_LT(three, four);
  EXPECT_EQ(copy.find(rows[2].substr(2)), std::string::npos);
  EXPECT_EQ(copy.find('\r'), std::string::npos);  // lines end in LF alone
  EXPECT_EQ(reader->Position(), 0);  // the lowest selected line: message 1
  EXPECT_EQ(rows[3].substr(0, 2), "★");
  // Messages 4 and 3 went into the reader file and show as read, although the reader stands on
  // message 1. Message 2 was left out and stays blank.
  EXPECT_EQ(rows[0].substr(0, 2), "・");
  EXPECT_EQ(rows[1].substr(0, 2), "・");
  EXPECT_EQ(rows[2].substr(0, 2), "　");
}

// Unlike a room, a board lists its first message at the top, so rows 0 and 2 are the first and
// third messages of the file.
TEST_F(LogListTest, ABoardKeepsFileOrderAndTwoLinesCopyBoth) {
  store_.Boards({{1, "掲示板"}}).BoardMessages(1, {{.subject = "一つ目"}, {.subject = "二つ目"}, {.subject = "三つ目"}});
  TBroListDialog& list = OpenList("BUL", store_.Path("bbs/bbs.M01"));
  const std::vector<std::string> rows = Rows(list, res::kListBox);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].find("一つ目"), std::string::npos);  // file order
  const std::string readerFile = list.ReaderFile();
  Select(list, {0, 2});
  drv_->Click(list, res::kListView);
  const std::string copy = ReadBytes(readerFile);
  EXPECT_NE(copy.find("一つ目"), std::string::npos);
  EXPECT_NE(copy.find("三つ目"), std::string::npos);
  EXPECT_EQ(copy.find("二つ目"), std::string::npos);
  // The tree command is disabled for this area, whereas a room list accepts it.
  EXPECT_FALSE(driver::TDriver::Enabled(list, res::kListTree));
}

// The star marks the current message, the dot a message read earlier, and the blank an unread one.
// The list must keep the read state underneath the star, to show the dot again when the star moves
// on.
TEST_F(LogListTest, TheCurrentMarkMovesAndAToggleDeselectsOnlyItsLine) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, {{.number = 1}, {.number = 2}, {.number = 40000}});
  TBroListDialog& list = OpenRoom();
  const TMessageIndex& index = list.Index();
  // This request carries a byte offset into the body; the current and toggle requests carry a
  // message number. Offset 0 of the index belongs to the oldest message, on the bottom row.
  Request(list, request::UM_LIST_READ_AT, index.offsets[0]);  // message 1 read
  Request(list, request::UM_LIST_CURRENT, 1);
  EXPECT_EQ(Marks(list), (std::vector<std::string>{"　", "　", "★"}));
  // In a signed 16-bit integer 40000 would become -25536 and match no row.
  Request(list, request::UM_LIST_CURRENT, 40000);  // five-digit numbers are numbers
  EXPECT_EQ(Marks(list), (std::vector<std::string>{"★", "　", "・"}));
  Request(list, request::UM_LIST_CURRENT, 2);
  EXPECT_EQ(Marks(list), (std::vector<std::string>{"・", "★", "・"}));  // 40000 was read as current

  Select(list, {0, 1});
  // The toggle flips the one row with that number. 40000 is selected on row 0 and is released,
  // leaving row 1; message 1 on row 2 is not selected, so the second request adds it.
  Request(list, request::UM_LIST_TOGGLE, 40000);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{1}));
  Request(list, request::UM_LIST_TOGGLE, 1);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{1, 2}));
}

TEST_F(LogListTest, ATreeOfMoreThan64LinesIsRefusedBeforeAnythingOpens) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 65);
  TBroListDialog& list = OpenRoom();
  // 65 rows, one more than the tree takes.
  for (int row = 0; row < 65; ++row) drv_->SelectRow(list, res::kListBox, row);
  // The box comes up inside the click, so its answer has to be queued beforehand.
  drv_->ExpectBox("64");
  drv_->Click(list, res::kListTree);
  ASSERT_EQ(drv_->Boxes().size(), 1u);
  // 0x30 is MB_OK with the exclamation icon.
  EXPECT_EQ(drv_->Boxes()[0].flags, 0x30u);
  // The list is still the only window: no tree was opened and closed again.
  EXPECT_EQ(drv_->Windows().size(), 1u);
}

TEST_F(LogListTest, EightHundredMessagesAreAWholeLogAndTheReaderStopsAtTheLast) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 801);
  // Queued before OpenRoom, since the notice appears while the list is being built.
  drv_->ExpectBox("800");  // the 801st is not indexed
  TBroListDialog& list = OpenRoom();
  ASSERT_EQ(Rows(list, res::kListBox).size(), 800u);
  drv_->Click(list, res::kListView);
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Position(), 0);  // nothing selected: the bottom line, the oldest
  // The last of 800 records is position 799. A further step forward must leave the reader there
  // and only change its caption.
  drv_->Scroll(*reader, res::kReaderScroll, owl::SB_BOTTOM);
  EXPECT_EQ(reader->Position(), 799);
  drv_->Click(*reader, res::kReaderNext);
  EXPECT_EQ(reader->Caption(), "これ以上記事はありません");
  EXPECT_EQ(reader->Position(), 799);
}

// A list takes its readers and their files with it when it closes, but the title file of a room
// log stays, because it carries the read marks to the next opening.
TEST_F(LogListTest, ClosingRemovesTheWorkFilesAfterItsReadersAndKeepsTheReadMarks) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 2);
  TBroListDialog& list = OpenRoom();
  drv_->Click(list, res::kListView);  // a whole-log reader on message 1
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  drv_->Click(*reader, res::kReaderNext);  // message 2 read too
  const std::string title = list.TitlePath();
  drv_->Click(list, res::kListQuit);
  EXPECT_EQ(Readers(), 0);
  EXPECT_FALSE(list.IsWindow());
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "work")) left.push_back(e.path().filename());
  // The streamed left.front() is evaluated only when the check fails, so it never touches an empty
  // vector.
  EXPECT_TRUE(left.empty()) << left.front();
  const std::string marks = ReadBytes(title);
  // Each read message has one asterisk in the title file: message 1 from opening the reader,
  // message 2 from the step forward.
  EXPECT_EQ(std::count(marks.begin(), marks.end(), '*'), 2) << marks;
}

// Both lists show the same body, yet each must have its own title file. That file is removed when
// its list closes, so a shared one would vanish under the list still open.
TEST_F(LogListTest, TwoListsOfATemporaryKindEachKeepTheirOwnTitleFile) {
  store_.News({{.subject = "お知らせ一"}, {.subject = "お知らせ二"}});
  TBroListDialog& one = OpenList("NEWS", store_.Path("nifnews"));
  TBroListDialog& two = OpenList("NEWS", store_.Path("nifnews"));
  ASSERT_NE(one.TitlePath(), two.TitlePath());
  drv_->Click(one, res::kListQuit);
  EXPECT_FALSE(std::filesystem::exists(one.TitlePath()));
  EXPECT_TRUE(std::filesystem::exists(two.TitlePath()));
  EXPECT_EQ(Rows(two, res::kListBox).size(), 2u);
}

// Messages 3 and 4 came in batch 5, the batch of the newest message, and stand on rows 0 and 1.
// The two of batch 2 stay unselected.
TEST_F(LogListTest, TheLatestBatchIsTheNewestMessagesBatch) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談")
      .Messages(1, {{.batch = 2}, {.batch = 2}, {.batch = 5}, {.batch = 5}});
  TBroListDialog& list = OpenRoom();
  drv_->Click(list, res::kListLatest);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{0, 1}));
}

TEST_F(LogListTest, GatewayMailRegistersNothing) {
  store_.Mail({{.id = "INET0001", .handle = "INET GATE"}});
  TBroListDialog& list = OpenList("MAIL", store_.Path("mail"), {});
  Select(list, {0});
  drv_->ExpectBox("ゲートウェイ");
  drv_->Menu(list, res::kListRegister);
  // The notice is the only box: no group is asked for and no question follows.
  ASSERT_EQ(drv_->Boxes().size(), 1u);
}

TEST_F(LogListTest, MemorisedMessagesAreSavedOrLetGo) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 3);
  TBroListDialog& list = OpenRoom();
  // Memorising writes to the file name the list would have given its next reader.
  const std::string memorised = list.ReaderFile();
  Select(list, {0, 2});
  drv_->Menu(list, res::kListMemorise);
  EXPECT_TRUE(list.Memorising());
  // Read now, because the file is gone once it has been saved.
  const std::string kept = ReadBytes(memorised);
  ASSERT_FALSE(kept.empty());

  // Saved: the copy is complete, then the memorised file goes.
  const std::string saved = dir_ / "saved.log";
  drv_->ExpectBox("保存", owl::IDYES);
  drv_->AnswerFileDialog(saved);
  drv_->Menu(list, res::kListEndMemorise);
  EXPECT_FALSE(list.Memorising());
  EXPECT_EQ(ReadBytes(saved), kept);
  EXPECT_FALSE(std::filesystem::exists(memorised));

  // Declined: the memorised file goes.
  drv_->Menu(list, res::kListMemorise);
  // The same name is in use again, and the file must exist here for its removal below to prove
  // anything.
  EXPECT_TRUE(std::filesystem::exists(memorised));
  drv_->ExpectBox("保存", owl::IDNO);
  drv_->Menu(list, res::kListEndMemorise);
  EXPECT_FALSE(std::filesystem::exists(memorised));
}

// When the copy fails, the memorised file is the only one left, so the list must keep it even
// while clearing up on closing.
TEST_F(LogListTest, AFailedSaveKeepsTheMemorisedFilePastTheList) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 2);
  TBroListDialog& list = OpenRoom();
  const std::string memorised = list.ReaderFile();
  drv_->Menu(list, res::kListMemorise);
  drv_->ExpectBox("保存", owl::IDYES);
  drv_->AnswerFileDialog(dir_ / "gone/target.log");  // a folder that is not there: the copy cannot be made
  // The notice has to contain the path, which tells the member where the messages still are.
  drv_->ExpectBox(memorised);
  drv_->Menu(list, res::kListEndMemorise);
  drv_->Click(list, res::kListQuit);
  EXPECT_TRUE(std::filesystem::exists(memorised));
}

TEST_F(LogListTest, ThreadRootsAndTheWholeListAgain) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談")
      .Messages(1, {{.number = 1}, {.number = 2, .commentOn = 1}, {.number = 3}, {.number = 4, .commentOn = 2}});
  // The stored last-read number makes message 4 current on opening. Its chain 4 -> 2 -> 1 ends at
  // message 1, which is why that root gets the star.
  settings_.unread[0].fileName = "FABC.M01";
  settings_.unread[0].lastRead = 4;
  TBroListDialog& list = OpenRoom();
  drv_->Click(list, res::kListThreadRoots);
  // The roots: 3 alone, and 1 for 2 and 4; the current message's root carries the star.
  std::vector<int> numbers;
  for (const std::string& row : Rows(list, res::kListBox)) numbers.push_back(MessageNumberOf(row));
  EXPECT_EQ(numbers, (std::vector<int>{3, 1}));
  EXPECT_EQ(Marks(list), (std::vector<std::string>{"　", "★"}));
  drv_->SelectRow(list, res::kListBox, 1);
  drv_->Click(list, res::kListShowAll);
  EXPECT_EQ(Rows(list, res::kListBox).size(), 4u);
  // The selection follows the message, not the row: message 1 was on row 1 among the roots and is
  // on row 3 of the full list.
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{3}));  // message 1 again
  // The marks the roots showed went into the title file.
  EXPECT_NE(ReadBytes(list.TitlePath()).find("\n*"), std::string::npos);
}

TEST_F(LogListTest, SendersAreFoundInTheAddressBooksAndRegisteredInTheChosenGroup) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談")
      .Messages(1, {{.id = "ABC01234", .handle = "たろう"}, {.id = "DEF05678", .handle = "はなこ"},
                    {.id = "ABC01234", .handle = "たろう"}});
  const std::string group = dir_ / "GROUP1.ID";
  testsupport::WriteBytes(group, "!@#\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  settings_.mailGroups[0].path = group;
  TWindowMakers makers;
  // Takes the place of the group dialog. The answer is written while the window is being made, so
  // cancelling the placeholder later does not undo the choice.
  makers.Add(TWindowKind::IdGroupChoice, [&](const TWindowRequest& request, TInitial&, TCominit&) {
    *request.answer = group;  // the member picks group 1
    return std::make_unique<owl::TDialog>(request.parent, res::kPlaceholderTemplate);
  });
  TCominit com(settings_);
  lists_.push_back(std::make_unique<TBroListDialog>(
      "DIALOG_28", settings_, TLogListArgs{0, {1, 0, 0, 0, 0}, "一覧", store_.Path("FABC/FABC.M01"), "MES"},
      TWindowOpener{&makers, &com}));
  TBroListDialog& list = *lists_.back();
  ASSERT_TRUE(list.Create());
  Select(list, {1, 2});  // messages 2 and 1: two senders
  // One dialog and one question are queued for two senders: the group is chosen once and holds for
  // both.
  drv_->ExpectModal(owl::TTemplateRef(res::kPlaceholderTemplate), [&](owl::TDialog& d) { drv_->Click(d, owl::IDCANCEL); });
  drv_->ExpectBox("続けて", owl::IDYES);
  drv_->Menu(list, res::kListRegister);
  const std::string book = ReadBytes(group);
  EXPECT_NE(book.find(AddressBookLine("たろう", "ABC01234")), std::string::npos) << U8(book);
  EXPECT_NE(book.find(AddressBookLine("はなこ", "DEF05678")), std::string::npos) << U8(book);

  // ＩＤ検索 on one line: every line of that sender, and its address-book line in the ID window.
  list.SendMessage(owl::WM_COMMAND, res::kListClearSelection);
  // Message 3 has the same sender as message 1, so the search must select rows 0 and 2.
  Select(list, {0});
  drv_->Menu(list, res::kListFindSenders);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{0, 2}));
  owl::TWindow* ids = drv_->FindWindow("ＩＤ検索結果");
  ASSERT_NE(ids, nullptr);
  // One line for two messages of the same sender. It is found because the registration above wrote
  // it into the group file.
  EXPECT_EQ(Rows(*ids, 101), (std::vector<std::string>{AddressBookLine("たろう", "ABC01234")}));
}

}  // namespace
