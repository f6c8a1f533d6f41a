// The topic pages: the entries and kind a page gives, the page of each level and the number an entry
// is opened by.
#include <gtest/gtest.h>

#include "lists/topic_pages.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace {

using lists::TTopicPage;

// Lays out one room line with the number right-aligned in two columns, so room 7 begins with " 7".
// Text beyond 63 bytes would be cut by snprintf.
std::string RoomRow(int n, const char* name) {
  char row[64];
  std::snprintf(row, sizeof row, "%2d%8d (%4d) 96/01/01 %s", n, 10 * n, n, name);
  return row;
}

// One page and what parsing it must give. netNewsBefore is the state handed in from the page
// above, netNewsAfter the state the page hands on: a NetNews title line turns it on, and a room
// list read with it on leaves it on.
struct PageCase {
  const char* what;
  std::vector<std::string> lines;
  bool netNewsBefore;
  int kind;
  std::vector<std::string> entries;  // texts
  bool netNewsAfter;
};

// Runs each page through ParseTopicPage and compares kind, entry texts and NetNews state. The
// numbers of the entries are left to the next test.
TEST(TopicPagesTest, APageGivesItsEntriesAndItsKind) {
  const std::string rooms(logstore::kRoomListHeader);
  // Builds 22 entries, one more than a page may give, so the limit itself is tested. The padding
  // gives 1 to 9 two digits, as in "01.", the shape of a menu entry.
  const std::vector<std::string> many = [] {
    std::vector<std::string> lines;
    for (int n = 1; n <= 22; ++n) lines.push_back((n < 10 ? "0" : "") + std::to_string(n) + ".話題");
    return lines;
  }();
  std::vector<std::string> first21(many.begin(), many.begin() + 21);
  // In the first case the second dot is at byte 15, so the first entry is cut at byte 12: seven
  // bytes of "01.音楽" and five of the six blanks. In the second case the dot is at byte 9 and the
  // cut at 6 would fall inside 楽, which fills bytes 5 and 6, so the entry ends after 音.
  const PageCase cases[] = {
      {"two entries side by side: the first ends three bytes before the second dot",
       {"01.音楽      02.映画"}, false, lists::kPageMenu, {"01.音楽     ", "02.映画"}, false},
      {"the cut never splits a two-byte character", {"01.音楽02.映画"}, false, lists::kPageMenu,
       {"01.音", "02.映画"}, false},
      {"on a NetNews page the same shape is one entry", {"NetNews グループ", "01.fj.comp      02.fj.rec"}, false,
       lists::kPageMenu, {"01.fj.comp      02.fj.rec"}, true},
      {"menu entries and the rooms after the head are rooms together; a short line ends the rooms",
       {"01.音楽", rooms, RoomRow(1, "A"), RoomRow(2, "B"), "", RoomRow(3, "C")}, false, lists::kPageRooms,
       {"01.音楽", RoomRow(1, "A"), RoomRow(2, "B")}, false},
      {"a room list under NetNews runs past short lines", {rooms, RoomRow(1, "A"), "", RoomRow(2, "B")}, true,
       lists::kPageNetNewsRooms, {RoomRow(1, "A"), "", RoomRow(2, "B")}, true},
      {"more than 21 entries: the first 21", many, false, lists::kPageMenu, first21, false},
      {"a news head ends the reading; entries before it stay",
       {"01.前", std::string(logstore::kNewsListHeader), "02.後"}, false, lists::kPageNews, {"01.前"}, false},
      {"the flash news head", {std::string(logstore::kFlashListHeader)}, false, lists::kPageNews, {}, false},
      {"a topic board", {std::string(logstore::kTopicBoardHeader), "01.後"}, false, lists::kPageTopicBoard, {}, false},
      {"a board", {std::string(logstore::kBoardListHeader)}, false, lists::kPageBoard, {}, false},
      {"a library list", {std::string(logstore::kLibraryListHeader), "   5  12  3 96/01/01 ソフト", ""}, false,
       lists::kPageLibraries, {"   5  12  3 96/01/01 ソフト"}, false},
      {"short lines and a plain text give nothing", {"01", "ご案内です。"}, false, lists::kPageMenu, {}, false},
  };
  const lists::TPagePrompts prompts = lists::PagePromptsFromTexts();
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TTopicPage page = lists::ParseTopicPage(c.lines, prompts, c.netNewsBefore);
    EXPECT_EQ(page.kind, c.kind);
    // Only the texts are gathered, since PageCase holds no numbers to compare with.
    std::vector<std::string> texts;
    for (const lists::TPageEntry& e : page.entries) texts.push_back(e.text);
    EXPECT_EQ(texts, c.entries);
    EXPECT_EQ(page.netNews, c.netNewsAfter);
  }
}

// The room line for 7 gives no entry because no room list head comes before it, which is why two
// entries are expected from two lines. The 12 shows that the second entry of a shared line is
// numbered from its own text.
TEST(TopicPagesTest, EntriesCarryTheirLeadingNumbersAndLevelsNameTheirPages) {
  const TTopicPage page =
      lists::ParseTopicPage({"01.音楽      12.映画", RoomRow(7, "x")}, lists::PagePromptsFromTexts(), false);
  ASSERT_EQ(page.entries.size(), 2u);
  EXPECT_EQ(page.entries[0].number, 1);
  EXPECT_EQ(page.entries[1].number, 12);

  struct Case {
    std::vector<std::int16_t> levels;
    bool library;
    std::string path;  // "" when the levels cannot name folders
  };
  const Case cases[] = {
      {{}, false, "log/FTOP.frm"},                      // the forum's menu
      {{2}, false, "log/FTOP/FTOP.r02"},                // a topic's page
      {{2, 1}, false, "log/FTOP/SUB02/FTOP.r01"},       // one SUB folder per level but the last
      {{2, 1, 3}, true, "log/FTOP/SUB02/SUB01/FTOP.l03"},  // the library view's pages
      {{2, 150}, false, ""},                            // 150 cannot name a page
  };
  // The levels are pushed without entry texts, so the path has to come from the numbers alone. The
  // last level picks the page and those before it the folders: {2, 1, 3} passes SUB02 and SUB01
  // and ends at page 03. The size of the case is printed on failure to tell the cases apart.
  for (const Case& c : cases) {
    Layer stack;
    for (std::int16_t n : c.levels) stack.Push(n);
    EXPECT_EQ(lists::TopicPagePath("log", "FTOP", stack, c.library), c.path) << c.levels.size();
  }

  struct NumberCase {
    const char* text;
    int number;
  };
  // Zero stands for an entry that opens nothing by number, so "00.x" and an empty text give the
  // same result. The label in brackets does hold a 5, but only a leading number counts. ToUtf8
  // makes the text readable in a failure message.
  for (const NumberCase& c : {NumberCase{"01.音楽", 1}, NumberCase{" 5 room", 5}, NumberCase{"99.x", 99},
                              NumberCase{"00.x", 0}, NumberCase{"（旧特設掲示板　5）", 0}, NumberCase{"", 0}})
    EXPECT_EQ(lists::EntryNumberOf(c.text), c.number) << cp932::ToUtf8(c.text);
}

}  // namespace
