// The library's helpers of the list windows: the text search over a list's lines, the direct
// download of a library file, and the bare-name check of download names.
#include <gtest/gtest.h>

#include <memory>

#include "dll/download_name.h"
#include "dll/lib_direct_dialog.h"
#include "dll/message_text.h"
#include "dll/scan_dialog.h"
#include "resources/search_dialog_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

// Tests two plain functions over tables of cases, IsBareFileName and TScanDialog::FindRows, and
// two dialogs through TListHelperTest. Each dialog test queues its modal handler before Execute
// and, inside the handler, each expected box before the click that raises it. Refused input must
// leave the dialog open, so one handler tries the bad input first and ends with input that is
// accepted.
TEST(DownloadNameTest, OnlyBareNamesPass) {
  for (const char* name : {"TOOL.LZH", "a.b", "ﾃｽﾄ.LZH", "表.LZH"})  // 表 ends in 0x5C, no folder
    EXPECT_TRUE(IsBareFileName(name)) << name;
  // A download name becomes a line of its own in the mok file, where a leading * begins a command.
  // Folder and drive parts, blanks and a Shift-JIS lead byte without its trail byte (\x82) are
  // refused as well.
  for (const char* name : {"", "..\\X.BAT", "../X", "DIR\\A.LZH", "C:A.LZH", "..", "A B.LZH", "*GO.LZH", "#1",
                           "A\tB", "\x82"})
    EXPECT_FALSE(IsBareFileName(name)) << name;
}

TEST(ScanDialogTest, FindsTheLinesThatHoldTheText) {
  const std::vector<std::string> rows = {"  101 ABC01234 件名 Linux", "  102 XYZ00002 表示について",
                                         "　   3 ABC01234 ソフト TOOL.LZH", "  104 abc01234 linux"};
  struct Case {
    const char* text;
    const char* kind;
    std::vector<int> rows;
  };
  // Rows count from 0: "abc0" is in the IDs of rows 0, 2 and 3, while row 1 has XYZ00002. 表 is the
  // bytes 0x95 0x5C, so a search by single bytes would wrongly find 0x5C in row 1.
  for (const Case& c : {Case{"LINUX", "RTN", {0, 3}},  // ASCII letters in any case
                        Case{"abc0", "RTN", {0, 2, 3}},
                        Case{"\x95\x5C", "RTN", {1}},  // 表 whole
                        Case{"\x5C", "RTN", {}},       // never the trail byte of 表
                        Case{"　", "LIB", {}},         // the mark column is not searched
                        Case{"", "RTN", {}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TScanDialog::FindRows(rows, c.text, c.kind), c.rows);
  }
}

struct TListHelperTest : ::testing::Test {
  testsupport::TTempDir dir;
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TListHelperTest() {
    res::AddSearchDialogTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    // Reservations are written to the file mok in this folder, where the download test reads them.
    settings.mokpath = dir.path().string();
  }
};

TEST_F(TListHelperTest, TheSearchSelectsTheFoundLinesOrSaysNoneWasFound) {
  owl::TWindow owner(nullptr, "list");
  ASSERT_TRUE(owner.Create());
  owl::TControlState state;
  state.id = 103;
  state.kind = owl::TControlKind::ListBox;
  // One search can find several lines, so the list has to allow more than one selected row.
  state.style = owl::CS_MULTIPLE;
  owner.AddControl(state);
  owl::TListBox list(&owner, 103);
  for (const char* row : {"  101 ABC 件名一", "  102 ABC 件名二", "  103 ABC 別件"}) list.AddString(row);
  // Selected beforehand to show that a successful search replaces the old selection: the result is
  // rows 0 and 1, without 2.
  list.SetSel(2, true);
  drv->ExpectModal(owl::TTemplateRef("DIALOG_12"), [&](owl::TDialog& d) {
    drv->Type(d, res::kScanText, "nothing");
    drv->ExpectBox(Message().GetText(msg::kTextScanNotFound));
    drv->Click(d, owl::IDOK);  // stays open
    drv->Type(d, res::kScanText, "件名");
    drv->Click(d, owl::IDOK);
  });
  TScanDialog scan(&owner, "DIALOG_12", &settings, list, "RTN");
  EXPECT_EQ(scan.Execute(), owl::IDOK);
  EXPECT_EQ(list.GetSelIndexes(), (std::vector<int>{0, 1}));
}

TEST_F(TListHelperTest, DirectDownloadChecksTheNumberAndTheNameThenReserves) {
  drv->ExpectModal(owl::TTemplateRef("DIALOG_27"), [&](owl::TDialog& d) {
    // The first OK comes with the number still empty, so the number is checked before the name.
    drv->ExpectBox(Message().GetError(msg::kErrorFileNumber));
    drv->Click(d, owl::IDOK);
    drv->Type(d, res::kDirectNumber, "12");
    drv->Type(d, res::kDirectName, "..\\AUTO.BAT");
    drv->ExpectBox(Message().GetError(msg::kErrorBareFileName));
    drv->Click(d, owl::IDOK);
    // The blanks around the name are trimmed before the check and the writing, though a blank
    // inside a name is refused.
    drv->Type(d, res::kDirectName, " TOOL.LZH ");
    drv->ExpectBox(Message().GetText(12));
    drv->Click(d, owl::IDOK);
  });
  TLibDirectDialog direct(nullptr, "DIALOG_27", settings, "FABC", 3);
  EXPECT_EQ(direct.Execute(), owl::IDOK);
  // The forum code and the 3 given to the constructor become the *GO and *LIB lines; the typed
  // number and name follow *DOWN.
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), "*GO FABC\r\n*LIB 3\r\n*DOWN PROT:BPL\r\n12\r\nTOOL.LZH\r\n");
}

}  // namespace
