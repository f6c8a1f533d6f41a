// The board notices: the boards read from the board menu, the title reservations, the posts, and
// the patrol offered when no board menu has been captured.
#include <gtest/gtest.h>

#include <filesystem>

#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "lists/board_menu.h"
#include "lists/board_notices_dialog.h"
#include "lists/lists_fixture.h"
#include "resources/board_notices_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;

// A board row: one board from column 0, a second one from column 32 when given.
std::string Row(const std::string& first, const std::string& second = "") {
  // Sizes count Shift-JIS bytes, two for each full-width character. " 1.お知らせ" is 3 + 8 = 11 bytes,
  // so 21 blanks follow and the second board starts at column 32. The first text may not exceed 32
  // bytes: the subtraction is unsigned and would wrap to a huge count.
  std::string row = first;
  if (!second.empty()) row += std::string(32 - first.size(), ' ') + second;
  return row;
}

TEST(BoardMenu, BoardsComeOneOrTwoARowUpToThePrompt) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> boards;
  };
  // Only the board numbers are compared here. The heading 掲示板 is also shorter than 32 bytes but
  // does not end the reading, so the short-line rule holds for board rows alone. In the last case
  // board 0 is dropped while board 5 on the same row stays.
  const Case cases[] = {
      {"two boards a row", {"掲示板", Row(" 1.お知らせ", " 2.サークル"), Row(" 3.売ります", " 4.買います")}, {1, 2, 3, 4}},
      {"a line shorter than 32 bytes is the last one", {Row(" 1.お知らせ"), Row(" 3.売ります", " 4.買います")}, {1}},
      {"the prompt ends the menu", {Row(" 1.お知らせ", " 2.サークル"), "＞", Row(" 3.売ります", " 4.買います")}, {1, 2}},
      {"lines without a dot at byte 2 are not boards", {"*GO BBS", " 1 お知らせ", Row("10.クラブ", "11.同好会")}, {10, 11}},
      {"a board numbered 0 is left out", {Row(" 0.見出し", " 5.趣味")}, {5}},
  };
  for (const Case& c : cases) {
    std::vector<int> boards;
    for (const lists::TBoardEntry& e : lists::BoardMenuEntries(c.lines)) boards.push_back(e.number);
    EXPECT_EQ(boards, c.boards) << c.what;
  }
  // The first board is cut after 30 bytes, never inside a two-byte character.
  const std::string wide = " 7." + std::string(26, 'x') + "あいう";  // "あ" takes bytes 29-30
  const std::vector<lists::TBoardEntry> cut = lists::BoardMenuEntries({wide});
  ASSERT_EQ(cut.size(), 1u);
  // The prefix and the x's fill 3 + 26 = 29 bytes. A plain cut at 30 would keep just the lead byte
  // of "あ", so the whole character goes.
  EXPECT_EQ(cut[0].text, " 7." + std::string(26, 'x'));
  EXPECT_EQ(lists::BoardMenuEntries({Row(" 1.お知らせ", " 2.サークル")})[1].text, " 2.サークル");
}

// The main window as far as the board notices talk to it: the requests it is posted.
class TParent : public owl::TWindow {
 public:
  TParent() : owl::TWindow(nullptr, "main") {}
  // Keeps the code and value of each WM_USER message in order of arrival, so a test can compare
  // the complete sequence at the end.
  owl::LRESULT EvUser(owl::WPARAM code, owl::LPARAM value) {
    seen.emplace_back(static_cast<int>(code), static_cast<long>(value));
    return 0;
  }
  std::vector<std::pair<int, long>> seen;
  DECLARE_RESPONSE_TABLE(TParent);
};
// Routes WM_USER to EvUser; without this entry nothing would reach `seen`.
DEFINE_RESPONSE_TABLE(TParent, owl::TWindow, EV_MESSAGE(owl::WM_USER, TParent::EvUser));

class BoardNoticesTest : public testsupport::TListsTest {
 protected:
  // The parent needs a window of its own before a dialog can be opened under it and post requests
  // to it.
  BoardNoticesTest() { EXPECT_TRUE(parent_.Create()); }
  TBBSDialog& OpenBoards() {
    TWindowRequest r;
    r.kind = TWindowKind::BoardNotices;
    r.parent = &parent_;
    r.templateRef = res::kBoardNoticesTemplate;
    return Open<TBBSDialog>(r);
  }
  // The menu file has to be written before the dialog opens, because the list is filled from it on
  // opening.
  TBBSDialog& OpenFiveBoards() {
    store_.Lines("bbs.frm", {"掲示板", Row(" 1.お知らせ", " 2.サークル"), Row(" 3.売ります", " 4.買います"),
                             Row(" 5.趣味"), "＞"});
    return OpenBoards();
  }
  // Rows are zero-based list positions, not board numbers: row 0 is board 1.
  void Select(owl::TWindow& w, std::initializer_list<int> rows) {
    for (int row : rows) drv_.SelectRow(w, res::kBoardList, row);
  }
  TParent parent_;
};

TEST_F(BoardNoticesTest, TheChosenBoardsTitlesAreReservedInListOrder) {
  TBBSDialog& boards = OpenFiveBoards();
  EXPECT_EQ(boards.Caption(), "掲示板");
  // A first board keeps its 30 columns, a second board the rest of its row.
  auto first = [](std::string text) { return text + std::string(30 - text.size(), ' '); };
  // The padding comes from the menu row itself: board 1 shows its 11 bytes and 19 blanks, while
  // board 5, alone on a short line, ends with its own text.
  EXPECT_EQ(TDriver::Rows(boards, res::kBoardList),
            (std::vector<std::string>{first(" 1.お知らせ"), " 2.サークル", first(" 3.売ります"), " 4.買います", " 5.趣味"}));

  // A box is announced before the click that raises it, since the click does not return until the
  // box has been answered.
  drv_.ExpectBox(Message().GetText(msg::kTextNothingChosen));  // nothing chosen: nothing written, still open
  drv_.Click(boards, owl::IDOK);
  EXPECT_TRUE(boards.IsWindow());
  EXPECT_EQ(Mok(), "");

  // Rows 4, 0 and 2 are boards 5, 1 and 3. They are picked out of order on purpose: the file must
  // list them as 1, 3, 5.
  Select(boards, {4, 0, 2});
  drv_.ExpectBox(Message().GetText(msg::kTextBoardMokWritten));
  drv_.Click(boards, owl::IDOK);
  EXPECT_EQ(Mok(), Crlf("*BULTITLE 1\n*BULTITLE 3\n*BULTITLE 5\n"));
  EXPECT_TRUE(std::filesystem::is_directory(store_.Root() + "/BBS"));
  EXPECT_FALSE(boards.IsWindow());
}

TEST_F(BoardNoticesTest, AllAndClearSelectTheBoardsAndAnUnwritableMokFileIsReported) {
  TBBSDialog& boards = OpenFiveBoards();
  drv_.Click(boards, res::kBoardAll);
  EXPECT_EQ(TDriver::Selected(boards, res::kBoardList), (std::vector<int>{0, 1, 2, 3, 4}));
  drv_.Click(boards, res::kBoardClear);
  EXPECT_TRUE(TDriver::Selected(boards, res::kBoardList).empty());

  Select(boards, {1});
  // The path leads into a directory that was not created, so the file cannot be opened. The dialog
  // must then stay open.
  settings_.mokpath = (env_.Root() / "missing").string();
  drv_.ExpectBox(Message().GetError(msg::kErrorBoardMokOpen));
  drv_.Click(boards, owl::IDOK);
  EXPECT_TRUE(boards.IsWindow());
}

TEST_F(BoardNoticesTest, APostGoesOnlyToTheBoardAreaOfTheForumTable) {
  TBBSDialog& boards = OpenFiveBoards();
  Select(boards, {1, 3});
  drv_.ExpectBox(Message().GetError(msg::kErrorBoardForumMissing));
  drv_.Click(boards, res::kBoardPost);
  EXPECT_EQ(Mok(), "");

  settings_.forums[0].code = "bbs";
  drv_.Click(boards, res::kBoardPost);
  // The refused click left the selection alone: nothing is selected again, yet rows 1 and 3 give
  // one complete block each, for boards 2 and 4.
  EXPECT_EQ(Mok(), Crlf("*bbs\n*BUL 2\nSUB:\n\n\n/POST\n*bbs\n*BUL 4\nSUB:\n\n\n/POST\n"));
  EXPECT_TRUE(boards.IsWindow());
}

TEST_F(BoardNoticesTest, WithoutABoardMenuTheNextPatrolFetchesOne) {
  for (int answer : {owl::IDNO, owl::IDYES}) {
    // Opening sets this flag, so it is cleared in each pass; otherwise the second pass would
    // succeed on the first one's result.
    settings_.bbsListFetch = false;
    drv_.ExpectBox(Message().GetText(msg::kTextBoardListFetch));
    drv_.ExpectBox(Message().GetText(msg::kTextBoardListAgain), answer);
    TBBSDialog& boards = OpenBoards();
    EXPECT_TRUE(TDriver::Rows(boards, res::kBoardList).empty());
    EXPECT_TRUE(settings_.bbsListFetch) << "the flag stays set whatever the answer";
  }
  // Only the Yes asked the main window for a patrol.
  EXPECT_EQ(parent_.seen, (std::vector<std::pair<int, long>>{{request::UM_PATROL_NOW, 0}}));
}

}  // namespace
