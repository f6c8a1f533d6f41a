// The title list of a room: the blocks each reservation writes, the cancellation of own messages,
// the redisplays and the write-back of the listing, the thread and fetched-title selections and the
// ID search.
#include <gtest/gtest.h>

#include <cstdio>

#include "dll/message_text.h"
#include "lists/lists_fixture.h"
#include "lists/title_list_dialog.h"
#include "resources/id_entry_template.h"
#include "resources/title_list_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;

constexpr const char* kRoomLabel = " 3      10 (   5) 96/01/01 質問";
constexpr const char* kBoardLabel = "掲示板";

// A title line of the listing: number, sender, date, time, the number it answers (or a blank), subject.
std::string Title(int number, const char* id = "ABC01234", int answers = 0) {
  char line[96];
  std::snprintf(line, sizeof line, "%5d %s 96/01/01 12:00 %s 件名%d", number, id,
                answers ? std::to_string(answers).c_str() : "", number);
  return line;
}

std::vector<std::string> Titles(int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(Title(n));
  return lines;
}

class TitleListTest : public testsupport::TListsTest {
 protected:
  // Room 3 (and the board) of FABC with these listings; the title list of `room` as the room list
  // opens it.
  TTitleDialog& OpenTitles(const std::vector<std::string>& listing, int kind = 2, int room = 3,
                           const char* label = kRoomLabel) {
    auto forum = store_.Forum("FABC", "ＡＢＣフォーラム").Room(3, "質問").Room(21, "掲示板");
    forum.TitleList(3, room == 3 ? listing : Titles(1, 1));
    forum.TitleList(21, room == 21 ? listing : Titles(1, 1));
    TWindowRequest r;
    r.kind = TWindowKind::TitleList;
    r.templateRef = "DIALOG_2";
    r.index = Rebuild("FABC");
    r.position = room == 3 ? 0 : 1;
    r.title = label;
    r.listKind = kind;
    return Open<TTitleDialog>(r);
  }
  void Select(owl::TWindow& w, std::initializer_list<int> rows) {
    for (int row : rows) drv_.SelectRow(w, res::kTitleList, row);
  }
  static std::vector<std::string> Numbers(const owl::TWindow& w) {
    std::vector<std::string> out;
    for (const std::string& row : TDriver::Rows(w, res::kTitleList)) out.push_back(std::to_string(std::stoi(row)));
    return out;
  }
  std::string Listing(int room = 3) { return StoreFile(room == 3 ? "FABC/FABC.R03" : "FABC/FABC.R21"); }
  std::string LinkFile() { return StoreFile("link.dat"); }
};

TEST_F(TitleListTest, EachReservationWritesItsBlock) {
  struct Case {
    const char* what;
    int command;  // a button, or a menu command
    int kind;
    int room;
    std::string mok;   // what the MOK file receives
    std::string link;  // what the link file receives
  };
  const Case cases[] = {
      // A room lists newest first (105 on top); rows 0-2 are 105, 104, 103, reserved oldest first.
      {"bodies of a room", res::kTitleFetch, 2, 3, "*GO FABC\n*MES 3\n*#103,104,105\n", ""},
      {"B-Plus of a room", res::kTitleBPlus, 2, 3, "*GO FABC\n*BPL 3\n*DOWN 103,104,105 PROT:BPL\n", ""},
      {"links of a room", res::kTitleLink, 2, 3, "", "%*GO FABC\n%*MES 3\n%*#103,104,105\n\n"},
      // A board list keeps file order (101 on top) and reserves bodies top down, B-Plus bottom up.
      {"bodies of a board", res::kTitleFetch, 4, 3, "*GO FABC\n*BUL 3\n*#101,102,103\n", ""},
      {"B-Plus of a board", res::kTitleBPlus, 4, 3, "*GO FABC\n*BPB 3\n*DOWN 103,102,101 PROT:BPL\n", ""},
      // The forum's board "掲" is room 21 for bodies and links, "掲" for B-Plus; it lists in file order.
      {"bodies of the forum's board", res::kTitleFetch, 2, 21, "*GO FABC\n*MES 21\n*#103,102,101\n", ""},
      {"B-Plus of the forum's board", res::kTitleBPlus, 2, 21, "*GO FABC\n*BPL 掲\n*DOWN 103,102,101 PROT:BPL\n", ""},
      {"links of the forum's board", res::kTitleLink, 2, 21, "", "%*GO FABC\n%*MES 21\n%*#103,102,101\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    std::filesystem::remove(env_.Root() / "log" / "link.dat");
    TTitleDialog& titles = OpenTitles(Titles(101, 105), c.kind, c.room, c.room == 21 ? kBoardLabel : kRoomLabel);
    Select(titles, {0, 1, 2});
    drv_.ExpectBox(c.link.empty() ? Message().GetText(12) : Message().GetText(37));
    if (c.command == res::kTitleBPlus)
      drv_.Menu(titles, c.command);
    else
      drv_.Click(titles, c.command);
    EXPECT_EQ(Mok(), Crlf(c.mok));
    EXPECT_EQ(LinkFile(), Crlf(c.link));
  }
}

TEST_F(TitleListTest, NumberBlocksHoldAtMost21InBothOrders) {
  const auto numbers = [](int first, int last) {
    std::string out;
    for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1)
      out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
  };
  struct Case {
    int count;
    int kind;  // 2 reserves oldest first (bottom up), 6 in list order (newest first)
    std::vector<std::string> blocks;
  };
  const Case cases[] = {
      {21, 2, {numbers(1, 21)}},
      {22, 2, {numbers(1, 21), numbers(22, 22)}},
      {42, 2, {numbers(1, 21), numbers(22, 42)}},
      {22, 6, {numbers(22, 2), numbers(1, 1)}},
      {42, 6, {numbers(42, 22), numbers(21, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in kind " + std::to_string(c.kind));
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    TTitleDialog& titles = OpenTitles(Titles(1, c.count), c.kind);
    drv_.Menu(titles, res::kTitleSelectAll);
    drv_.ExpectBox(Message().GetText(12));  // one notice for the batch
    drv_.Click(titles, res::kTitleFetch);
    const std::string head = c.kind == 2 ? "*GO FABC\n*MES 3\n*#" : "*GO FABC\n*ETC 3\n*#";
    std::string expected;
    for (const std::string& block : c.blocks) expected += head + block + "\n";
    EXPECT_EQ(Mok(), Crlf(expected));
  }
}

TEST_F(TitleListTest, CancellationReservesOnlyTheMembersOwnMessages) {
  const std::vector<std::string> listing = {Title(103, "MEM00001"), Title(104, "XYZ00002"), Title(105, "MEM00001"),
                                            Title(106, "BIZ00003")};
  settings_.user_id = "MEM00001";
  settings_.user_id2 = "BIZ00003";
  struct Case {
    const char* what;
    std::vector<int> rows;  // rows of the newest-first list: 106, 105, 104, 103
    int idsel;
    int room;
    std::string block;  // "" = nothing written, the window stays
    bool foreign;       // the member is told that others' messages were skipped
  };
  const Case cases[] = {
      {"own and foreign", {1, 2, 3}, 0, 3, "*DELTITLE\nFABC\nMES 3\n修正します\n103\n105\n*END\n", true},
      {"under the business ID", {0, 1}, 1, 3, "*DELTITLE\nFABC\nMES 3\n修正します\n106\n*END\n", true},
      // The board lists in file order: its row 0 is 103.
      {"on the forum's board", {0}, 0, 21, "*DELTITLE\nFABC\nMES 掲\n修正します\n103\n*END\n", false},
      {"only foreign", {2}, 0, 3, "", true},
      {"nothing selected", {}, 0, 3, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    settings_.idsel = static_cast<std::int16_t>(c.idsel);
    TTitleDialog& titles = OpenTitles(listing, 2, c.room, c.room == 21 ? kBoardLabel : kRoomLabel);
    for (int row : c.rows) drv_.SelectRow(titles, res::kTitleList, row);
    drv_.ExpectBox(Message().GetText(9), win::IDYES);
    if (c.rows.empty()) drv_.ExpectBox(Message().GetText(msg::kTextNothingToCancel));
    if (c.foreign) drv_.ExpectBox(Message().GetError(63));
    if (!c.block.empty()) drv_.ExpectBox(Message().GetText(12));
    drv_.Menu(titles, res::kTitleCancel);
    EXPECT_EQ(Mok(), Crlf(c.block));
    EXPECT_EQ(titles.IsWindow(), c.block.empty());
  }
}

TEST_F(TitleListTest, NewestShowsTheRoomsUnreadTitles) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {" 3      10 (   0) 96/01/01 質問", {}},
      {" 3      10 (   5) 96/01/01 質問", {"108", "107", "106", "105", "104"}},
      {" 3      10 (  20) 96/01/01 質問", {"108", "107", "106", "105", "104", "103", "102", "101"}},
  };
  for (const auto& [label, rows] : cases) {
    SCOPED_TRACE(label);
    TTitleDialog& titles = OpenTitles(Titles(101, 108), 2, 3, label);
    drv_.Click(titles, res::kTitleNewest);
    EXPECT_EQ(Numbers(titles), rows);
  }
}

TEST_F(TitleListTest, KeptTitlesWrittenBackInTheListingsOwnOrder) {
  struct Case {
    int kind;
    std::vector<std::string> listing;
    std::vector<std::string> shown;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      // A room: rows 105 and 103 of the newest-first list; the file keeps oldest first.
      {2, Titles(101, 105), {"105", "103"}, {Title(103), Title(105)}},
      // A board listing in file order: every picked title comes back and the file keeps its order.
      {4, Titles(101, 105), {"101", "103"}, {Title(101), Title(103)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTitleDialog& titles = OpenTitles(c.listing, c.kind);
    const std::string before = Listing();
    Select(titles, {0, 2});
    drv_.Click(titles, res::kTitleKeep);
    EXPECT_EQ(Numbers(titles), c.shown);
    drv_.ExpectBox(Message().GetText(8), win::IDYES);
    drv_.Click(titles, res::kTitleWrite);
    std::string expected;
    for (const std::string& line : c.written) expected += line + "\n";
    EXPECT_EQ(Listing(), Crlf(expected));
    EXPECT_EQ(StoreFile("FABC/FABC.R03.BAK"), before);  // the listing's own backup
    drv_.Click(titles, res::kTitleAgain);                // the redisplay reads the same lines back
    EXPECT_EQ(Numbers(titles), c.shown);
  }
}

TEST_F(TitleListTest, AListingCappedAt800KeepsItsHiddenLinesOnWriteBack) {
  drv_.ExpectBox("ログ整理を行ってください");
  TTitleDialog& titles = OpenTitles(Titles(1, 1000));
  EXPECT_EQ(TDriver::Rows(titles, res::kTitleList).size(), 800u);
  EXPECT_EQ(Numbers(titles).front(), "1000");
  EXPECT_EQ(titles.HiddenEntries().size(), 200u);
  Select(titles, {0, 1});
  drv_.Click(titles, res::kTitleKeep);
  drv_.ExpectBox(Message().GetText(8), win::IDYES);
  drv_.Click(titles, res::kTitleWrite);
  std::string expected;
  for (const std::string& line : Titles(1, 200)) expected += line + "\n";
  expected += Title(999) + "\n" + Title(1000) + "\n";
  EXPECT_EQ(Listing(), Crlf(expected));
}

TEST_F(TitleListTest, FetchedTitlesAreThoseWhoseBodiesAreInTheLog) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(3, "質問").Messages(3, 3);  // bodies of 1-3
  std::vector<std::string> listing = Titles(1, 5);
  TTitleDialog& titles = OpenTitles(listing);
  drv_.Click(titles, res::kTitleFetched);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{2, 3, 4}));  // 3, 2, 1
  EXPECT_NE(StoreFile("FABC/FABC.T03").find("00003/00003"), std::string::npos);
}

TEST_F(TitleListTest, ThreadsAndTheirRoots) {
  // Newest first: 105 answers 104, which answers 101; 103 answers 99 (not listed); 102 answers none.
  const std::vector<std::string> listing = {Title(101), Title(102), Title(103, "ABC01234", 99),
                                            Title(104, "ABC01234", 101), Title(105, "ABC01234", 104)};
  TTitleDialog& titles = OpenTitles(listing);
  Select(titles, {1});  // 104
  drv_.Click(titles, res::kTitleThread);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{0, 1, 4}));
  drv_.Click(titles, res::kTitleClearSel);
  drv_.Click(titles, res::kTitleRoots);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{2, 3, 4}));
}

TEST_F(TitleListTest, IdSearchSelectsTheSendersTitlesAndShowsTheirAddressEntry) {
  const std::string entry = std::string(21, ' ') + "XYZ00002 友人";
  testsupport::WriteBytes(env_.Root() / "group1.def", "グループ\r\n!@#\r\n1\r\n2\r\n3\r\n4\r\n5\r\n" + entry + "\r\n");
  settings_.mailGroups[0] = {(env_.Root() / "group1.def").string(), "友人"};
  TTitleDialog& titles = OpenTitles({Title(101, "XYZ00002"), Title(102), Title(103, "XYZ00002")});
  // Nothing selected: the member is asked for the ID, and the sender's titles are selected.
  drv_.ExpectModal(owl::TTemplateRef("DIALOG_13"), [this](owl::TDialog& entry) {
    drv_.Type(entry, res::kIdEntryText, "XYZ00002");
    drv_.Click(entry, owl::IDOK);
  });
  drv_.Menu(titles, res::kTitleSearchId);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{0, 2}));
  drv_.Click(titles, res::kTitleClearSel);
  Select(titles, {0});
  drv_.Menu(titles, res::kTitleSearchId);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{0, 2}));
  ASSERT_NE(titles.IdWindow(), nullptr);
  ASSERT_TRUE(titles.IdWindow()->IsWindow());
  EXPECT_EQ(TDriver::Rows(*titles.IdWindow(), 101), (std::vector<std::string>{entry}));
}

}  // namespace
