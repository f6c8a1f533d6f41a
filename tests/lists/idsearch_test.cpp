// The ID search's entry dialog: which lines a typed ID selects in each caller's line layout, and
// the dialog on a board title list, a library list and a mail log's list.
#include <gtest/gtest.h>

#include "browser/log_list_dialog.h"
#include "lists/id_entry_dialog.h"
#include "lists/library_list_dialog.h"
#include "lists/lists_fixture.h"
#include "lists/title_list_dialog.h"
#include "resources/id_entry_template.h"
#include "resources/library_list_template.h"
#include "resources/log_list_template.h"
#include "resources/title_list_template.h"

namespace {

using driver::TDriver;

TEST(IdSearchRows, TheTypedIdIsMatchedInTheCallersLayout) {
  const std::string kMailLine = testsupport::HeaderLine(testsupport::TArea::Mail, {.number = 1, .id = "XYZ00001"});
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* id;
    const char* layout;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"a title line's second word", {"  12 ABC01234 96/01/01", "  13 XYZ00002 96/01/01"}, "ABC01234", "MES", {0}},
      {"exact case: a lower-case ID finds no upper-case sender", {"  12 ABC01234 96/01/01"}, "abc01234", "MES", {}},
      {"exact length: a prefix of the ID is no match", {"  12 ABC01234 96/01/01"}, "ABC0123", "MES", {}},
      {"the marks 　 and ・ are skipped", {"　00012/00012 ABC01234 x", "・00013/00013 ABC01234 y"}, "ABC01234", "MES",
       {0, 1}},
      // Another mark stays part of the line: on a board line it moves the ID off byte 6.
      {"another mark is read with the line", {"★  3   ABC01234  01/01", "　  4   ABC01234  01/01"}, "ABC01234", "BUL",
       {1}},
      {"a board line carries its ID at byte 6", {"  3   ABC01234  01/01 12:00 件名"}, "ABC01234", "BUL", {0}},
      {"a mail line carries its ID at bytes 22-29", {kMailLine}, "XYZ00001", "MAIL", {0}},
      {"a mail line read as a room line gives its handle", {kMailLine}, "XYZ00001", "MES", {}},
      {"short lines give no ID", {"", "　", "  12"}, "12", "BUL", {}},
      {"no ID typed, no line", {"  12 ABC01234 96/01/01"}, "", "MES", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::RowsOfSender(c.lines, c.id, c.layout), c.rows) << c.what;
}

class IdSearchTest : public testsupport::TListsTest {
 protected:
  // The entry dialog that the next opening shows: `id` typed, 実行 pressed.
  void AnswerId(std::string id) {
    drv_.ExpectModal(owl::TTemplateRef("DIALOG_13"), [this, id](owl::TDialog& entry) {
      drv_.Type(entry, res::kIdEntryText, id);
      drv_.Click(entry, owl::IDOK);
      EXPECT_FALSE(entry.IsWindow()) << "実行 closes the dialog";
    });
  }
};

TEST_F(IdSearchTest, OnABoardTitleListTheSendersTitlesAreSelected) {
  auto forum = store_.Forum("FABC", "ＡＢＣフォーラム").Room(21, "掲示板");
  forum.TitleList(21, {"  1   ABC01234  01/01 12:00 一つ目", "  2   XYZ00002  01/01 12:00 二つ目",
                       "  3   ABC01234  01/01 12:00 三つ目"});
  TWindowRequest r;
  r.kind = TWindowKind::TitleList;
  r.templateRef = "DIALOG_2";
  r.index = Rebuild("FABC");
  r.title = "掲示板";
  r.listKind = 4;  // a board: file order, board layout
  TTitleDialog& titles = Open<TTitleDialog>(r);
  ASSERT_EQ(TDriver::Rows(titles, res::kTitleList).size(), 3u);

  AnswerId("ABC01234");
  drv_.Menu(titles, res::kTitleSearchId);
  EXPECT_EQ(TDriver::Selected(titles, res::kTitleList), (std::vector<int>{0, 2}));

  // An ID nobody sent: the dialog closes and the selection stays as it was.
  drv_.Click(titles, res::kTitleClearSel);
  AnswerId("NOBODY00");
  drv_.Menu(titles, res::kTitleSearchId);
  EXPECT_TRUE(TDriver::Selected(titles, res::kTitleList).empty());

  // An empty field keeps the dialog open; 取消 closes it without a change.
  drv_.ExpectModal(owl::TTemplateRef("DIALOG_13"), [this](owl::TDialog& entry) {
    drv_.Click(entry, owl::IDOK);
    EXPECT_TRUE(entry.IsWindow());
    drv_.Click(entry, owl::IDCANCEL);
  });
  drv_.Menu(titles, res::kTitleSearchId);
  EXPECT_TRUE(TDriver::Selected(titles, res::kTitleList).empty());
}

TEST_F(IdSearchTest, OnALibraryListTheFilesOfTheSenderAreSelected) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Library(2, "ソフト", {"A.LZH"});
  store_.Lines("FABC/FABC.L02", {"   1 XYZ00002 道具                    A.LZH          1024",
                                 "   2 ABC01234 辞書                    B.LZH          2048",
                                 "   3 XYZ00002 画像                    C.LZH          4096"});
  TWindowRequest r;
  r.kind = TWindowKind::LibraryList;
  r.templateRef = "DIALOG_11";
  r.index = Rebuild("FABC");
  r.title = "   2     3     0  96/01/01  ソフト";
  TLibDialog& files = Open<TLibDialog>(r);
  ASSERT_EQ(TDriver::Rows(files, res::kLibFiles).size(), 3u);  // newest first, behind the "　" mark

  AnswerId("XYZ00002");
  drv_.Menu(files, res::kLibSearchId);
  EXPECT_EQ(TDriver::Selected(files, res::kLibFiles), (std::vector<int>{0, 2}));
}

TEST_F(IdSearchTest, OnAMailLogTheListReadsItsLinesAsMailLines) {
  // A mail line's second word is the handle: only the mail layout finds the sender.
  store_.Mail({{.id = "XYZ00002", .handle = "友人"}, {.id = "ABC01234"}, {.id = "XYZ00002", .handle = "友人"}});
  TLogListArgs args{0, {}, "メール", store_.Path("mail"), "MAIL"};
  TBroListDialog list("DIALOG_28", settings_, std::move(args), TWindowOpener{&makers_, &com_});
  ASSERT_TRUE(list.Create());
  drv_.RunUntilIdle();
  ASSERT_EQ(TDriver::Rows(list, res::kListBox).size(), 3u);

  AnswerId("XYZ00002");
  drv_.Menu(list, res::kListFindSenders);
  EXPECT_EQ(TDriver::Selected(list, res::kListBox).size(), 2u);
  for (int row : TDriver::Selected(list, res::kListBox))
    EXPECT_NE(TDriver::Rows(list, res::kListBox)[static_cast<std::size_t>(row)].find("XYZ00002"), std::string::npos);
}

}  // namespace
