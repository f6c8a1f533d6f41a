// The file list of a topic library: its lines from the SUB folders with the blank mark column, and
// the download, supplement and link blocks with the topic path and the library's own number.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/lists_fixture.h"
#include "lists/topic_fixture.h"
#include "lists/topic_library_list_dialog.h"
#include "resources/library_list_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;
using testsupport::LibraryListLine;

// Sets up the topic forum for each test. A test adds its library page, kind 'L', first and only
// then calls OpenLibrary, because the window is created and fills its list there.
class TopicLibraryListTest : public testsupport::TListsTest {
 protected:
  TopicLibraryListTest() { testsupport::BuildTopicForum(store_); }

  // Pushes the levels in order, the library's own number last: {3, 12, 5} is library 5 in the
  // folders 3 and 12. The entry text is fixed to library 5, so the levels passed should end in 5.
  // The reference holds as long as windows_ keeps the dialog.
  TSubLibDialog& OpenLibrary(std::vector<std::int16_t> levels) {
    Layer path;
    for (std::int16_t n : levels) path.Push(n, "entry");
    // This table ends with the method while the dialog lives on in windows_, so the dialog must
    // not need it afterwards.
    TMesInit navigatorTable;
    windows_.push_back(std::make_unique<TSubLibDialog>(nullptr, "DIALOG_11", settings_, navigatorTable,
                                                       Rebuild(testsupport::kTopicForum), path, "   5 ツール",
                                                       &makers_, &com_));
    auto& library = static_cast<TSubLibDialog&>(*windows_.back());
    EXPECT_TRUE(library.Create());
    drv_.RunUntilIdle();
    return library;
  }
};

TEST_F(TopicLibraryListTest, BlocksNameThePathTheLibraryAndTheWholeFileName) {
  store_.Topic(testsupport::kTopicForum, {{3, "ソフト"}})
      .SubTitleList({3, 12}, 5, {LibraryListLine(1, "ABCDEFGH.LZH"), LibraryListLine(2, "NODOT"),
                                 LibraryListLine(3, "..\\X.LZH")}, 'L');
  // A description waiting for file 1 of the forum's own library 5 marks nothing here.
  store_.File("hosoku/1.ﾎｿｸ", "FTOP\r\nLIB 5\r\n説明\r\n0\r\n" + std::string(10, '-') +
                                  LibraryListLine(1, "ABCDEFGH.LZH").substr(39) + "\r\n");
  TSubLibDialog& files = OpenLibrary({3, 12, 5});
  const std::vector<std::string> rows = TDriver::Rows(files, res::kLibFiles);
  ASSERT_EQ(rows.size(), 3u);  // newest first, each behind the blank mark
  // The full-width space takes two bytes in the list's text, hence the two-byte prefix.
  for (const std::string& row : rows) EXPECT_EQ(row.substr(0, 2), "　");
  EXPECT_EQ(rows[2], "　" + LibraryListLine(1, "ABCDEFGH.LZH"));

  // The forum's number from ScanForum begins a made-up name, followed by the library and a figure
  // from 0. The rows run newest first, so file 3 gets _5_0 and file 2 gets _5_1, while file 1
  // keeps its own name.
  const std::string slot = std::to_string(settings_.ScanForum(testsupport::kTopicForum));
  const std::string head = "*GO FTOP\n*TPC 3,12\n*LIB 5\n";
  drv_.Menu(files, res::kLibSelectAll);
  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(files, res::kLibReserve);
  EXPECT_EQ(Mok(), Crlf(head + "*DOWN PROT:BPL\n3\n" + slot + "_5_0.LZH\n" +  // a folder part: made up
                        head + "*DOWN PROT:BPL\n2\n" + slot + "_5_1.LZH\n" +  // no dot: made up
                        head + "*DOWN PROT:BPL\n1\nABCDEFGH.LZH\n"));

  // All three files are still selected from the reservation; after clearing, row 2, which is file
  // 1, is the only one in the next two blocks.
  drv_.Menu(files, res::kLibClearSel);
  drv_.SelectRow(files, res::kLibFiles, 2);
  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(files, res::kLibSupplement);
  // Only the end is compared, which leaves room for the reservation blocks written before this
  // one.
  EXPECT_TRUE(Mok().ends_with(Crlf(head + "*HOSOKU\n1\nABCDEFGH.LZH\n")));
  drv_.ExpectBox(Message().GetText(msg::kTextLinkWritten));
  drv_.Click(files, res::kLibLink);
  EXPECT_EQ(StoreFile("link.dat"), Crlf("%" + LibraryListLine(1, "ABCDEFGH.LZH") +
                                        "\n%*GO FTOP\n%*TPC 3,12\n%*LIB 5\n%*DOWN PROT:BPL\n%1\n%ABCDEFGH.LZH\n\n"));
}

// With a single level there is no folder to name: the 5 goes to the *LIB line and nothing is left
// for *TPC, which is still written. The library page accordingly lies directly in the forum's
// folder, under the empty path {}.
TEST_F(TopicLibraryListTest, ALibraryOfOneLevelWritesAnEmptyTopicLine) {
  store_.Topic(testsupport::kTopicForum, {{5, "ソフト"}}).SubTitleList({}, 5, {LibraryListLine(4, "TOOL.LZH")}, 'L');
  TSubLibDialog& files = OpenLibrary({5});
  drv_.SelectRow(files, res::kLibFiles, 0);
  drv_.ExpectBox(Message().GetText(msg::kTextMokWritten));
  drv_.Click(files, res::kLibReserve);
  EXPECT_EQ(Mok(), Crlf("*GO FTOP\n*TPC \n*LIB 5\n*DOWN PROT:BPL\n4\nTOOL.LZH\n"));
}

}  // namespace
