// The fixture store builder (tests/support): message headers, menu and library rows in the column
// shapes the store's readers recognise, and a forum's files with their stamps.
#include <gtest/gtest.h>

#include <string>

#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::TArea;

// Column rule: "5/" byte 5 is '/', "9!" byte 9 is not a blank, "11_" byte 11 is a blank.
bool Holds(const std::string& line, std::size_t minimum, std::initializer_list<const char*> rules) {
  // The minimum is checked apart from the rules, since a rule only proves that its own byte
  // exists.
  if (line.size() < minimum) return false;
  for (std::string rule : rules) {
    const char what = rule.back();
    // All but the last character is the zero-based byte offset, so "38_" reads as offset 38 and
    // the test '_'. A rule without digits makes stoul throw.
    const std::size_t at = std::stoul(rule.substr(0, rule.size() - 1));
    // An offset can lie past `minimum`: the Mail rules ask for 26 bytes but also test "51:", so
    // the line must in fact have at least 52.
    if (at >= line.size()) return false;
    // Each branch states the failure, not the match. '!' and '_' are taken as tests, so a rule
    // cannot ask for those two characters themselves.
    if (what == '!' ? line[at] == ' ' : what == '_' ? line[at] != ' ' : line[at] != what) return false;
  }
  return true;
}

TEST(StoreBuilderTest, HeaderLinesHaveTheShapesOfTheirArea) {
  // Different values for number and batch show which column each one lands in: 12 and 345 become
  // 00012/00345, both padded to five digits.
  const testsupport::TStoreMessage m{.number = 12, .batch = 345};
  EXPECT_TRUE(Holds(HeaderLine(TArea::Mes, m), 40, {"5/", "9!", "11_", "12!", "19!", "20_"}));
  EXPECT_EQ(HeaderLine(TArea::Mes, m).substr(0, 21), "00012/00345 ABC01234 ");
  EXPECT_TRUE(Holds(HeaderLine(TArea::Patio, m), 40, {"10!", "11_", "12!", "19!", "20_", "21_", "22!", "38_", "39!"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::Mail, m), 26, {"1!", "2_", "4!", "21_", "39_", "42/", "45/", "48_", "51:"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::Party, m), 25,
                    {"2!", "3_", "4_", "5[", "8/", "11/", "17:", "14_", "20]", "22_", "23!"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::Bul, m), 32, {"2!", "3_", "4_", "5_", "6!", "13!", "14_", "18/", "30!", "20!", "21_"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::Tpb, m), 32, {"2!", "3_", "4_", "5_", "6!", "13!", "14_", "18/", "24:", "35!", "34_"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::News, m), 32, {"3!", "4_", "5_", "6!", "8/", "14_", "18!"}));
  EXPECT_TRUE(Holds(HeaderLine(TArea::Clip, m), 22, {"2!", "8/", "14:", "11_", "17_", "3_", "4_", "5_", "18!"}));
  EXPECT_EQ(HeaderLine(TArea::Bill, m), "　あなたの御利用状況は次のとおりです");
  const std::string title = testsupport::TitleListLine(m);
  EXPECT_GT(title.size(), 30u);
  // The number stands in the first four bytes; stoi skips blanks in front of it.
  EXPECT_EQ(std::stoi(title.substr(0, 4)), 12);
  EXPECT_EQ(title[16], '/');
  EXPECT_EQ(title.substr(36), m.subject);
  // A library list line as the list window shows it, behind its two-byte mark column.
  const std::string lib = "　" + testsupport::LibraryListLine(3, "FILE.LZH", std::string(60, 'x'));
  // The mark in front takes two bytes, so offset 41 here is offset 39 of the row itself. The name
  // is filled up with blanks to twelve bytes.
  EXPECT_EQ(lib.substr(41, 12), "FILE.LZH    ");
  EXPECT_EQ(std::stoi(lib.substr(2, 4)), 3);
}

TEST(StoreBuilderTest, MenuRowsKeepTheirColumnsWithLongNames) {
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  const std::string longName(44, 'N');
  // The 44-byte name tests that a long name is followed by a blank and the code, because title
  // lines are recognised by their last word.
  store.Forum("FLONG", longName);
  store.Boards({{1, std::string(40, 'A')}, {12, "B"}});
  const std::string menu = testsupport::ReadBytes(dosfs::Resolve(store.Path("FLONG.frm")).host);
  EXPECT_NE(menu.find("\r\n" + longName + " FLONG\r\n"), std::string::npos);  // code stays the last word
  const std::string boards = testsupport::ReadBytes(dosfs::Resolve(store.Path("bbs.frm")).host);
  // The 2 steps over the CRLF, so `row` is the first byte of the row.
  const std::size_t row = boards.find("\r\n 1 ") + 2;
  // The cell " 1 " leaves at most 29 of the first 32 bytes for a name, so the 40 letters must have
  // been cut for board 12 to start here.
  EXPECT_EQ(boards.substr(row + 32, 4), "12 B");  // the second board from byte 32
}

TEST(StoreBuilderTest, ForumWithRoomsAndMessagesInAFewLines) {
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  store.At(testsupport::DosStamp(1996, 5, 6, 7, 8, 10));
  auto forum = store.Forum("FABC", "ＡＢＣ").Room(1, "一").Room(2, "二").Room(3, "三");
  // Room 1 is filled in two calls with room 3 in between. Three messages and then one more make
  // the last number 4, so numbering neither restarts with a call nor runs across rooms.
  forum.Messages(1, 3).Messages(3, 2).Messages(1, 1);
  const std::string body = testsupport::ReadBytes(dosfs::Resolve(forum.RoomFile('M', 1)).host);
  EXPECT_NE(body.find("00004/00004 ABC01234"), std::string::npos);  // numbers go on per room
  EXPECT_NE(body.find("\r\n"), std::string::npos);
  // The stamp set through At() before the forum was made is the one its room files carry.
  EXPECT_EQ(dosfs::GetDateTime(forum.RoomFile('R', 3)), testsupport::DosStamp(1996, 5, 6, 7, 8, 10));
  const std::string menu = testsupport::ReadBytes(dosfs::Resolve(forum.MenuPath()).host);
  // The counts and the date of a menu row are fixed figures: the row says 10 and 1 although room 1
  // holds four messages, and 96/01/01 although the stamp is in May.
  EXPECT_NE(menu.find("番号　発言 (未読) 　最新　　会議室名\r\n 1      10 (   1) 96/01/01 一\r\n"), std::string::npos);
}

}  // namespace
