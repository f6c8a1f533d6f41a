// The new-title list: its rows from the new-title log, the selection that stays on titles, the
// reservations by forum and room, the cancellation of own messages and putting the log aside.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "resources/message_ids.h"
#include "dll/message_text.h"
#include "lists/new_title_blocks.h"
#include "lists/new_title_dialog.h"
#include "lists/new_title_rows.h"
#include "resources/library_templates.h"
#include "resources/title_list_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using newtitles::TRowKind;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A title line of message `number` by `id`, answering `answers` (0: none).
std::string Title(int number, const std::string& subject, int answers = 0, const std::string& id = "ABC01234") {
  char line[128];
  if (answers != 0) {
    std::snprintf(line, sizeof line, "%04d %s 96/01/16 12:00 %d ﾊﾝﾄﾞﾙ %s", number, id.c_str(), answers, subject.c_str());
  } else {
    // An empty field stands for the missing answered number, hence the two spaces after the time.
    std::snprintf(line, sizeof line, "%04d %s 96/01/16 12:00  ﾊﾝﾄﾞﾙ %s", number, id.c_str(), subject.c_str());
  }
  return line;
}

// The layout matters twice: Menu reads the room number back from the first two bytes, and the
// number after them is ten times the room. Room 3 therefore starts " 3      30", which would pass
// for message 30 if the heading were read as a title row.
std::string RoomRow(int room, const std::string& name) {
  char row[96];
  std::snprintf(row, sizeof row, "%2d%8d (%4d)  96/01/16 %s", room, 10 * room, room, name.c_str());
  return row;
}

const std::string kTitleFABC = "＜ＡＢＣフォーラム＞                          FABC";
const std::string kTitleFXYZ = "＜ＸＹＺフォーラム＞                          FXYZ";

class TNewTitleListTest : public ::testing::Test {
 protected:
  TNewTitleListTest() {
    res::AddTitleListTemplate(registry_);
    res::AddLibraryTemplates(registry_);
    drv_ = std::make_unique<driver::TDriver>(&registry_);
    std::filesystem::create_directories(env_.Cwd() / "mok");
    s_.logpath = s_.curLogPath = store_.Root();
    s_.mokpath = (env_.Cwd() / "mok").string();
    // The same id that Title uses by default, so a title counts as the member's own unless a test
    // passes another id.
    s_.user_id = "ABC01234";
    s_.forums[0].code = "FABC";
    s_.forums[0].title = kTitleFABC;
    s_.forums[1].code = "FXYZ";
    s_.forums[1].title = kTitleFXYZ;
    Menu("FABC", {RoomRow(3, "質問"), RoomRow(5, "雑談")});
    Menu("FXYZ", {RoomRow(1, "はじめに")});
  }
  ~TNewTitleListTest() override {
    // The dialog goes first, while the driver and the settings it was built on still exist; then
    // the driver, before the registry whose address it was given.
    dialog_.reset();
    drv_.reset();
  }
  // The forum's menu file and room files for its rooms.
  void Menu(const std::string& code, const std::vector<std::string>& rows) {
    std::vector<std::string> lines = {"*GO " + code, "title  " + code, "FORUM>3", "番号　発言 (未読) 　最新　　会議室名"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    store_.Lines(code + ".frm", lines);
    for (const std::string& row : rows) {
      char name[32];
      std::snprintf(name, sizeof name, "%s/%s.R%02d", code.c_str(), code.c_str(), std::atoi(row.substr(0, 2).c_str()));
      store_.Lines(name, {});
    }
  }
  TNewTitleDialog& Open(const std::string& log) {
    // The log has to be on disk before the dialog is built. A second call replaces both, so a
    // reference returned earlier must not be used any more.
    WriteBytes(env_.Cwd() / "newttl.log", log);
    dialog_ = std::make_unique<TNewTitleDialog>(nullptr, "DIALOG_2", s_);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::vector<std::string> Rows() { return driver::TDriver::Rows(*dialog_, res::kTitleList); }
  // Takes the first row that contains the text, so the texts of a test must be distinct: 返事 alone
  // would also match 返事2. A missing text records a failure but does not stop the test, and the
  // caller goes on with -1.
  int RowOf(const std::string& text) {
    const std::vector<std::string> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << driver::Show(text) << " is not listed";
    return -1;
  }
  void Select(const std::string& text) { drv_->SelectRow(*dialog_, res::kTitleList, RowOf(text)); }
  std::string Mok() { return ReadBytes(env_.Cwd() / "mok" / "mok"); }

  // store_ takes its folder from env_ in its initializer, so env_ has to stay above it.
  testsupport::TSettingsEnv env_;
  res::TTemplateRegistry registry_;
  std::unique_ptr<driver::TDriver> drv_;
  testsupport::TStoreBuilder store_{(env_.Cwd() / "log").string()};
  TInitial s_;
  std::unique_ptr<TNewTitleDialog> dialog_;
  Message texts_;
};

TEST_F(TNewTitleListTest, RowsGroupTheTitlesByForumAndRoomNewestFirst) {
  // $$ opens a forum and $*MES a room, and a title belongs to the last room opened. Title 2 comes
  // before any room of FABC and is dropped, as is all of FNONE; room 5 has no titles and gets no
  // row; room 4 gets a heading made from its number.
  Open("$$FNONE\n$*MES 1\n" + Title(1, "登録のないフォーラム") + "\n" +  // not in the forum table
       "$$FABC\n" + Title(2, "会議室の前") + "\n$*MES 3\n" + Title(116, "一") + "\n" + Title(117, "二") +
       "\n$*MES 4\n" + Title(7, "会議室の表にない") + "\n$*MES 5\n$$FXYZ\n$*MES 1\n" + Title(9, "別") + "\n");
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        kTitleFABC, RoomRow(3, "質問"), "　" + Title(117, "二"), "　" + Title(116, "一"), "",
                        "（旧会議室　4）", "　" + Title(7, "会議室の表にない"), "", std::string(newtitles::kSeparator),
                        kTitleFXYZ, RoomRow(1, "はじめに"), "　" + Title(9, "別")}));
  // An entry here describes the list row of the same index: after the blank row 7 and the
  // separator 8, row 9 heads FXYZ and carries 1, its slot in s_.forums.
  const auto& rows = dialog_->Rows();
  EXPECT_EQ(rows[0].kind, TRowKind::Forum);
  EXPECT_EQ(rows[5].kind, TRowKind::Room);
  EXPECT_EQ(rows[5].room, 4);
  EXPECT_EQ(rows[9].forum, 1);
  EXPECT_EQ(dialog_->Caption(), "未処理タイトルリスト");
}

TEST_F(TNewTitleListTest, AnswersStandAboveTheMessageTheyAnswer) {
  // 117 and 118 answer 116; 120 answers a message that is not listed; 119 answers nothing.
  Open("$$FABC\n$*MES 3\n" + Title(116, "元") + "\n" + Title(117, "返事", 116) + "\n" + Title(118, "返事2", 116) +
       "\n" + Title(119, "別件") + "\n" + Title(120, "古い話の返事", 50) + "\n");
  // An answer to a listed message gets ↓ and the answered message ●. 120 answers 50, which is not
  // listed, so it keeps the plain wide space, like 119.
  EXPECT_EQ(Rows(), (std::vector<std::string>{kTitleFABC, RoomRow(3, "質問"), "　" + Title(120, "古い話の返事", 50),
                                              "　" + Title(119, "別件"), "↓" + Title(118, "返事2", 116),
                                              "↓" + Title(117, "返事", 116), "●" + Title(116, "元")}));
  // ｺﾒﾝﾄ検索 on one answer selects the chain down to the answered message.
  Select("返事2");
  // 118 is row 4 and the message it answers is row 6; 117 in row 5, another answer to 116, lies
  // between them and is selected as well.
  drv_->Click(*dialog_, res::kTitleThread);
  EXPECT_EQ(driver::TDriver::Selected(*dialog_, res::kTitleList), (std::vector<int>{4, 5, 6}));
}

TEST_F(TNewTitleListTest, AnAnswerNeverGoesAboveTheRoomLine) {
  // Room 3's label reads 30 after its first two bytes, room 4's (not in the menu) reads 0: neither is
  // a message that a title answers.
  Open("$$FABC\n$*MES 3\n" + Title(116, "三十への返事", 30) + "\n$*MES 4\n" + Title(7, "返事でない") + "\n");
  // Message 116 answers 30 and message 7 answers nothing, which Title takes as 0, so each would
  // find its number in the heading above if headings were searched. Both stay below their heading
  // without a mark.
  EXPECT_EQ(Rows(), (std::vector<std::string>{kTitleFABC, RoomRow(3, "質問"), "　" + Title(116, "三十への返事", 30), "",
                                              "（旧会議室　4）", "　" + Title(7, "返事でない")}));
}

TEST_F(TNewTitleListTest, OnlyTitleRowsStaySelected) {
  Open("$$FABC\n$*MES 3\n" + Title(116, "一") + "\n$*MES 5\n" + Title(20, "二") + "\n$$FXYZ\n$*MES 1\n" +
       Title(9, "三") + "\n");
  // Forum, room, empty and separator rows; the caret goes on to the nearest title in the direction
  // it moved (down from the top rows).
  const std::pair<int, int> clicks[] = {{0, 2}, {1, 2}, {3, 5}, {4, 2}, {6, 9}, {7, 5}, {8, 9}};
  // The clicks run on one dialog and each starts from the caret the previous one left, so their
  // order must be kept: from 2 a click on row 3 moves down and ends at 5, from 5 a click on row 4
  // moves up and ends at 2.
  for (const auto& [row, caret] : clicks) {
    SCOPED_TRACE(row);
    drv_->SelectRow(*dialog_, res::kTitleList, row);
    EXPECT_TRUE(driver::TDriver::Selected(*dialog_, res::kTitleList).empty());
    EXPECT_EQ(driver::TDriver::Control(*dialog_, res::kTitleList).caret, caret);
  }
  // Selecting a title moves the caret on to the next title.
  drv_->SelectRow(*dialog_, res::kTitleList, 2);
  EXPECT_EQ(driver::TDriver::Selected(*dialog_, res::kTitleList), (std::vector<int>{2}));
  EXPECT_EQ(driver::TDriver::Control(*dialog_, res::kTitleList).caret, 5);
  // 全記事選択 takes the titles only, and a second time clears.
  drv_->Command(*dialog_, res::kTitleSelectAll);
  EXPECT_EQ(driver::TDriver::Selected(*dialog_, res::kTitleList), (std::vector<int>{2, 5, 9}));
  drv_->Command(*dialog_, res::kTitleSelectAll);
  EXPECT_TRUE(driver::TDriver::Selected(*dialog_, res::kTitleList).empty());
  for (int id : {res::kTitleNewest, res::kTitleRoots, res::kTitleFetched, res::kTitleKeep, res::kTitleWrite,
                 res::kTitleAgain})
    EXPECT_FALSE(driver::TDriver::Enabled(*dialog_, id)) << id;
}

TEST(TNewTitleBlocks, BlocksOfAtMost21PerForumAndRoom) {
  TInitial s;
  s.forums[0].code = "FABC";
  s.forums[1].code = "FXYZ";
  std::vector<newtitles::TNewTitleRow> rows = {{"forum", TRowKind::Forum, 0, 0}, {"room", TRowKind::Room, 0, 3}};
  for (int n = 122; n >= 101; --n) rows.push_back({"　" + Title(n, "t"), TRowKind::Title, 0, 3});  // 22, newest first
  rows.push_back({"", TRowKind::Separator, 1, 0});
  rows.push_back({"forum", TRowKind::Forum, 1, 0});
  rows.push_back({"room", TRowKind::Room, 1, 1});
  rows.push_back({"　" + Title(9, "t"), TRowKind::Title, 1, 1});
  rows.push_back({"　" + Title(8, "t"), TRowKind::Title, 1, 1});
  // Every row is flagged, headings and separator too; SelectedRooms must keep the titles only and
  // return one entry for each forum and room, here two.
  std::vector<bool> all(rows.size(), true);
  const auto rooms = newtitles::SelectedRooms(rows, all, s);
  ASSERT_EQ(rooms.size(), 2u);

  // The loop ends only when n equals to + step, so the step has to lead exactly from the first
  // number to the last: 122, 102, -1 stops at 101, while a step of the wrong sign would run on.
  auto numbers = [](int from, int to, int step) {
    std::string text;
    for (int n = from; n != to + step; n += step) text += (n == from ? "" : ",") + std::to_string(n);
    return text;
  };
  // Blocks are cut from the newest title down but written upwards: the first holds 102 to 122, and
  // the oldest title, 101, goes into a second one that repeats the forum and room lines.
  EXPECT_EQ(newtitles::BodyBlocks(rooms), "*GO FABC\n*MES 3\n*#" + numbers(102, 122, 1) + "\n*GO FABC\n*MES 3\n*#101\n" +
                                              "*GO FXYZ\n*MES 1\n*#8,9\n");
  // Same cut as for the bodies, but here and in the link blocks the numbers stay in list order,
  // newest first.
  EXPECT_EQ(newtitles::BPlusBlocks(rooms), "*GO FABC\n*BPL 3\n*DOWN " + numbers(122, 102, -1) +
                                               " PROT:BPL\n*GO FABC\n*BPL 3\n*DOWN 101 PROT:BPL\n"
                                               "*GO FXYZ\n*BPL 1\n*DOWN 9,8 PROT:BPL\n");
  EXPECT_EQ(newtitles::LinkBlocks(rooms), "%*GO FABC\n%*MES 3\n%*#" + numbers(122, 102, -1) +
                                              "\n\n%*GO FABC\n%*MES 3\n%*#101\n\n%*GO FXYZ\n%*MES 1\n%*#9,8\n\n");
  // Exactly 21 give one block.
  std::vector<bool> twentyOne(rows.size(), false);
  // Rows 2 to 22 are 122 down to 102; row 23 with 101 stays out, and no empty second block may
  // follow.
  for (std::size_t i = 2; i < 23; ++i) twentyOne[i] = true;
  EXPECT_EQ(newtitles::BodyBlocks(newtitles::SelectedRooms(rows, twentyOne, s)),
            "*GO FABC\n*MES 3\n*#" + numbers(102, 122, 1) + "\n");
  EXPECT_TRUE(newtitles::SelectedRooms(rows, std::vector<bool>(rows.size(), false), s).empty());
}

TEST_F(TNewTitleListTest, ReservingBodiesAndLinksAcrossTwoForums) {
  Open("$$FABC\n$*MES 3\n" + Title(116, "一") + "\n" + Title(117, "二") + "\n$$FXYZ\n$*MES 1\n" + Title(9, "三") + "\n");
  Select("一");
  Select("二");
  Select("三");
  drv_->ExpectBox(texts_.GetText(msg::kTextMokWritten));
  drv_->Click(*dialog_, res::kTitleFetch);
  // The MOK file lists a room's numbers upwards, while link.dat below has 117 before 116; both are
  // written with CRLF.
  EXPECT_EQ(Mok(), "*GO FABC\r\n*MES 3\r\n*#116,117\r\n*GO FXYZ\r\n*MES 1\r\n*#9\r\n");
  drv_->ExpectBox(texts_.GetText(msg::kTextLinkWritten));
  drv_->Click(*dialog_, res::kTitleLink);
  EXPECT_EQ(ReadBytes(std::filesystem::path(store_.Root()) / "link.dat"),
            "%*GO FABC\r\n%*MES 3\r\n%*#117,116\r\n\r\n%*GO FXYZ\r\n%*MES 1\r\n%*#9\r\n\r\n");
  // Nothing selected: nothing is written and nothing said.
  drv_->Click(*dialog_, res::kTitleClearSel);
  drv_->Click(*dialog_, res::kTitleFetch);
  EXPECT_EQ(drv_->Boxes().size(), 2u);
  EXPECT_TRUE(dialog_->IsWindow());
}

TEST_F(TNewTitleListTest, CancellingOwnMessagesLeavesOthersOut) {
  Open("$$FABC\n$*MES 3\n" + Title(116, "自分の一") + "\n" + Title(117, "他人の", 0, "XYZ99999") + "\n" + Title(118, "自分の二") +
       "\n$*MES 5\n" + Title(20, "他人だけ", 0, "XYZ99999") + "\n");
  for (const char* t : {"自分の二", "他人の", "自分の一", "他人だけ"}) Select(t);
  drv_->ExpectBox(texts_.GetText(msg::kTextCancelOwnMessages), owl::IDYES);
  drv_->ExpectBox(texts_.GetError(msg::kErrorOthersNotCancelled));
  drv_->Command(*dialog_, res::kTitleCancel);
  // Room 5 had no own message: no block for it.
  EXPECT_EQ(Mok(), "*DELTITLE\r\nFABC\r\nMES 3\r\n修正します\r\n116\r\n118\r\n*END\r\n");
  EXPECT_FALSE(dialog_->IsWindow());
}

TEST_F(TNewTitleListTest, ACancellationWithNothingOwnWritesNothing) {
  struct TCase {
    const char* behaviour;
    int answer;
    std::vector<const char*> selected;
    std::vector<std::string> boxes;
    bool closes;
  };
  const Message texts;
  const TCase cases[] = {
      {"answered No", owl::IDNO, {"自分"}, {}, false},
      {"nothing selected", owl::IDYES, {}, {texts.GetText(msg::kTextNothingToCancel)}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // A fresh dialog for each case, since a run that closes the window would leave nothing for the
    // next one.
    Open("$$FABC\n$*MES 3\n" + Title(116, "自分") + "\n");
    for (const char* t : c.selected) Select(t);
    // The question comes even with nothing selected; only after Yes does the dialog say that there
    // is nothing to cancel, and close.
    drv_->ExpectBox(texts.GetText(msg::kTextCancelOwnMessages), c.answer);
    for (const std::string& box : c.boxes) drv_->ExpectBox(box);
    drv_->Command(*dialog_, res::kTitleCancel);
    EXPECT_EQ(Mok(), "");
    EXPECT_EQ(dialog_->IsWindow(), !c.closes);
  }
}

TEST_F(TNewTitleListTest, PuttingTheLogAsideKeepsItAsBackup) {
  Open("$$FABC\n$*MES 3\n" + Title(116, "一") + "\n");
  // An older backup is already there and must be replaced, not keep the log from being put aside.
  WriteBytes(env_.Cwd() / "newttl.bak", "older");
  drv_->ExpectBox(texts_.GetText(msg::kTextPutAsideNewTitles), owl::IDNO);
  drv_->Click(*dialog_, res::kTitleDelete);
  EXPECT_TRUE(dialog_->IsWindow());
  drv_->ExpectBox(texts_.GetText(msg::kTextPutAsideNewTitles), owl::IDYES);
  drv_->Click(*dialog_, res::kTitleDelete);
  EXPECT_FALSE(dialog_->IsWindow());
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "newttl.log"));
  EXPECT_EQ(ReadBytes(env_.Cwd() / "newttl.bak"), "$$FABC\n$*MES 3\n" + Title(116, "一") + "\n");
}

TEST_F(TNewTitleListTest, AMissingLogIsReportedAndTheListStaysEmpty) {
  // Open cannot be used here because it writes the log. The box is expected before the dialog is
  // built, and Create must succeed all the same.
  drv_->ExpectBox(texts_.GetError(msg::kErrorCannotOpenFile));
  dialog_ = std::make_unique<TNewTitleDialog>(nullptr, "DIALOG_2", s_);
  ASSERT_TRUE(dialog_->Create());
  EXPECT_TRUE(Rows().empty());
  drv_->Click(*dialog_, res::kTitleFetch);
  EXPECT_EQ(Mok(), "");
}

}  // namespace
