// The message reader: its pages and the ends of the log, the reports to its opener, the views,
// marks, the mail subject, the broadcast list, the keys and clicks, quitting and the answers.
#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "dll/request_codes.h"
#include "resources/reader_template.h"

namespace {

using browser_test::TBrowserTest;
using browser_test::TRequests;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A reader file of messages, each a header line and body lines.
struct TReaderFile {
  std::string bytes;
  // Start of each header within bytes, noted before the header is appended, so the first is 0 and
  // each later one equals the size so far.
  std::vector<long> offsets;
  void Add(const std::string& header, const std::vector<std::string>& body) {
    offsets.push_back(static_cast<long>(bytes.size()));
    bytes += header + "\n";
    for (const std::string& line : body) bytes += line + "\n";
  }
};

std::string RoomHeader(int number) {
  char text[96];
  std::snprintf(text, sizeof text, "%05d/%05d ABC01234 たろう           件名%d", number, number, number);
  return text;
}

class ReaderTest : public TBrowserTest {
 protected:
  ReaderTest() { EXPECT_TRUE(opener_.Create()); }

  // Writes the reader file before the dialog is created, then runs the queue dry, so the first
  // message is on screen when the reference is returned. The file name takes the number of readers
  // so far: the first is reader0, and a second Open leaves that file alone.
  TBrowseDialog& Open(const TReaderFile& file, std::string area = "MES", bool wholeLog = false, std::string caption = "",
                      TRoomPath path = {3, 0, 0, 0, 0}) {
    const std::string name = dir_ / ("reader" + std::to_string(readers_.size()));
    WriteBytes(name, file.bytes);
    TReaderArgs args{0, path, std::move(caption), "", std::move(area), file.offsets, name, wholeLog};
    readers_.push_back(std::make_unique<TBrowseDialog>(&opener_, "DIALOG_25", settings_, std::move(args)));
    EXPECT_TRUE(readers_.back()->Create());
    drv_->RunUntilIdle();
    return *readers_.back();
  }
  // A view gets no opener and no offsets. The file is view.log each time, so a second view in one
  // test writes over the first one's.
  TBrowseDialog& OpenView(const std::string& text, std::string view) {
    const std::string name = dir_ / "view.log";
    WriteBytes(name, text);
    TReaderArgs args;
    args.caption = "送信簿";
    args.area = std::move(view);
    args.readerFile = name;
    readers_.push_back(std::make_unique<TBrowseDialog>(nullptr, "DIALOG_25", settings_, std::move(args)));
    EXPECT_TRUE(readers_.back()->Create());
    drv_->RunUntilIdle();
    return *readers_.back();
  }
  TReaderFile Rooms(int count) {
    TReaderFile f;
    for (int n = 1; n <= count; ++n) f.Add(RoomHeader(n), {"本文" + std::to_string(n), "二行目"});
    return f;
  }

  // Declared before readers_, so it is destroyed after them; the readers hold a pointer to it.
  TRequests opener_;
  // Held by pointer so that a reference from Open stays valid when a later Open makes the vector
  // grow.
  std::vector<std::unique_ptr<TBrowseDialog>> readers_;
};

TEST_F(ReaderTest, PagesAndTheEndsOfTheLog) {
  TBrowseDialog& r = Open(Rooms(3), "MES", false, RoomHeader(2));
  EXPECT_EQ(r.Position(), 1);
  EXPECT_EQ(Rows(r, res::kReaderList), (std::vector<std::string>{"本文2", "二行目"}));
  EXPECT_EQ(r.Caption(), RoomHeader(2));
  drv_->Click(r, res::kReaderNext);
  EXPECT_EQ(r.Caption(), "　" + RoomHeader(3));
  // Message 3 is the last, so this click changes only the caption and leaves the rows.
  drv_->Click(r, res::kReaderNext);
  EXPECT_EQ(r.Caption(), "これ以上記事はありません");
  EXPECT_EQ(Rows(r, res::kReaderList), (std::vector<std::string>{"本文3", "二行目"}));
  drv_->Scroll(r, res::kReaderScroll, owl::SB_TOP);
  EXPECT_EQ(r.Position(), 0);
  // Paging back from position 0 is refused likewise. Neither refused page is reported: the three
  // reports are for messages 2, 3 and 1.
  drv_->Click(r, res::kReaderPrevious);
  EXPECT_EQ(r.Caption(), "ログの先頭です");
  EXPECT_EQ(Rows(r, res::kReaderList), (std::vector<std::string>{"本文1", "二行目"}));
  // Each message shown is reported as the current one.
  EXPECT_EQ(opener_.Count(request::UM_LIST_CURRENT), 3);
}

TEST_F(ReaderTest, AWholeLogReaderReportsEachPageReadButNotAScroll) {
  TBrowseDialog& r = Open(Rooms(5), "MES", true);
  for (int i = 0; i < 3; ++i) drv_->Click(r, res::kReaderNext);
  // Opening reports position 0 and the three clicks report one page each, which makes four; the
  // scroll moves to position 4 and adds no report.
  drv_->Scroll(r, res::kReaderScroll, owl::SB_BOTTOM);
  EXPECT_EQ(r.Position(), 4);
  EXPECT_EQ(opener_.Count(request::UM_LIST_READ_AT), 4);
  EXPECT_EQ(opener_.seen[0], (std::pair<int, long>{request::UM_LIST_READ_AT, 0}));
}

TEST_F(ReaderTest, AMessageThatIsNotThereIsTold) {
  // Queued before Open, because the box comes up while Open is still running.
  drv_->ExpectBox("");
  TBrowseDialog& r = Open(Rooms(2), "MES", false, "no such header");
  EXPECT_TRUE(Rows(r, res::kReaderList).empty());
}

TEST_F(ReaderTest, ViewsShowTheFileAndKeepIt) {
  TBrowseDialog& flash = OpenView("a\nb\nc\n", "FLASH");
  EXPECT_EQ(Rows(flash, res::kReaderList), (std::vector<std::string>{"c", "b", "a"}));
  TBrowseDialog& edit = OpenView("a\nb\nc\n", "EDIT");
  EXPECT_EQ(Rows(edit, res::kReaderList), (std::vector<std::string>{"a", "b", "c"}));
  // With no offsets there is no message to page to, so Next is off and neither a left nor a right
  // click on the surface may change the rows.
  EXPECT_FALSE(driver::TDriver::Enabled(edit, res::kReaderNext));
  drv_->ClickSurface(edit);
  drv_->ClickSurface(edit, true);
  EXPECT_EQ(Rows(edit, res::kReaderList), (std::vector<std::string>{"a", "b", "c"}));
  drv_->Click(edit, res::kReaderQuit);
  EXPECT_FALSE(edit.IsWindow());
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "view.log"));
}

TEST_F(ReaderTest, TheMailSubjectIsTheFirstBodyLine) {
  struct {
    std::string first;
    std::string subject;
  } cases[] = {{"SUB:hello", "hello"}, {"Subject:  hello", "hello"}, {"12345", ""}};
  // The prefix and the blanks after it are cut off, so both forms give hello; a first line without
  // a prefix gives an empty subject, not its own text.
  for (const auto& c : cases) {
    TReaderFile f;
    f.Add(" 1  #友人             XYZ00001          96/01/01 12:00", {c.first, "本文"});
    TBrowseDialog& r = Open(f, "MAIL");
    EXPECT_EQ(r.Fields().subject, c.subject) << c.first;
    EXPECT_EQ(r.Fields().handle, "友人");
  }
}

TEST_F(ReaderTest, MarkingTwiceRestoresTheBlankMark) {
  TBrowseDialog& r = Open(Rooms(2));
  drv_->Menu(r, res::kReaderMark);
  EXPECT_EQ(r.Caption(), "★" + RoomHeader(1));
  drv_->Menu(r, res::kReaderMark);
  EXPECT_EQ(r.Caption(), "　" + RoomHeader(1));
  EXPECT_EQ(opener_.Count(request::UM_LIST_TOGGLE), 2);
  // seen also holds reports of the current message, so only the toggles are checked. Both carry 1
  // for the first message, although its Position() is 0.
  for (const auto& [code, value] : opener_.seen) {
    if (code == static_cast<int>(request::UM_LIST_TOGGLE)) {
      EXPECT_EQ(value, 1);
    }
  }
}

TEST_F(ReaderTest, ClicksKeysAndTheScreen) {
  TReaderFile f;
  std::vector<std::string> many;
  // Sixty rows are more than one page of the list, so PgDn has somewhere to scroll to inside
  // message 1.
  for (int i = 0; i < 60; ++i) many.push_back("行" + std::to_string(i));
  f.Add(RoomHeader(1), many);
  f.Add(RoomHeader(2), {"次の発言"});
  TBrowseDialog& r = Open(f);
  EXPECT_TRUE(r.IsMaximized());
  EXPECT_EQ(r.LoadedTemplate()->width, 400);  // an 800-pixel desktop
  const int rows = r.Control(res::kReaderList)->rect.Height() / 8;
  owl::TUserInput::Accelerator(r, true, owl::VK_NEXT);  // PgDn: the next page of the message
  drv_->RunUntilIdle();
  EXPECT_EQ(r.Control(res::kReaderList)->top, rows);
  while (r.Position() == 0) {
    ASSERT_TRUE(owl::TUserInput::Accelerator(r, true, owl::VK_SPACE));  // Space reads on, then the next message
    drv_->RunUntilIdle();
  }
  EXPECT_EQ(Rows(r, res::kReaderList), (std::vector<std::string>{"次の発言"}));
  ASSERT_TRUE(owl::TUserInput::Accelerator(r, false, 'p'));
  drv_->RunUntilIdle();
  EXPECT_EQ(r.Position(), 0);
  drv_->ClickSurface(r);  // a left click pages forward, a right click back
  EXPECT_EQ(r.Position(), 1);
  drv_->ClickSurface(r, true);
  EXPECT_EQ(r.Position(), 0);
  // The template is laid out at half the client size in pixels: 640 by 336 gives 320 by 168, and
  // the Quit button must still end inside that height.
  drv_->App().SetMaximizedClientSize({640, 336});  // the terminal shrank
  drv_->RunUntilIdle();
  EXPECT_EQ(r.LoadedTemplate()->width, 320);
  EXPECT_LE(r.Control(res::kReaderQuit)->rect.bottom, 168);
}

TEST_F(ReaderTest, QuittingKeepsThePositionWhateverTheCaseOfTheCode) {
  // The code is lower case and the file name upper case, so the unread entry is found only if case
  // is ignored. Room 7 of the path matches the M07 at the name's end.
  settings_.forums[0].code = "fabc";
  settings_.unread[0].fileName = "FABC.M07";
  TBrowseDialog& r = Open(Rooms(3), "MES", false, RoomHeader(2), {5, 2, 7, 0, 0});  // a topic room: room 7
  const std::string file = dir_ / "reader0";
  drv_->Click(r, res::kReaderQuit);
  // lastRead counts from 1: the message at position 1 is stored as 2.
  EXPECT_EQ(settings_.unread[0].lastRead, 2);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(opener_.seen.back(), (std::pair<int, long>{request::UM_LIST_CURRENT, 2}));
}

TEST_F(ReaderTest, QuittingAMailPostsNothing) {
  TReaderFile f;
  f.Add(" 1  #友人             XYZ00001          96/01/01 12:00", {"SUB:hello"});
  TBrowseDialog& r = Open(f, "MAIL");
  // Opening may already have posted reports, so only what Quit adds is compared.
  const std::size_t before = opener_.seen.size();
  drv_->Click(r, res::kReaderQuit);
  EXPECT_EQ(opener_.seen.size(), before);
}

TEST_F(ReaderTest, EachReaderHasItsOwnBroadcastList) {
  settings_.maillist = true;
  TReaderFile a;
  a.Add(" 1  #友人             XYZ00001          96/01/01 12:00", {"SUB:同報", "{LIST:AAA00001}", "{LIST:DEMO0001}", "本文"});
  TReaderFile b;
  b.Add(" 1  #別人             QQQ00001          96/01/01 12:00", {"SUB:別", "{LIST:BBB00002}"});
  TBrowseDialog& first = Open(a, "MAIL");
  EXPECT_EQ(Rows(first, res::kReaderList),
            (std::vector<std::string>{"SUB:同報", "本文", "［同報メール］", "AAA00001", "DEMO0001"}));
  Open(b, "MAIL");
  drv_->Click(first, res::kReaderReply);  // after another reader paged: still this message's list
  drv_->Click(first, res::kReaderReply);  // and again for a second reply
  // TO takes the first ID of the list, not the sender XYZ00001, and the whole list is repeated
  // below it. The second reply is appended to the first, hence the block twice.
  const std::string block = "*MAIL\r\nSUB:RE:同報\r\nTO:AAA00001\r\n{LIST:AAA00001}\r\n{LIST:DEMO0001}\r\n\r\n\r\n/POST\r\n";
  EXPECT_EQ(U8(Mok()), U8(block + block));
}

TEST_F(ReaderTest, AReplyGoesIntoTheMokFileOnALineOfItsOwn) {
  WriteBytes(dir_.path() / "mok" / "mok", "*GO FXYZ");  // a hand edit left no line end
  TBrowseDialog& r = Open(Rooms(2), "MES", false, "", {5, 2, 7, 0, 0});
  drv_->SelectRow(r, res::kReaderList, 0);
  drv_->Click(r, res::kReaderReply);
  // A line end is added first, so that *FABC does not run on from *GO FXYZ. The path 5, 2, 7
  // becomes *TPC 5,2 and *MES 7, and the selected row is quoted behind a mark.
  EXPECT_EQ(U8(Mok()), U8("*GO FXYZ\r\n*FABC\r\n*TPC 5,2\r\n*MES 7\r\n*RE 1\r\nSUB:RE:件名1\r\n｜本文1\r\n\r\n\r\n/POST\r\n"));
}

TEST_F(ReaderTest, AQuotedEndLineIsRefusedAndNothingIsWritten) {
  // With no quote mark in front, the chosen row /POST would end the reply early and leave *GO FXYZ
  // after it as a command.
  settings_.insertchar.clear();
  TReaderFile f;
  f.Add(RoomHeader(1), {"本文", "/POST", "*GO FXYZ"});
  TBrowseDialog& r = Open(f);
  drv_->SelectRow(r, res::kReaderList, 1);
  drv_->SelectRow(r, res::kReaderList, 2);
  drv_->ExpectBox("/POST");
  drv_->Click(r, res::kReaderReply);
  EXPECT_EQ(Mok(), "");
}

TEST_F(ReaderTest, OfferedLinksAreDeclinedOnceAndLinkBakStaysBesideLinkDat) {
  settings_.curLogPath = (dir_.path() / "1996_04").string();  // an old month is being read
  WriteBytes(dir_.path() / "log" / "link.dat", "{\\FABC\\MES 3\\9}\r\n\r\n");
  TBrowseDialog& r = Open(Rooms(1));
  drv_->ExpectBox("リンク", owl::IDNO);
  drv_->Click(r, res::kReaderPost);
  EXPECT_EQ(U8(Mok()), U8("*FABC\r\n*MES 3\r\n*SAY\r\nSUB:\r\n\r\n\r\n/POST\r\n"));
  // Even after a No, link.dat becomes link.bak with its bytes unchanged. The backup stays in log,
  // not in the month folder that curLogPath names, and with link.dat gone the second click has
  // nothing to offer.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "log" / "link.dat"));
  EXPECT_EQ(ReadBytes(dir_.path() / "log" / "link.bak"), "{\\FABC\\MES 3\\9}\r\n\r\n");
  drv_->Click(r, res::kReaderPost);  // offered once: no question now
  EXPECT_EQ(drv_->Boxes().size(), 1u);
}

TEST_F(ReaderTest, TheProfileOfAnInternetSenderIsRefused) {
  TReaderFile f;
  f.Add(" 1  #INET GATE        INET0001          96/01/01 12:00", {"SUB:x", "", "", "From: Taro <taro@example.jp>"});
  TBrowseDialog& r = Open(f, "MAIL");
  ASSERT_EQ(r.Fields().senderId, "INET:taro@example.jp");
  drv_->ExpectBox("INET:taro@example.jp");
  drv_->Menu(r, res::kReaderProfile);
  EXPECT_EQ(Mok(), "");
}

}  // namespace
