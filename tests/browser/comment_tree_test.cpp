// The comment tree: the trees drawn from a title file, and the window that hands its picks to the
// log list or marks them there.
#include <gtest/gtest.h>

#include <cstdio>

#include "browser/comment_tree.h"
#include "browser/tree_dialog.h"
#include "browser_fixture.h"
#include "resources/comment_tree_template.h"
#include "resources/log_list_template.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::TStoreMessage;

// Turns small message threads into title-file records and checks the lines BuildCommentTree draws
// from them, then drives the real tree window from a log list on the fixture store. Header and
// Records supply the input of the drawing tests, and Texts reduces a tree to its drawn text for
// comparison. In the window tests the rows chosen in the list decide the roots, the tree button
// opens the window, and picks made there come back through TreePicks to feed the reader, or mark
// lines in the list. A message box has to be expected before the click or Create that raises it.
std::string Header(std::uint32_t number, std::uint32_t batch = 20) {
  char text[64];
  std::snprintf(text, sizeof text, "%05u/%05u ABC01234 件名%u", number, batch, number);
  return text;
}

// {number, commented-on number}; batch 20 unless given.
std::vector<TTreeRecord> Records(std::initializer_list<std::array<std::uint32_t, 3>> rows) {
  std::vector<TTreeRecord> records;
  // A row of two numbers leaves the third at zero, which becomes batch 20: {11, 10} is message 11
  // answering 10 in batch 20. A real batch of 0 therefore cannot be asked for here.
  for (const auto& [number, target, batch] : rows) records.push_back({Header(number, batch == 0 ? 20 : batch), number, target});
  return records;
}

// Drops number, level and selection, so a comparison of texts fails only on what is drawn.
std::vector<std::string> Texts(const TCommentTree& tree) {
  std::vector<std::string> texts;
  for (const TTreeLine& line : tree.lines) texts.push_back(line.text);
  return texts;
}

// The first full-width column is kept for the star; connectors start in the second. In the first
// case 13 is the last record but is drawn right after its parent 11, and the bar before it shows
// that 11 still has a sibling, 12, below.
TEST(CommentTree, DrawsEachRootsThreadWithItsConnectors) {
  struct TCase {
    const char* behaviour;
    std::vector<TTreeRecord> records;
    std::vector<std::uint32_t> roots;
    // 0 stands for no last read message, since no record has that number.
    std::uint32_t lastRead;
    std::vector<std::string> lines;
  };
  // Roots are drawn in the order given, not by number: {3, 1} puts thread 3 on top. In the star
  // case message 2 is the last child of 1, so the column under it is blank, not a bar, when 3 is
  // drawn.
  const std::vector<TCase> cases = {
      {"replies sit after their parent's subtree, drawn with the column of each ancestor",
       Records({{10, 0}, {11, 10}, {12, 10}, {13, 11}}), {10}, 0,
       {"　10 件名10", "　├11 件名11", "　│└13 件名13", "　└12 件名12"}},
      {"two roots give two trees and one blank line between them",
       Records({{1, 0}, {2, 1}, {3, 0}, {4, 3}}), {3, 1}, 0, {"　3 件名3", "　└4 件名4", " ", "　1 件名1", "　└2 件名2"}},
      {"a reply to a message outside the tree is not shown", Records({{1, 0}, {2, 1}, {3, 9}, {4, 3}}), {1}, 0,
       {"　1 件名1", "　└2 件名2"}},
      {"the last read message carries the star wherever it stands", Records({{1, 0}, {2, 1}, {3, 2}}), {1}, 2,
       {"　1 件名1", "★└2 件名2", "　　└3 件名3"}},
      {"a root missing from the title file adds nothing between two that are there",
       Records({{1, 0}, {2, 1}, {3, 0}}), {1, 7, 3}, 0, {"　1 件名1", "　└2 件名2", " ", "　3 件名3"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // The records are in batch 20, so a newest batch of 99 matches none of them.
    const TCommentTree tree = BuildCommentTree(c.records, c.roots, c.lastRead, 99);
    EXPECT_EQ(Texts(tree), c.lines) << driver::Show(Texts(tree).empty() ? "" : Texts(tree).back());
    EXPECT_FALSE(tree.tooBig);
  }
}

// Batch 8 is the newest, so 2 and 3 come up selected and 1, of batch 5, does not, although it is
// the root of 2. The separator between the trees takes a line of its own, which makes four lines
// of three messages.
TEST(CommentTree, TheNewestBatchComesUpSelectedAndSeparatorsCarryNoNumber) {
  const TCommentTree tree = BuildCommentTree(Records({{1, 0, 5}, {2, 1, 8}, {3, 0, 8}}), {1, 3}, 0, 8);
  ASSERT_EQ(tree.lines.size(), 4u);
  EXPECT_FALSE(tree.lines[0].selected);
  EXPECT_TRUE(tree.lines[1].selected);
  EXPECT_EQ(tree.lines[2].number, 0u);
  EXPECT_EQ(tree.lines[2].level, 0);
  EXPECT_TRUE(tree.lines[3].selected);
}

// Each message answers the one before it, so depth grows with every line and both the line limit
// and the longest indent are reached together.
TEST(CommentTree, ALongThreadStopsAt800LinesAndACutNeverSplitsACharacter) {
  std::vector<TTreeRecord> records = Records({{1, 0}});
  for (std::uint32_t n = 2; n <= 900; ++n) records.push_back({Header(n), n, n - 1});  // one chain, 900 deep
  const TCommentTree tree = BuildCommentTree(records, {1}, 0, 0);
  EXPECT_TRUE(tree.tooBig);
  ASSERT_EQ(tree.lines.size(), 800u);
  // Levels count from 0 at the root, so the 800th line of the chain is at level 799.
  EXPECT_EQ(tree.lines.back().level, 799);
  // A line at level L has the star column, L - 1 blank columns and then its connector. Level 2 has
  // one blank, as in the star case above; level 799 has 798, which is what the loop from 1 to 798
  // adds.
  EXPECT_EQ(tree.lines.back().text, "　" + [] {
    std::string pads;
    for (int v = 1; v < 799; ++v) pads += "　";
    return pads;
  }() + "└800 件名800");

  // The remainder keeps at most 59 bytes and never half a two-byte character.
  std::string subject;
  for (int i = 0; i < 40; ++i) subject += "字";
  // The one-byte x shifts the two-byte characters: 1 + 29 × 2 is exactly 59 bytes, so the limit is
  // filled.
  EXPECT_EQ(TreeRemainder("00001/00001 ABC01234 x" + subject), ("x" + subject).substr(0, 59));
  // Without the x, byte 59 would be the first half of the 30th character, so the cut falls back to
  // 29 × 2 = 58 bytes.
  EXPECT_EQ(TreeRemainder("00001/00001 ABC01234 " + subject), subject.substr(0, 58));
}

class TreeDialogTest : public TBrowserTest {
 protected:
  // Returns the first tree found on the desktop, or null. A test that opens a second tree must
  // close the first one before asking again.
  TTreeDialog* Tree() {
    for (owl::TWindow* w : drv_->Windows()) {
      if (auto* t = dynamic_cast<TTreeDialog*>(w)) return t;
    }
    return nullptr;
  }
  // A room whose thread 1 <- 2 <- 4 and 1 <- 3 and thread 5 <- 6 (rows newest first: 6 is row 0).
  void Threads(int room = 1) {
    // With six messages listed newest first, message n stands at list row 6 - n.
    store_.Forum("FABC", "フォーラム").Room(room, "雑談")
        .Messages(room, {{.number = 1}, {.number = 2, .commentOn = 1}, {.number = 3, .commentOn = 1},
                         {.number = 4, .commentOn = 2}, {.number = 5}, {.number = 6, .commentOn = 5}});
  }
};

// Follows one pair of threads through the window's two ways out: reading the picks and marking
// them. The later steps depend on the selections left by the earlier ones, so their order matters.
TEST_F(TreeDialogTest, TheListOpensTheTreesOfTheChosenLinesRootsAndTheTreeHandsBackItsPicks) {
  Threads();
  TBroListDialog& list = OpenRoom();
  drv_->SelectRow(list, res::kListBox, 0);  // message 6: thread 5
  drv_->SelectRow(list, res::kListBox, 2);  // message 4: thread 1
  drv_->Click(list, res::kListTree);
  TTreeDialog* tree = Tree();
  ASSERT_NE(tree, nullptr);
  const std::vector<std::string> rows = Rows(*tree, res::kTreeList);
  ASSERT_EQ(rows.size(), 7u);  // thread 1 (from the bottom line up), a blank, thread 5
  // The lengths are bytes: a full-width blank or connector takes two, a digit or space one.
  EXPECT_EQ(rows[0].substr(0, 4), "　1 ");
  EXPECT_EQ(rows[1].substr(0, 4), "　├");
  EXPECT_EQ(rows[4], " ");
  EXPECT_EQ(rows[5].substr(0, 4), "　5 ");

  // 閲覧 over a separator: the list reads exactly the picked messages, in tree order.
  for (int row : {1, 2, 3, 4, 5}) drv_->SelectRow(*tree, res::kTreeList, row);
  const std::string readerFile = list.ReaderFile();
  drv_->Click(*tree, res::kTreeView);
  // Message 6, of the newest batch, came up selected.
  EXPECT_EQ(std::vector<int>(list.TreePicks().begin(), list.TreePicks().begin() + 6), (std::vector<int>{2, 4, 3, 5, 6, 0}));
  ASSERT_NE(Reader(), nullptr);
  const std::string copy = ReadBytes(readerFile);
  const std::size_t two = copy.find("00002/"), four = copy.find("00004/"), three = copy.find("00003/"), five = copy.find("00005/");
  ASSERT_NE(five, std::string::npos);
  EXPECT_LT(two, four);
  EXPECT_LT(four, three);
  EXPECT_LT(three, five);
  // The root was not picked, so it must not come along with its replies.
  EXPECT_EQ(copy.find("00001/"), std::string::npos);

  // マーク selects the picked messages' lines in the list.
  drv_->Click(*tree, res::kTreeNone);
  // Tree row 3 is message 3, after 1, 2 and 4. In the list the same message is at row 6 - 3 = 3 as
  // well, so the 3 expected below is a list row, not a message number.
  drv_->SelectRow(*tree, res::kTreeList, 3);  // message 3
  // Clears the list's own selection first, so that rows 0 and 2 chosen at the start cannot be
  // mistaken for the result of marking.
  list.SendMessage(owl::WM_COMMAND, res::kListClearSelection);
  drv_->Click(*tree, res::kTreeMark);
  EXPECT_EQ(driver::TDriver::Selected(list, res::kListBox), (std::vector<int>{3}));

  // 閲覧 with nothing chosen asks for a choice.
  drv_->Click(*tree, res::kTreeNone);
  drv_->ExpectBox("選んでください");
  drv_->Click(*tree, res::kTreeView);
}

// The path {3, 7} means folder SUB03 and file number 07, so the title file wanted ends in T07. The
// T03 file is a decoy with the same root but a different reply.
TEST_F(TreeDialogTest, ATopicRoomsTreeComesFromItsOwnTitleFile) {
  store_.Topic("FABC", {{3, "話題"}});
  const std::string body = store_.WriteMessages("FABC/SUB03/FABC.M07", testsupport::TArea::Mes,
                                                {{.number = 40000}, {.number = 40001, .commentOn = 40000}});
  // The title file named after the first level is another room's: the tree must not read it.
  store_.File("FABC/SUB03/FABC.T03", Header(40000) + "\n0\n0\n" + Header(40005) + "\n40000\n100\n");
  TBroListDialog& list = OpenList("MES", body, {3, 7, 0, 0, 0});
  // Row 0 is the reply 40001; the tree is still expected to start at its root, 40000.
  drv_->SelectRow(list, res::kListBox, 0);
  drv_->Click(list, res::kListTree);
  ASSERT_NE(Tree(), nullptr);
  const std::vector<std::string> rows = Rows(*Tree(), res::kTreeList);
  ASSERT_EQ(rows.size(), 2u);
  // The decoy would give two rows too, so only the reply's number, 40001 and not 40005, tells
  // which file was read.
  EXPECT_EQ(rows[1].substr(0, 9), "　└40001");
}

// Tests the line limit from both sides: 800 lines fit exactly and no box is expected, while the
// same number of messages in two threads needs one line more.
TEST_F(TreeDialogTest, EightHundredMessagesDrawOneWarningAndAllOfThemEndThePicksWithZero) {
  std::vector<TStoreMessage> messages = {{.number = 1}};
  for (int n = 2; n <= 800; ++n) messages.push_back({.number = n, .commentOn = 1});
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, messages);
  TBroListDialog& list = OpenRoom();
  drv_->SelectRow(list, res::kListBox, 0);
  drv_->Click(list, res::kListTree);
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(Rows(*Tree(), res::kTreeList).size(), 800u);
  drv_->Click(*Tree(), res::kTreeAll);
  drv_->Click(*Tree(), res::kTreeView);
  const std::vector<int>& picks = list.TreePicks();
  // 800 picks and the closing zero take 801 entries, so a full tree still has room for its
  // terminator.
  ASSERT_EQ(picks.size(), 801u);
  EXPECT_EQ(picks[0], 1);
  EXPECT_EQ(picks[799], 800);
  EXPECT_EQ(picks[800], 0);
  ASSERT_NE(Reader(), nullptr);

  // Two threads of 400 messages each: with the blank line between them the second tree's last
  // line does not fit, and the tree says so once.
  drv_->Close(*Tree());
  std::vector<TStoreMessage> two;
  // Messages 1 and 401 are roots, 2 to 400 answer 1, and 402 to 800 answer 401. That needs 400 + 1
  // + 400 = 801 lines.
  for (int n = 1; n <= 800; ++n) two.push_back({.number = n, .commentOn = n == 1 || n == 401 ? 0 : n <= 400 ? 1 : 401});
  store_.Forum("FABC", "フォーラム").Room(2, "雑談").Messages(2, two);
  TBroListDialog& two_threads = OpenRoom(2);
  drv_->SelectRow(two_threads, res::kListBox, 0);    // message 800: thread 401
  drv_->SelectRow(two_threads, res::kListBox, 799);  // message 1: thread 1
  drv_->ExpectBox("大きすぎます");
  drv_->Click(two_threads, res::kListTree);
  ASSERT_NE(Tree(), nullptr);
  const std::vector<std::string> rows = Rows(*Tree(), res::kTreeList);
  ASSERT_EQ(rows.size(), 800u);
  // Rows 0 to 399 hold the first thread, so the separator is row 400 and counts towards the limit.
  EXPECT_EQ(rows[400], " ");
  // Rows 401 to 799 leave 399 lines for the second thread, messages 401 to 799; message 800 is the
  // one dropped.
  EXPECT_NE(rows.back().find("799 "), std::string::npos);
}

// Builds the window directly, because the arguments must name a title file that does not exist.
// The box comes up during Create, which still succeeds and leaves a window without rows.
TEST_F(TreeDialogTest, AMissingTitleFileLeavesTheTreeEmpty) {
  Threads();
  TBroListDialog& list = OpenRoom();
  drv_->SelectRow(list, res::kListBox, 0);
  // The same size as the list's pick array: 800 lines and the closing zero.
  std::vector<int> picks(801, 0);
  TTreeArgs args;
  args.roots = {5};
  args.titlePath = store_.Path("FABC/NONE.T01");
  auto tree = std::make_unique<TTreeDialog>(&list, "DIALOG_34", settings_, std::move(args), owl::TListBox(&list, res::kListBox), picks);
  drv_->ExpectBox("テンポラリファイルが見つかりません");
  ASSERT_TRUE(tree->Create());
  EXPECT_TRUE(Rows(*tree, res::kTreeList).empty());
}

}  // namespace
