// The supplementary descriptions: the listings of the hosoku and download folders, the deletions by
// Enter and by a viewer, the download each kind of description reserves (with the checks on the
// lines that become instruction lines), and the FINDER reservation.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/lists_fixture.h"
#include "lists/supplement_list_dialog.h"
#include "lists/supplement_text.h"
#include "lists/supplement_viewer_dialog.h"
#include "platform/text/cp932.h"
#include "resources/supplement_templates.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;

// The tests write files through store_, open a dialog on them with a TWindowRequest and then look
// at the disk again with Has, so a deletion is judged by the file itself and not just by the rows
// shown.
class SupplementTest : public testsupport::TListsTest {
 protected:
  THosokuDialog& OpenList() {
    TWindowRequest r;
    r.kind = TWindowKind::Supplements;
    r.templateRef = "DIALOG_37";
    return Open<THosokuDialog>(r);
  }
  // The mode decides how the name is read: modes 0 and 1 take a bare file name from the hosoku and
  // the download folder, while kFullPath takes the whole path of a file in a library's folder.
  TLibBroDialog& OpenViewer(const std::string& name, int mode) {
    TWindowRequest r;
    r.kind = TWindowKind::SupplementViewer;
    r.templateRef = "DIALOG_39";
    r.path = name;
    r.listKind = mode;
    return Open<TLibBroDialog>(r);
  }
  // The viewer the supplement list opened last.
  static TLibBroDialog& LastViewer(THosokuDialog& list) {
    // Call this right after the row is selected, because the next selection opens another viewer
    // and that one then comes last.
    auto* viewer = dynamic_cast<TLibBroDialog*>(list.ChildWindows().Last());
    EXPECT_NE(viewer, nullptr);
    return *viewer;
  }
  bool Has(std::string_view relative) const { return dosfs::Exists(store_.Path(relative)); }
};

TEST_F(SupplementTest, TheListingsShowFinderLastAndOnlyInTheHosokuFolder) {
  // TOOL is written before EDIT, so the expected order is not that of creation. By name FINDER
  // would stand between the two, so its place at the end shows that it is added separately.
  store_.File("hosoku/TOOL.ﾎｿｸ", "FABC\r\n");
  store_.File("hosoku/EDIT.ﾎｿｸ", "FABC\r\n");
  store_.File("hosoku/FINDER", "x\r\n");
  store_.File("download/DONE.ﾎｿｸ", "FABC\r\n");
  // This file exists so that its absence from the download listing below means it was left out,
  // not that it was missing.
  store_.File("download/FINDER", "x\r\n");
  THosokuDialog& list = OpenList();
  EXPECT_EQ(TDriver::Rows(list, res::kHosokuFiles), (std::vector<std::string>{"EDIT.ﾎｿｸ", "TOOL.ﾎｿｸ", "FINDER"}));
  drv_.Click(list, res::kHosokuAfter);
  EXPECT_EQ(TDriver::Rows(list, res::kHosokuFiles), (std::vector<std::string>{"DONE.ﾎｿｸ"}));
  drv_.Click(list, res::kHosokuBefore);
  EXPECT_EQ(TDriver::Rows(list, res::kHosokuFiles).size(), 3u);

  // Enter deletes the picked file (a description can be fetched again) and lists the folder again.
  drv_.SelectRow(list, res::kHosokuFiles, 0);
  EXPECT_EQ(LastViewer(list).FileName(), "EDIT.ﾎｿｸ");  // picking opened its viewer
  // IDOK is the command that Enter sends to the dialog.
  drv_.Command(list, owl::IDOK);
  EXPECT_FALSE(Has("hosoku/EDIT.ﾎｿｸ"));
  EXPECT_EQ(TDriver::Rows(list, res::kHosokuFiles), (std::vector<std::string>{"TOOL.ﾎｿｸ", "FINDER"}));
}

TEST_F(SupplementTest, AViewerDeletesTheFileItShowsWhateverTheListShowsSince) {
  store_.File("hosoku/A.ﾎｿｸ", "FABC\r\n");
  store_.File("hosoku/B.ﾎｿｸ", "FABC\r\n");
  store_.File("download/C.ﾎｿｸ", "FABC\r\n");
  THosokuDialog& list = OpenList();
  drv_.SelectRow(list, res::kHosokuFiles, 0);
  // The reference is taken before row 1 is selected, since LastViewer would return B's viewer
  // afterwards.
  TLibBroDialog& viewerA = LastViewer(list);
  drv_.SelectRow(list, res::kHosokuFiles, 1);  // the list's selection moves on to B
  drv_.Click(viewerA, res::kLibBroDelete);
  EXPECT_FALSE(viewerA.IsWindow());
  EXPECT_FALSE(Has("hosoku/A.ﾎｿｸ"));
  EXPECT_TRUE(Has("hosoku/B.ﾎｿｸ"));
  EXPECT_EQ(TDriver::Rows(list, res::kHosokuFiles), (std::vector<std::string>{"B.ﾎｿｸ"}));

  drv_.Click(list, res::kHosokuAfter);
  drv_.SelectRow(list, res::kHosokuFiles, 0);
  TLibBroDialog& viewerC = LastViewer(list);
  // B now stands in row 0 of the list, where C stood. A deletion that went by the list's row or
  // folder would hit B instead of C.
  drv_.Click(list, res::kHosokuBefore);  // the list shows the other folder meanwhile
  drv_.Click(viewerC, res::kLibBroDelete);
  EXPECT_FALSE(Has("download/C.ﾎｿｸ"));
  EXPECT_TRUE(Has("hosoku/B.ﾎｿｸ"));

  // A description of a library's folder deletes itself.
  store_.File("FABC/LIB02/3.ﾎｿｸ", "FABC\r\nLIB 2\r\n");
  TLibBroDialog& own = OpenViewer(store_.Path("FABC/LIB02/3.ﾎｿｸ"), TLibBroDialog::kFullPath);
  drv_.Click(own, res::kLibBroDelete);
  EXPECT_FALSE(Has("FABC/LIB02/3.ﾎｿｸ"));
}

TEST_F(SupplementTest, EachDescriptionReservesItsDownloadOrRefusesLinesThatCannotBeInstructions) {
  struct Case {
    const char* what;
    std::string file;  // under logpath
    // 0 is the hosoku folder, 1 the download folder and 2 a full path; it must agree with the
    // folder in the file field.
    int mode;
    std::string text;
    const char* box;   // expected box ("" none)
    std::string mok;   // "" nothing written
  };
  // The text's first two lines become "*GO" and "*LIB", which is why they are checked before
  // anything is written. The made-up name joins forum code, two-digit library and three-digit file
  // number: FABC, 2 and 3 give FABC02.003. A long code is shortened to six letters, so FABCDEFG
  // becomes FABCDG, its first five letters and its last.
  const Case cases[] = {
      {"a description under the file's name", "hosoku/TOOL.ﾎｿｸ", 0, "FABC\nLIB 2\n説明\nファイル名: EDIT.LZH\n", "",
       "*GO FABC\n*LIB 2\n*DOWN TOOL PROT:BPL\nTOOL.LZH\n"},
      {"a made-up name: the last line naming an archive", "download/12_2_5.ﾎｿｸ", 1,
       "FABC\nLIB 2\nファイル名: OLD.LZH\nファイル名: REAL.LZH\n", "",
       "*GO FABC\n*LIB 2\n*DOWN REAL PROT:BPL\nREAL.LZH\n"},
      {"a made-up name and no archive named: UNKNOWN after the warning", "hosoku/12_2_5.ﾎｿｸ", 0, "FABC\nLIB 2\n説明\n",
       "後でMOKファイルを編集して下さい", "*GO FABC\n*LIB 2\n*DOWN UNKNOWN PROT:BPL\nUNKNOWN.LZH\n"},
      {"a library folder's file names its archive", "FABC/LIB02/3.ﾎｿｸ", 2, "FABC\nLIB 2\n名前: TOOL.LZH\n", "",
       "*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n3\nTOOL.LZH\n"},
      {"a lower-case extension names none: the made-up name", "FABC/LIB02/3.ﾎｿｸ", 2,
       "FABCDEFG\nLIB 2\n名前: tool.lzh\n", "", "*GO FABCDEFG\n*LIB 2\n*DOWN PROT:BPL\n3\nFABCDG02.003\n"},
      {"a name with a folder part is not taken", "FABC/LIB02/3.ﾎｿｸ", 2, "FABC\nLIB 2\n名前: C:\\..\\X.LZH\n", "",
       "*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n3\nFABC02.003\n"},
      {"a forum line that is no forum code", "hosoku/TOOL.ﾎｿｸ", 0, "ABC/../X\nLIB 2\n",
       "フォーラムコードかライブラリ番号", ""},
      {"a library line that is no library", "hosoku/TOOL.ﾎｿｸ", 0, "FABC\nQUIT\n", "フォーラムコードかライブラリ番号",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Mok() is compared as a whole, so a block left by the previous case would fail this one.
    std::filesystem::remove(env_.Root() / "mok" / "mok");
    store_.File(c.file, Crlf(c.text));
    // For modes 0 and 1 the folder is cut off at the first slash: "hosoku/TOOL.ﾎｿｸ" is passed as
    // "TOOL.ﾎｿｸ".
    const std::string name = c.mode == 2 ? store_.Path(c.file) : c.file.substr(c.file.find('/') + 1);
    TLibBroDialog& viewer = OpenViewer(name, c.mode);
    EXPECT_TRUE(TDriver::Enabled(viewer, res::kLibBroReserve));
    EXPECT_FALSE(TDriver::Enabled(viewer, res::kLibBroFinder));
    // The box has to be announced before the click, because it comes up while the click is being
    // handled.
    if (*c.box) drv_.ExpectBox(c.box);
    drv_.Click(viewer, res::kLibBroReserve);
    EXPECT_EQ(Mok(), Crlf(c.mok));
    EXPECT_EQ(viewer.IsWindow(), c.mok.empty());  // it closes once the download is reserved
  }

  // Here the box appears during opening, so it is announced before OpenViewer. The viewer still
  // opens, with no lines.
  drv_.ExpectBox(Message().GetError(msg::kErrorSupplementOpen));
  TLibBroDialog& missing = OpenViewer("GONE.ﾎｿｸ", 0);
  EXPECT_TRUE(TDriver::Rows(missing, res::kLibBroLines).empty());
}

TEST_F(SupplementTest, FinderTurnsThreeHighlightedLinesIntoOneDownload) {
  // The file line: the name in columns 6-13, the extension in 14-17; the others' values from 16.
  const std::string file = "  12  ABC     .LZH  1024 データ";
  // Columns count bytes from 0 in code page 932: five double-byte characters take 10 and six
  // blanks follow, so the value starts at 16.
  const std::string forum = "フォーラム      FABC";
  const std::string library = "ライブラリ      2";
  // Rows 0 to 4 are the heading, the good file line, a file line that stops at column 16, the
  // forum and the library; the cases below pick rows by these numbers.
  store_.File("hosoku/FINDER", Crlf("検索結果\n" + file + "\n  13  ABC     .LZ\n" + forum + "\n" + library + "\n"));
  // The lower-case name is deliberate: it must still switch the viewer to the FINDER button.
  TLibBroDialog& finder = OpenViewer("finder", 0);
  EXPECT_FALSE(TDriver::Enabled(finder, res::kLibBroReserve));
  EXPECT_TRUE(TDriver::Enabled(finder, res::kLibBroFinder));
  ASSERT_EQ(TDriver::Rows(finder, res::kLibBroLines).size(), 5u);  // FINDER has no forum and library lines

  struct Case {
    const char* what;
    std::vector<int> rows;
    bool written;
  };
  // The case that writes must stay last, because the MOK file is not removed between cases and the
  // failing ones expect it to be empty.
  for (const Case& c : {Case{"two lines are too few", {1, 3}, false},
                        Case{"a file line that ends before column 17", {2, 3, 4}, false},
                        Case{"the file, forum and library lines", {1, 3, 4}, true}}) {
    SCOPED_TRACE(c.what);
    // Index -1 clears every row. Without it the rows of the previous case would stay highlighted
    // and add to this case's count.
    owl::TListBox(&finder, res::kLibBroLines).SetSel(-1, false);
    for (int row : c.rows) drv_.SelectRow(finder, res::kLibBroLines, row);
    drv_.ExpectBox(c.written ? Message().GetText(msg::kTextFinderWritten) : Message().GetError(msg::kErrorHighlight));
    drv_.Click(finder, res::kLibBroFinder);
    EXPECT_EQ(Mok(), c.written ? Crlf("*GO FABC\n*LIB 2\n*DOWN ABC PROT:BPL\nABC.LZH\n") : "");
  }
  EXPECT_TRUE(finder.IsWindow());  // it stays open for the next file
}

TEST(SupplementTextTest, ArchiveNamesAreCutAtTheirLimitsAndMustBeBare) {
  struct Case {
    const char* line;
    const char* name;
  };
  // The name ends with the extension, so " (1024)" is dropped, and it reaches back at most twelve
  // bytes: the 16 bytes of TOOLONGNAME1.LZH lose their first four. A name with a folder part gives
  // an empty result rather than a shortened name.
  for (const Case& c : {Case{"ファイル名: TOOL.LZH (1024)", "TOOL.LZH"},
                        Case{"ファイル名:TOOLONGNAME1.LZH", "ONGNAME1.LZH"},  // at most twelve bytes
                        Case{"A.ZIP: B.LZH", "B.LZH"},                        // .LZH is looked for first
                        Case{"名前: T O O L.LZH", "TOOL.LZH"},                // blanks are dropped
                        Case{"名前: ..\\X.LZH", ""}, Case{"名前: tool.lzh", ""}, Case{"説明だけ", ""}})
    EXPECT_EQ(lists::ArchiveNameOf(c.line), c.name) << cp932::ToUtf8(c.line);
  // Both numbers are padded with zeros: library 7 becomes 07 and file 12 becomes 012.
  EXPECT_EQ(lists::MadeUpArchiveName("FAB", 7, 12), "FAB07.012");
}

}  // namespace
