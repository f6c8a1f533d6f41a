// The board list: the boards of the board menu without the forum's extra entries, their title lists
// of kind 4, and their logs in the browser, the viewer or, for board 1, the editor.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/board_list_dialog.h"
#include "lists/lists_fixture.h"
#include "lists/title_list_dialog.h"
#include "resources/room_list_template.h"
#include "resources/title_list_template.h"

namespace {

using driver::TDriver;

class BoardListTest : public testsupport::TListsTest {
 protected:
  BoardListTest() {
    // Boards 1 and 2 have logs, 2 and 3 title listings.
    store_.Boards({{1, "運営"}, {2, "雑談"}, {3, "質問"}}).BoardMessages(1, {{}}).BoardMessages(2, {{}});
    store_.Lines("bbs/bbs.R02", {testsupport::TitleListLine({.number = 1})});
    store_.Lines("bbs/bbs.R03", {testsupport::TitleListLine({.number = 1})});
    // Programs that cannot start: the box that says so names which one was asked for.
    settings_.editpath = "/nonexistent/editor";
    settings_.viewpath = "/nonexistent/viewer";
  }
  // The rows without the blanks a row of two boards pads its first label with.
  static std::vector<std::string> Boards(const owl::TWindow& w) {
    std::vector<std::string> out;
    for (std::string row : TDriver::Rows(w, res::kRoomList)) out.push_back(row.erase(row.find_last_not_of(' ') + 1));
    return out;
  }
  TBBSListDialog& OpenBoards() {
    TWindowRequest r;
    r.kind = TWindowKind::BoardList;
    r.templateRef = "DIALOG_4";
    r.index = Rebuild("bbs");
    return Open<TBBSListDialog>(r);
  }
};

TEST_F(BoardListTest, BoardsListWithoutExtraEntriesAndOpenAsBoardTitleLists) {
  TBBSListDialog& listings = OpenBoards();
  EXPECT_EQ(Boards(listings), (std::vector<std::string>{" 2 雑談", " 3 質問"}));
  drv_.SelectRow(listings, res::kRoomList, 0);
  auto* titles = dynamic_cast<TTitleDialog*>(listings.ChildWindows().Last());
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->Room().number, 2);
  drv_.SelectRow(*titles, res::kTitleList, 0);
  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(*titles, res::kTitleFetch);
  EXPECT_EQ(Mok(), testsupport::Crlf("*GO bbs\n*BUL 2\n*#1\n"));

  settings_.viewer = true;
  TBBSListDialog& logs = OpenBoards();
  EXPECT_EQ(Boards(logs), (std::vector<std::string>{" 1 運営", " 2 雑談"}));
}

TEST_F(BoardListTest, ALogOpensInTheBrowserOrTheViewerAndBoardOneAlwaysInTheEditor) {
  settings_.viewer = true;
  struct Case {
    bool browser;
    int row;
    const char* started;  // the program asked for; "" for the log browser
  };
  for (const Case& c : {Case{true, 0, "/nonexistent/editor"}, Case{false, 0, "/nonexistent/editor"},
                        Case{false, 1, "/nonexistent/viewer"}, Case{true, 1, ""}}) {
    SCOPED_TRACE(std::to_string(c.row) + (c.browser ? " browser" : " viewer"));
    settings_.browser = c.browser;
    TBBSListDialog& boards = OpenBoards();
    if (*c.started) drv_.ExpectBox(c.started);
    drv_.SelectRow(boards, res::kRoomList, c.row);
  }
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, TWindowKind::LogList);
  EXPECT_EQ(requests_[0].area, "BUL");
  EXPECT_EQ(requests_[0].roomPath, (std::array<std::int16_t, 5>{2, 0, 0, 0, 0}));
  EXPECT_EQ(requests_[0].path, dosfs::Join(store_.Path("bbs"), "bbs.m02"));
}

}  // namespace
