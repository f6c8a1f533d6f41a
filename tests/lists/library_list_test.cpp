// The library list: the blocks of downloads, descriptions and links with their file names, the
// 799-line limit, the marks of the supplementary descriptions, sorting and writing the list back,
// and the CSV export.
#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "lists/library_list_dialog.h"
#include "lists/lists_fixture.h"
#include "lists/supplement_viewer_dialog.h"
#include "resources/library_list_template.h"

namespace {

using driver::TDriver;
using testsupport::Crlf;
using testsupport::LibraryListLine;

class LibraryListTest : public testsupport::TListsTest {
 protected:
  // Library 2 of FABC with these files (numbered 1, 2, ... in the file); its file list as the room
  // list opens it (the list shows the last file line first).
  TLibDialog& OpenLibrary(const std::vector<std::string>& files) {
    store_.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Library(2, "ソフト", files);
    return OpenLibraryAsIs();
  }
  TLibDialog& OpenLibraryAsIs() {
    TWindowRequest r;
    r.kind = TWindowKind::LibraryList;
    r.templateRef = "DIALOG_11";
    r.index = Rebuild("FABC");
    r.position = 0;
    r.title = "   2     3     0  96/01/01  ソフト";
    return Open<TLibDialog>(r);
  }
  // A list file of these numbers (each line names <n>.LZH).
  void NumberedList(const std::vector<int>& numbers) {
    std::vector<std::string> lines;
    for (int n : numbers) lines.push_back(LibraryListLine(n, std::to_string(n) + ".LZH"));
    store_.Lines("FABC/FABC.L02", lines);
  }
  std::vector<int> FileNumbers(const owl::TWindow& w) {
    std::vector<int> out;
    for (const std::string& row : TDriver::Rows(w, res::kLibFiles)) out.push_back(std::stoi(row.substr(2)));
    return out;
  }
  // A supplementary description of file `file` of library 2 in `folder` under logpath.
  void Supplement(const std::string& folder, int file, const std::string& fileName) {
    const std::string entry = std::string(10, '-') + std::string(LibraryListLine(file, fileName)).substr(39);
    store_.File(folder + "/" + std::to_string(file) + ".ﾎｿｸ",
                "FABC\r\nLIB 2\r\n説明\r\n0\r\n" + entry + "\r\n本文\r\n");
  }
};

TEST_F(LibraryListTest, EachReservationWritesOneBlockPerLineWithABareName) {
  // Shown newest first: row 0 is file 4, row 3 file 1.
  TLibDialog& files = OpenLibrary({"TOOL.LZH", "NODOT", "..\\X.BAT", "AB.LZHXYZ"});
  const std::string slot = std::to_string(settings_.ScanForum("FABC"));
  drv_.Menu(files, res::kLibSelectAll);
  drv_.ExpectBox(Message().GetText(12));
  drv_.Click(files, res::kLibReserve);
  EXPECT_EQ(Mok(), Crlf("*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n4\nAB.LZH\n"
                        "*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n3\n" + slot + "_2_1.LZH\n"   // a folder part: made up
                        "*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n2\n" + slot + "_2_2.LZH\n"   // no dot: made up
                        "*GO FABC\n*LIB 2\n*DOWN PROT:BPL\n1\nTOOL.LZH\n"));
  // A second batch numbers its made-up names on.
  drv_.Menu(files, res::kLibClearSel);
  drv_.SelectRow(files, res::kLibFiles, 2);
  drv_.ExpectBox(Message().GetText(12));
  drv_.Click(files, res::kLibSupplement);
  EXPECT_NE(Mok().find(Crlf("*GO FABC\n*LIB 2\n*HOSOKU\n2\n" + slot + "_2_4.LZH\n")), std::string::npos);
  EXPECT_EQ(files.ReservationCount(), 5);
  // The link block repeats the list line behind its mark.
  drv_.ExpectBox(Message().GetText(37));
  drv_.Click(files, res::kLibLink);
  EXPECT_EQ(StoreFile("link.dat"), Crlf("%" + LibraryListLine(2, "NODOT") + "\n%*GO FABC\n%*LIB 2\n%*DOWN PROT:BPL\n%2\n%" +
                                        slot + "_2_5.LZH\n\n"));
}

TEST_F(LibraryListTest, At800SelectedLinesNothingIsWritten) {
  std::vector<std::string> names;
  for (int i = 1; i <= 800; ++i) names.push_back("F" + std::to_string(i) + ".LZH");
  TLibDialog& files = OpenLibrary(names);
  drv_.Menu(files, res::kLibSelectAll);
  drv_.ExpectBox(Message().GetError(62));
  drv_.Click(files, res::kLibReserve);
  EXPECT_EQ(Mok(), "");
  drv_.SelectRow(files, res::kLibFiles, 0);  // 799 left
  drv_.ExpectBox(Message().GetText(12));
  drv_.Click(files, res::kLibReserve);
  const std::string mok = Mok();
  EXPECT_EQ(std::count(mok.begin(), mok.end(), '\n'), 799 * 5);
}

TEST_F(LibraryListTest, WritingTheListBackKeepsItReadableAndEachListItsBackup) {
  TLibDialog& files = OpenLibrary({"A.LZH", "B.LZH", "C.LZH"});
  store_.Lines("FABC/FABC.L03", {LibraryListLine(1, "OTHER.LZH")});  // another library of the forum
  store_.Lines("FABC/FABC.L03.BAK", {"library 3's own backup"});
  const std::string before = StoreFile("FABC/FABC.L02");
  drv_.SelectRow(files, res::kLibFiles, 1);
  drv_.Menu(files, res::kLibDelete);
  drv_.Menu(files, res::kLibWrite);
  EXPECT_EQ(StoreFile("FABC/FABC.L02"), Crlf(LibraryListLine(1, "A.LZH") + "\n" + LibraryListLine(3, "C.LZH") + "\n"));
  EXPECT_EQ(StoreFile("FABC/FABC.L02.BAK"), before);
  EXPECT_EQ(StoreFile("FABC/FABC.L03.BAK"), Crlf("library 3's own backup\n"));
  TLibDialog& again = OpenLibraryAsIs();
  EXPECT_EQ(TDriver::Rows(again, res::kLibFiles), TDriver::Rows(files, res::kLibFiles));
}

TEST_F(LibraryListTest, SortWritesEachNumberOnceAscendingAndShowsThemDescending) {
  TLibDialog& files = OpenLibrary({"X.LZH"});
  NumberedList({7, 5, 9, 7});
  drv_.Menu(files, res::kLibReload);
  drv_.Click(files, res::kLibSort);
  EXPECT_EQ(StoreFile("FABC/FABC.L02"),
            Crlf(LibraryListLine(5, "5.LZH") + "\n" + LibraryListLine(7, "7.LZH") + "\n" + LibraryListLine(9, "9.LZH") + "\n"));
  EXPECT_EQ(FileNumbers(files), (std::vector<int>{9, 7, 5}));

  // A list longer than the window: the lines it does not show are sorted into the file too.
  std::vector<int> many;
  for (int n = 1000; n >= 1; --n) many.push_back(n);
  NumberedList(many);
  drv_.ExpectBox("ログ整理を行ってください");
  TLibDialog& big = OpenLibraryAsIs();
  drv_.Click(big, res::kLibSort);
  const std::string sorted = StoreFile("FABC/FABC.L02");
  EXPECT_EQ(std::count(sorted.begin(), sorted.end(), '\n'), 1000);
  EXPECT_EQ(sorted.substr(0, sorted.find("\r\n")), LibraryListLine(1, "1.LZH"));
  EXPECT_EQ(FileNumbers(big).front(), 1000);
  EXPECT_EQ(FileNumbers(big).size(), 800u);
}

TEST_F(LibraryListTest, SupplementsMarkTheirFilesAndAreFound) {
  store_.Forum("FABC", "ＡＢＣフォーラム").Library(2, "ソフト", {"A.LZH", "B.LZH", "C.LZH"});
  Supplement("hosoku", 1, "A.LZH");
  Supplement("hosoku", 2, "B.LZH");
  Supplement("FABC/LIB02", 2, "B.LZH");  // also kept in the library's folder: that mark wins
  Supplement("download", 3, "C.LZH");
  store_.File("hosoku/9.ﾎｿｸ", "FOTHER\r\nLIB 2\r\nx\r\n0\r\n----------C.LZH\r\n");  // another forum's
  TLibDialog& files = OpenLibraryAsIs();
  std::vector<std::string> marks;
  for (const std::string& row : TDriver::Rows(files, res::kLibFiles)) marks.push_back(row.substr(0, 2));
  EXPECT_EQ(marks, (std::vector<std::string>{"★", "◎", "・"}));  // files 3, 2, 1
  drv_.Menu(files, res::kLibBeforeDownload);
  EXPECT_EQ(TDriver::Selected(files, res::kLibFiles), (std::vector<int>{1, 2}));
  drv_.Menu(files, res::kLibAfterDownload);
  EXPECT_EQ(TDriver::Selected(files, res::kLibFiles), (std::vector<int>{0}));
  // Picking the file kept in the library's folder opens its description.
  drv_.Menu(files, res::kLibClearSel);
  drv_.SelectRow(files, res::kLibFiles, 1);
  const TLibBroDialog* viewer = nullptr;
  for (owl::TWindow* w : drv_.Windows())
    if (auto* v = dynamic_cast<const TLibBroDialog*>(w); v && w->Parent() == &files) viewer = v;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Mode(), TLibBroDialog::kFullPath);
  EXPECT_EQ(viewer->FilePath(), dosfs::Join(store_.Path("FABC/LIB02"), "2.ﾎｿｸ"));
}

TEST_F(LibraryListTest, CsvExportWritesTheSelectedLinesOrAllAndCancelWritesNothing) {
  TLibDialog& files = OpenLibrary({"A.LZH", "B.LZH"});
  const std::string csv = (env_.Root() / "list.prn").string();
  drv_.ExpectBox(Message().GetText(29), win::IDYES);
  drv_.AnswerFileDialog(std::nullopt);
  drv_.Menu(files, res::kLibCsv);
  EXPECT_FALSE(std::filesystem::exists(csv));
  drv_.ExpectBox(Message().GetText(29), win::IDYES);
  drv_.AnswerFileDialog(csv);
  drv_.Menu(files, res::kLibCsv);
  const auto csvLine = [](int n, const char* name) { return "\"FABC\",\"LIB 2\",\"" + LibraryListLine(n, name) + "\"\n"; };
  EXPECT_EQ(testsupport::ReadBytes(csv), Crlf(csvLine(1, "A.LZH") + csvLine(2, "B.LZH")));
}

}  // namespace
