// TMesInit over small stores: room, board, special-board and library tables, title lists, file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/log_index_reader.h"
#include "store/log_store.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::TStoreBuilder;
using testsupport::TTempDir;

// The three fields of a room slot that the tests compare. The defaulted equality lets whole tables
// be checked in one line, number, list position and label together.
struct TSlotView {
  int number;
  int position;
  std::string label;
  friend bool operator==(const TSlotView&, const TSlotView&) = default;
  // GoogleTest prints values through this operator, so a failed table comparison shows the slots
  // in readable form and not as raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const TSlotView& s) {
    return os << "{" << s.number << ", " << s.position << ", " << s.label << "}";
  }
};

// Copies the first UsedSlots() entries in slot order. Free slots behind them are left out, so a
// room too many or too few changes the length and fails the comparison.
std::vector<TSlotView> Slots(const TMesInit& m) {
  std::vector<TSlotView> out;
  for (int i = 0; i < m.UsedSlots(); ++i)
    out.push_back({m.rooms[static_cast<std::size_t>(i)].number, m.rooms[static_cast<std::size_t>(i)].listPosition,
                   m.rooms[static_cast<std::size_t>(i)].label});
  return out;
}

// Prepares a reader without reading anything; the test then calls GetMes, GetBBS, GetTopic or
// GetLib. With ownFolder the files are looked for in a folder named after the code, without it in
// the PATIO folder.
TMesInit Reader(const TStoreBuilder& store, std::string code, bool ownFolder = true) {
  TMesInit m;
  m.logBase = store.Root();
  m.code = std::move(code);
  m.ownFolder = ownFolder;
  return m;
}

// Heading of a room list in a menu file. The rows below it supply the labels until the FORUM>
// mark.
const std::string kRoomHeader = "番号　発言 (未読) 　最新　　会議室名";

// The files decide which rooms get a slot and the menu supplies their labels. Room 2 is on the
// menu without a file and gets none; room 3 has a file without a menu row and gets a label made
// from its number.
TEST(MesInitTest, RoomsFromFilesLabelledFromTheMenu) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  store.Lines("ABC.frm", {"*GO ABC", "ＡＢＣ  ABC", "FORUM>", kRoomHeader, " 1  10 (  1) 96/01/01 雑談",
                          " 2  20 (  2) 96/01/01 質問", "FORUM>"});
  // Room 1 has both a title list and a body file, yet it must fill a single slot.
  for (const char* f : {"ABC/ABC.R01", "ABC/ABC.M01", "ABC/ABC.M03", "ABC/ABC.M21"}) store.File(f, "x\r\n");
  TMesInit m = Reader(store, "ABC");
  EXPECT_EQ(m.GetMes(), TMesStatus::Ok);
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{1, 0, " 1  10 (  1) 96/01/01 雑談"},
                                              {3, 1, "（旧会議室　3）"},  // files but no longer on the menu
                                              {21, 2, "掲示板"}}));      // room 2 has no files
  std::string out;
  // The first argument is the slot, not the room number: slot 1 holds room 3, hence .m03. The last
  // argument picks the body file (1) or the title list (0).
  m.GetFileName(1, out, 1);
  EXPECT_EQ(out, store.Path("ABC/ABC") + ".m03");
  m.GetFileName(0, out, 0);
  EXPECT_EQ(out, store.Path("ABC/ABC") + ".r01");
  // Three rooms fill slots 0 to 2. The string still holds the path from the call before, so this
  // also shows that it is cleared for a free slot.
  m.GetFileName(3, out, 1);  // free slot
  EXPECT_EQ(out, "");
}

// The later list overrides the earlier one row by row. Room 1 takes its second label, while room
// 2, which the second list does not name, keeps the label from the first.
TEST(MesInitTest, MenuHoldingTheListTwiceGivesTheSecondLabels) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  store.Lines("abc.FRM", {"*GO ABC", "x", kRoomHeader, " 1 old one", " 2 old two", "FORUM>", kRoomHeader,
                          " 1 new one", "FORUM>"});
  store.File("abc/abc.m01", "x");  // names match without regard to case
  store.File("abc/abc.m02", "x");
  TMesInit m = Reader(store, "ABC");
  m.GetMes();
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{1, 0, " 1 new one"}, {2, 1, " 2 old two"}}));
}

// A room file needs two digits above zero after the letter and nothing behind them. That rules out
// M00, Mxy, M1x and the .BAK copy, and leaves M05 as the one room.
TEST(MesInitTest, FileNamesThatAreNoRoomAndBadCodesAreSkipped) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  for (const char* f : {"ABC/ABC.M00", "ABC/ABC.Mxy", "ABC/ABC.M1x", "ABC/ABC.M05", "ABC/ABC.M05.BAK"})
    store.File(f, "x");
  TMesInit m = Reader(store, "ABC");
  EXPECT_EQ(m.GetMes(), TMesStatus::NoMenu);
  // Only room 5; without a menu it keeps its number, no label and no position.
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{5, -1, ""}}));
  // This reader has neither code nor log folder set; the pattern alone has to lead to the files,
  // with backslashes and in mixed case.
  TMesInit dosPattern;
  dosPattern.pattern = store.Root() + "\\abc\\ABC.m??";  // a pattern given as a DOS path
  EXPECT_EQ(dosPattern.GetMesList(0), 1);

  // Refused before any slot is filled: two codes that climb out of the store, one longer than 8
  // characters, and an empty one.
  for (const char* code : {"../ABC", "ABC/..", "TOOLONGCODE", ""}) {
    TMesInit bad = Reader(store, code);
    EXPECT_EQ(bad.GetMes(), TMesStatus::BadInput) << code;
    EXPECT_EQ(bad.UsedSlots(), 0) << code;
  }
}

// Patio files share one folder, so the pattern is PATIO/PAT1 with no folder of its own in between.
// The label is searched for the name, as the row also holds other columns.
TEST(MesInitTest, PatioRoomsLiveInThePatioFolder) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  store.Patio("PAT1").Room(1, "パティオ会議室").Messages(1, 2);
  TMesInit m = Reader(store, "PAT1", false);
  m.GetMes();
  ASSERT_EQ(m.UsedSlots(), 1);
  EXPECT_NE(m.rooms[0].label.find("パティオ会議室"), std::string::npos);
  EXPECT_EQ(m.pattern, store.Path("PATIO/PAT1"));
}

// With explicitDir set, roomDir is the folder of the room files and logBase changes its meaning:
// it names the menu file itself and no longer the root of the store. Both are therefore assigned
// after Reader() has filled in the usual root.
TEST(MesInitTest, ExplicitDirectoryNamesRoomFolderAndMenuFile) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  store.Lines("capture/menu.txt", {"x", kRoomHeader, " 4 取り込み会議室"});
  store.File("rooms/FX.M04", "x");
  TMesInit m = Reader(store, "FX");
  m.explicitDir = true;
  m.roomDir = store.Path("rooms");
  m.logBase = store.Path("capture/menu.txt");
  m.GetMes();
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{4, 0, " 4 取り込み会議室"}}));
  EXPECT_EQ(m.pattern, store.Path("rooms/FX"));
}

TEST(MesInitTest, BoardsTwoARowUntilTheEndMark) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  // A row holds two boards, the second starting at byte 32. The first cell takes 11 bytes, three
  // single-byte and four double-byte characters, so 21 blanks follow it.
  const std::string row = std::string(" 1 掲示板Ａ") + std::string(32 - 11, ' ') + " 2 掲示板Ｂ";
  // Board 1 occurs twice and the later row wins. That short row also ends the reading, so boards 3
  // and 4 get no label from the lines below it, although both have files.
  store.Lines("bbs.frm", {"*GO BBS", "掲示板一覧", row, "01 Board A", " 3 never read", "＞", " 4 after end"});
  // The room number in a file name has two digits, so numbers below 10 get a leading zero: bbs.M01
  // to bbs.M04, then bbs.M21.
  for (int n : {1, 2, 3, 4, 21}) store.File("bbs/bbs.M" + std::string(n < 10 ? "0" : "") + std::to_string(n), "x");
  TMesInit m = Reader(store, "bbs");
  m.GetBBS();
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{1, 0, "01 Board A"},  // a short numbered row: last one read
                                              {2, 1, " 2 掲示板Ｂ"},
                                              {3, 2, "（旧掲示板　3）"},
                                              {4, 3, "（旧掲示板　4）"},
                                              {21, 4, "（旧掲示板　21）"}}));  // no special board label
}

TEST(MesInitTest, SpecialBoardsTwoPerLine) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  // Three boards at two per line leave the last line half filled, so the reader must accept a line
  // without a second board.
  store.Topic("TOP", {{1, "ニュース"}, {2, "趣味の部屋"}, {3, "案内"}});
  // Board 4 has a title list but no entry in the menu, which gives it the label for an old special
  // board with its number.
  for (const char* f : {"TOP/TOP.R01", "TOP/TOP.R02", "TOP/TOP.R03", "TOP/TOP.R04"}) store.File(f, "x");
  TMesInit m = Reader(store, "TOP");
  m.GetTopic();
  EXPECT_EQ(Slots(m), (std::vector<TSlotView>{{1, 0, "01.ニュース"},
                                              {2, 1, "02.趣味の部屋"},
                                              {3, 2, "03.案内"},
                                              {4, 3, "（旧特設掲示板　4）"}}));
  EXPECT_TRUE(logstore::IsTopicForum(store.Root(), "TOP"));
  // TO is the beginning of the registered code TOP, so a comparison by prefix would wrongly report
  // it.
  EXPECT_FALSE(logstore::IsTopicForum(store.Root(), "TO"));  // whole lines only
}

// Library slots follow the same rule as rooms: list files make the slots and the .lib menu labels
// them. A library flagged as registered gets an asterisk in front of its label, and number 7,
// unknown to the menu, an old-library label.
TEST(MesInitTest, LibrariesWithRegisteredRowsAndMissingMenu) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  auto forum = store.Forum("FLIB", "ライブラリフォーラム");
  forum.Library(1, "ソフト", {"A.LZH"}).Library(2, "データ", {"B.LZH"}, true);
  store.File("FLIB/FLIB.L07", "x");
  TMesInit m = Reader(store, "FLIB");
  EXPECT_EQ(m.GetLib(0, 0), TMesStatus::Ok);
  const auto slots = Slots(m);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_NE(slots[0].label.find("ソフト"), std::string::npos);
  EXPECT_EQ(slots[1].label.substr(0, 1), "*");
  EXPECT_EQ(slots[2].label, "（旧ライブラリ7）");
  // The argument is a slot index. Slots 0 to 2 are in use, so 2 is the last one accepted, even
  // though its library is no longer on the menu; 3 and -1 give 0.
  EXPECT_EQ(m.IsLib(2), 1);
  EXPECT_EQ(m.IsLib(3), 0);
  EXPECT_EQ(m.IsLib(-1), 0);

  TMesInit none = Reader(store, "NOLIB");
  EXPECT_EQ(none.GetLib(0, 0), TMesStatus::NoLibMenu);
  EXPECT_EQ(MesStatusText(TMesStatus::NoLibMenu).text, "ライブラリ情報ファイルが見つかりません");
}

// Title lines for the numbers from and to and those between, in rising order as a title list file
// has them.
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back(testsupport::TitleListLine({.number = i}));
  return lines;
}

// Of 1000 titles the last 800 stay, numbers 201 to 1000 (1000 - 800 + 1 = 201). An ordinary room
// shows them newest first, so 1000 leads and 201 ends the list.
TEST(MesInitTest, TitleListKeepsTheLast800LinesAndWarnsOnce) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  std::vector<std::string> lines = Numbered(1, 1000);
  lines.insert(lines.begin() + 5, "short 12");                         // 30 bytes or fewer: not a title
  // This line has 47 bytes and so passes the length test; what rules it out is the missing number.
  // The line before it fails by length alone.
  lines.insert(lines.begin() + 6, std::string("abcdefg") + std::string(40, ' '));  // no number
  auto forum = store.Forum("FT", "Ｔ").Room(1, "一").Room(21, "板");
  forum.TitleList(1, lines).TitleList(21, Numbered(1, 3));
  TMesInit m = Reader(store, "FT");
  // GetTitle works on slots, so the room table has to be read first: room 1 lands in slot 0 and
  // room 21 in slot 1.
  m.GetMes();

  TVectorListSink room;
  EXPECT_EQ(m.GetTitle(room, 0, "rtn"), TMesStatus::TitlesTrimmed);
  ASSERT_EQ(room.rows.size(), 800u);
  EXPECT_EQ(room.rows.front(), lines.back());  // newest first
  EXPECT_EQ(room.rows.back(), testsupport::TitleListLine({.number = 201}));
  EXPECT_EQ(m.titlePath, store.Path("FT/FT") + ".r01");
  EXPECT_EQ(MesStatusText(TMesStatus::TitlesTrimmed).text, "ログ整理を行ってください");

  TVectorListSink board;  // room 21: file order
  EXPECT_EQ(m.GetTitle(board, 1, "rtn"), TMesStatus::Ok);
  EXPECT_EQ(board.rows, Numbered(1, 3));

  TVectorListSink missing;
  // When there is no list file, the rows already shown and the last path stay as they were. Both
  // are given known values first so that a change would be seen.
  missing.rows = {"kept"};
  m.titlePath = "before";
  EXPECT_EQ(m.GetTitle(missing, 1, "lib"), TMesStatus::NoTitleList);
  EXPECT_EQ(missing.rows, std::vector<std::string>{"kept"});
  EXPECT_EQ(m.titlePath, "before");
}

// Rows of a library list get a full-width blank in front. The code bbs makes the list keep the
// order of the file, so A.LZH, the older entry, comes first where another forum would show B.LZH.
TEST(MesInitTest, LibraryTitlesGetABlankInFrontAndBoardCodeKeepsFileOrder) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  store.Forum("bbs", "x").Library(2, "データ");
  store.File("bbs/bbs.L02", testsupport::LibraryListLine(1, "A.LZH") + "\r\n" +
                                testsupport::LibraryListLine(2, "B.LZH") + "\r\n");
  TMesInit m = Reader(store, "bbs");
  m.GetLib(0, 0);
  TVectorListSink list;
  m.GetTitle(list, 0, "lib");
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0], "　" + testsupport::LibraryListLine(1, "A.LZH"));  // code "bbs": file order
}

TEST(MesInitTest, SubFoldersOfASpecialBoardForum) {
  TTempDir dir;
  TStoreBuilder store(dir.path().string());
  auto topic = store.Topic("TOP", {{1, "一"}});
  topic.SubTitleList({1, 2}, 5, Numbered(1, 2)).SubTitleList({1}, 21, Numbered(1, 2));
  TMesInit m = Reader(store, "TOP");

  // A layer is the path into nested folders. For GetSubTitle the last number is the room and those
  // before it are folders: 1, 2, 5 means room 5 in SUB01/SUB02.
  Layer layer;
  layer.Push(1);
  layer.Push(2);
  layer.Push(5);
  TVectorListSink list;
  EXPECT_EQ(m.GetSubTitle(list, layer, "rtn"), TMesStatus::Ok);
  EXPECT_EQ(list.rows, (std::vector<std::string>{Numbered(2, 2)[0], Numbered(1, 1)[0]}));
  EXPECT_EQ(m.titlePath, store.Path("TOP/SUB01/SUB02/TOP") + ".r05");

  Layer board;
  board.Push(1);
  board.Push(21);
  TVectorListSink boardList;
  m.GetSubTitle(boardList, board, "rtn");
  EXPECT_EQ(boardList.rows, Numbered(1, 2));  // room 21 keeps file order

  // The slot is filled by hand with room 7. GetSubFileName takes the room from the slot and treats
  // all three layer numbers as folders, so the path gains SUB05, unlike in GetSubTitle.
  m.rooms[0] = {7, 0, "x"};
  std::string out;
  m.GetSubFileName(layer, 0, out, 1);
  EXPECT_EQ(out, store.Path("TOP/SUB01/SUB02/SUB05/TOP") + ".m07");

  // A folder number has two digits in SUBnn, so 100 is refused. One method reports BadInput, the
  // other clears the path it was given.
  Layer bad;
  bad.Push(100);
  EXPECT_EQ(m.GetSubTitle(list, bad, "rtn"), TMesStatus::BadInput);
  m.GetSubFileName(bad, 0, out, 1);
  EXPECT_EQ(out, "");
}

}  // namespace
