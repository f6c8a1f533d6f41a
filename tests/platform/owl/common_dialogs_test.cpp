// The file, font and colour dialogs, scripted through the headless driver as a member uses them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/color_dialog.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/font_dialog.h"
#include "platform/owl/palette.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

using driver::TDriver;
using owl::TFileDialog;

// ParseFilter cuts a bar-separated string into pairs of label and pattern list. The cases compare
// the whole vector, so the number and order of the pairs count too. Several patterns in one pair
// stay joined by ';' for MatchesAny to split later.
TEST(FileDialog, FilterPairsAndPatterns) {
  using TPairs = std::vector<std::pair<std::string, std::string>>;
  struct {
    const char* what;
    std::string filter;
    TPairs pairs;
  } cases[] = {
      {"two pairs, several patterns in one", "テキスト (*.txt)|*.txt;*.log|すべて (*.*)|*.*",
       {{"テキスト (*.txt)", "*.txt;*.log"}, {"すべて (*.*)", "*.*"}}},
      {"a closing bar", "Text|*.txt|", {{"Text", "*.txt"}}},
      {"a trail byte 0x7C is no bar", "ポイント|*.pnt", {{"ポイント", "*.pnt"}}},
      {"a pair without patterns is dropped", "None||Text|*.txt", {{"Text", "*.txt"}}},
      {"no filter: all files", "", {{"*.*", "*.*"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(owl::ParseFilter(c.filter), c.pairs) << c.what;
  EXPECT_TRUE(owl::MatchesAny("*.txt; *.log", "A.LOG"));  // a space after ';', any case
  EXPECT_FALSE(owl::MatchesAny("*.txt; *.log", "a.dat"));
  // An empty pattern list matches nothing. ParseFilter differs here: it turns an empty filter into
  // the pair for "*.*".
  EXPECT_FALSE(owl::MatchesAny("", "a.txt"));
}

// The files are written out of alphabetical order, so the sorted rows expected later do not simply
// follow creation order. c.log lies outside the first filter, and d.txt shows that a listing stops
// at one folder. The request uses the first filter pair unless a test changes it.
struct TFolder {
  TFolder() {
    testsupport::WriteBytes(dir.path() / "b.txt", "x");
    testsupport::WriteBytes(dir.path() / "a.txt", "x");
    testsupport::WriteBytes(dir.path() / "c.log", "x");
    testsupport::WriteBytes(dir.path() / "sub" / "d.txt", "x");
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
    request.initialDir = dir.path().string();
  }
  testsupport::TTempDir dir;
  owl::TOpenSaveRequest request;
};

// The lambda given to ExpectModal does not run at once: it plays the user while the FileDialog
// call below it is open. It holds references to f and drv, so both must outlive that call, and the
// last command of the script decides the path returned.
TEST(FileDialog, BrowsesFoldersByTheFilterAndChecksTheTypedName) {
  TFolder f;
  // This turns the typed "none" into "none.txt" and "a" into "a.txt" further down.
  f.request.defaultExt = "txt";
  f.request.mustExist = true;
  TDriver drv;
  drv.ExpectModal(owl::TTemplateRef("FILEOPEN"), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Text(d, TFileDialog::kFolderText), f.dir.path().string());
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFileList), (std::vector<std::string>{"a.txt", "b.txt"}));  // sorted
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFolderList), (std::vector<std::string>{"..", "sub"}));
    // Item 1 is the "All Files" pair, which brings c.log into the list. It stays in force while
    // the script visits the subfolder.
    drv.ChooseItem(d, TFileDialog::kFilterCombo, 1);
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFileList), (std::vector<std::string>{"a.txt", "b.txt", "c.log"}));
    drv.DoubleClickRow(d, TFileDialog::kFolderList, 1);
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFileList), std::vector<std::string>{"d.txt"});
    drv.DoubleClickRow(d, TFileDialog::kFolderList, 0);  // ".." goes back
    EXPECT_EQ(TDriver::Text(d, TFileDialog::kFolderText), f.dir.path().string());
    // A typed wildcard becomes the filter; a typed folder is entered.
    drv.Type(d, TFileDialog::kNameEdit, "*.log");
    // OK on a wildcard does not choose a file. The pattern becomes the first filter entry, the
    // list is read again and the name field is emptied for the next input.
    drv.Command(d, owl::IDOK);
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFileList), std::vector<std::string>{"c.log"});
    EXPECT_EQ(TDriver::Rows(d, TFileDialog::kFilterCombo).front(), "*.log");
    EXPECT_EQ(TDriver::Text(d, TFileDialog::kNameEdit), "");
    drv.Type(d, TFileDialog::kNameEdit, "sub");
    drv.Command(d, owl::IDOK);
    EXPECT_EQ(TDriver::Text(d, TFileDialog::kFolderText), f.dir / "sub");
    // Enter in the folder list opens the folder with the caret.
    drv.SelectRow(d, TFileDialog::kFolderList, 0);
    // SelectRow has put the caret on "..", so OK goes up from sub to the starting folder instead
    // of accepting a name.
    drv.Command(d, owl::IDOK);
    EXPECT_EQ(TDriver::Text(d, TFileDialog::kFolderText), f.dir.path().string());
    // Three presses of OK so far (wildcard, typed folder, folder row) have navigated without
    // closing the dialog.
    ASSERT_TRUE(d.IsWindow());
    // A missing file is refused with a box; the default extension is added to a name without one.
    drv.ExpectBox("ファイルが見つかりません");
    drv.Type(d, TFileDialog::kNameEdit, "none");
    drv.Command(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    // The box names "none.txt" although "none" was typed, so the extension is added before the
    // file is looked up.
    EXPECT_NE(drv.Boxes().back().text.find("none.txt"), std::string::npos);
    drv.Type(d, TFileDialog::kNameEdit, "a");
    // "a" is completed to "a.txt", which exists, so this OK ends the dialog. The "*.log" filter
    // still in force does not restrict a typed name.
    drv.Command(d, owl::IDOK);
  });
  EXPECT_EQ(drv.App().FileDialog(f.request), f.dir / "a.txt");
  // A double click on a file chooses it.
  drv.ExpectModal(std::nullopt, [&](owl::TDialog& d) { drv.DoubleClickRow(d, TFileDialog::kFileList, 1); });
  // The second dialog starts from the request again: its rows are a.txt and b.txt, and row 1 is
  // b.txt. Under the "*.log" typed before there would be no row 1.
  EXPECT_EQ(drv.App().FileDialog(f.request), f.dir / "b.txt");
  drv.AnswerFileDialog(std::nullopt);
  EXPECT_EQ(drv.App().FileDialog(f.request), std::nullopt);
  // Three dialogs have been requested by now, but the record holds one: the call answered through
  // AnswerFileDialog, not the two played by a script.
  ASSERT_EQ(drv.FileRequests().size(), 1u);
  EXPECT_EQ(drv.FileRequests()[0].filter, f.request.filter);
}

TEST(FileDialog, SavingOverAFileAsksFirst) {
  TFolder f;
  f.request.save = true;
  f.request.overwritePrompt = true;
  TDriver drv;
  // The answer travels with the expectation. IDNO returns the user to the open dialog with the
  // name still typed, so the second OK asks again and needs its own expectation, set inside the
  // script.
  drv.ExpectBox("上書きしますか", owl::IDNO);
  drv.ExpectModal(owl::TTemplateRef("FILESAVE"), [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "名前を付けて保存");
    drv.Type(d, TFileDialog::kNameEdit, "a.txt");
    drv.Command(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.ExpectBox("上書きしますか", owl::IDYES);
    drv.Command(d, owl::IDOK);
  });
  EXPECT_EQ(drv.App().FileDialog(f.request), f.dir / "a.txt");
  drv.AnswerFileDialog(f.dir / "new.txt");  // a new file: no question
  EXPECT_EQ(drv.App().FileDialog(f.request), f.dir / "new.txt");
}

// The heights agree with 96 dots per inch and rounding: 14 points is 14 * 96 / 72 = 18.67, so -19,
// and back 19 * 72 / 96 = 14.25, so 14. The minus sign marks a character height, as in a LOGFONT;
// PointsOfHeight accepts either sign.
TEST(FontDialog, OffersFacesAndSizesAndAnswersALogfontHeight) {
  struct {
    int points;
    int height;
  } sizes[] = {{9, -12}, {10, -13}, {12, -16}, {14, -19}, {16, -21}};
  for (const auto& s : sizes) {
    EXPECT_EQ(owl::HeightOfPoints(s.points), s.height) << s.points;
    EXPECT_EQ(owl::PointsOfHeight(s.height), s.points) << s.points;
    EXPECT_EQ(owl::PointsOfHeight(-s.height), s.points) << s.points;
  }
  TDriver drv;
  owl::TFontRequest initial{owl::TFont{"Mincho", -16}, owl::Rgb(1, 2, 3)};
  // A face the list lacks is added and chosen; the size row is the initial size.
  drv.ExpectModal(owl::TTemplateRef("CHOOSEFONT"), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Rows(d, owl::TFontDialog::kFaceList).back(), "Mincho");
    EXPECT_EQ(TDriver::Selected(d, owl::TFontDialog::kFaceList), std::vector<int>{3});
    EXPECT_EQ(TDriver::Selected(d, owl::TFontDialog::kSizeList), std::vector<int>{3});  // 12 points
    drv.Command(d, owl::IDOK);
  });
  auto kept = drv.App().ChooseFont(initial);
  ASSERT_TRUE(kept);
  // OK without a change gives back the initial font, so its height survives the trip through the
  // size list.
  EXPECT_EQ(kept->font, initial.font);
  drv.AnswerFont(owl::TFont{"ＭＳ 明朝", -19});
  auto font = drv.App().ChooseFont(initial);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->font.face, "ＭＳ 明朝");
  EXPECT_EQ(font->font.height, -19);
  // AnswerFont supplies a font only; the colour is carried over from the request.
  EXPECT_EQ(font->color, initial.color);
  drv.AnswerFont(std::nullopt);
  EXPECT_EQ(drv.App().ChooseFont(initial), std::nullopt);
  // A size the dialog does not offer fails the script.
  drv.AnswerFont(owl::TFont{"ＭＳ 明朝", -17});
  // The failure reported by the driver is the expected result here: the macro catches it and fails
  // only if no such message appears.
  EXPECT_NONFATAL_FAILURE(drv.App().ChooseFont(initial), "does not offer");
}

TEST(ColorDialog, OffersThePaletteFromTheNearestColour) {
  TDriver drv;
  drv.ExpectModal(owl::TTemplateRef("CHOOSECOLOR"), [&](owl::TDialog& d) {
    std::vector<std::string> rows = TDriver::Rows(d, owl::TColorDialog::kColorList);
    // This has to be an ASSERT because rows[8] is read next. It leaves only the lambda, not the
    // whole test.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[8], "暗い灰色 (128 128 128)");
    // The initial colour 176 179 176 is not in the palette. It is 16, 13 and 16 away from 192 192
    // 192 but 48, 51 and 48 away from 128 128 128, so row 7 is chosen.
    EXPECT_EQ(TDriver::Selected(d, owl::TColorDialog::kColorList), std::vector<int>{7});  // 192 192 192
    drv.DoubleClickRow(d, owl::TColorDialog::kColorList, 8);
  });
  EXPECT_EQ(drv.App().ChooseColor(owl::Rgb(176, 179, 176)), owl::Rgb(128, 128, 128));
  drv.AnswerColor(owl::Rgb(0, 0, 255));
  EXPECT_EQ(drv.App().ChooseColor(0), owl::Rgb(0, 0, 255));
  drv.AnswerColor(std::nullopt);
  EXPECT_EQ(drv.App().ChooseColor(0), std::nullopt);
  // NearestColor answers a palette index, not a colour, and it is the same 7 as the row selected
  // in the dialog.
  EXPECT_EQ(owl::NearestColor(owl::Rgb(176, 179, 176)), 7);
}

}  // namespace
