// The first-run set-up's own pages: the method page and the quick set-up with its checks, the access
// point, the outside line and the kind of computer.
#include <sys/stat.h>

#include "setup/quick_setup_page.h"
#include "setup/select_setup_page.h"
#include "setup/setup_fixture.h"

namespace {

using driver::TDriver;
using testsupport::TSetupPageTest;
using testsupport::WriteBytes;

// The same settings serve all four cases, so each run opens on the result the former one left, and
// radio 101 must still come up checked. The closing button outranks the radio: 102 with OK gives
// 1, but 102 with Cancel gives 3.
TEST_F(TSetupPageTest, MethodPageReportsCustomQuickOrAbort) {
  struct Case {
    int click;   // radio to click, 0 none
    int button;  // button that closes the page
    int result;
  } cases[] = {{0, owl::IDOK, 2}, {102, owl::IDOK, 1}, {101, owl::IDOK, 2}, {102, owl::IDCANCEL, 3}};
  for (const Case& c : cases) {
    // The script has to be queued before Execute, which does not return until the dialog is
    // closed.
    drv.ExpectModal(owl::TTemplateRef(81), [&](owl::TDialog& d) {
      EXPECT_EQ(TDriver::Check(d, 101), 1);
      if (c.click) drv.Click(d, c.click);
      drv.Click(d, c.button);
    });
    TSelectSetupDialog(&parent, 81, settings).Execute();
    EXPECT_EQ(settings.setupResult, c.result) << c.click << " " << c.button;
  }
}

// Puts a small phone table in the working directory before each test. The base class is built
// first, so env is ready when table takes its path from it.
struct TQuickPageTest : TSetupPageTest {
  std::string table = (env.Cwd() / "phone.dat").string();
  TQuickPageTest() {
    std::string line = "03   東京        03-0001 * 03-0003 03-0004 *";
    // Pads the entry with spaces to 51. resize counts bytes, so each kanji of the place name takes
    // more than one of them.
    line.resize(51, ' ');
    WriteBytes(table, "[FENICS-ROAD 1,2]\r\n" + line + "\r\n[FENICS-ROAD 3,4]\r\n" + line + "\r\n");
  }
  // Fills the four edits of the member and the access point.
  void Fill(owl::TDialog& d, const std::string& area = "03") {
    drv.Type(d, 101, "山田太郎");
    drv.Type(d, 102, "ABC01234");
    drv.Type(d, 103, "secret");
    drv.Type(d, 104, area);
  }
  // Reads table at the time of the call, so a test may point it elsewhere first. Each call builds
  // a new dialog on the same settings and com, and what one run stores is there for the next.
  void Run(const std::function<void(owl::TDialog&)>& handler) {
    drv.ExpectModal(owl::TTemplateRef(82), handler);
    TQuickSetupDialog(&parent, 82, com, table).Execute();
  }
};

// OK stops at the first check that fails, so each round mends one field and the next click reaches
// the next check.
TEST_F(TQuickPageTest, TheChecksComeInOrderAndNothingIsWrittenBeforeAllPass) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(settings.setupResult, 2);
    for (int id : {105, 107, 57, 62}) EXPECT_EQ(TDriver::Check(d, id), 1) << id;
    // Compared with the whole mask, so that all bits of the style must be set.
    EXPECT_EQ(TDriver::Control(d, 103).style & owl::CS_PASSWORD, owl::CS_PASSWORD);
    drv.ExpectBox("名前を入力してから");
    drv.Click(d, owl::IDOK);
    drv.Type(d, 101, "山田太郎");
    drv.ExpectBox("ＩＤ番号を入力してから");
    drv.Click(d, owl::IDOK);
    // Eight characters like the valid number, with a space in place of the 0, so the length alone
    // cannot be the reason for the refusal.
    drv.Type(d, 102, "ABC 1234");
    drv.ExpectBox(Message().GetError(msg::kErrorMemberIdForm));
    drv.Click(d, owl::IDOK);
    drv.Type(d, 102, "ABC01234");
    drv.ExpectBox("パスワードを入力してから");
    drv.Click(d, owl::IDOK);
    drv.Type(d, 103, "secret");
    // The table lists only 03, so the lookup fails although every typed field is filled by now.
    drv.Type(d, 104, "099");
    drv.ExpectBox("アクセスポイントが見つかりません");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(settings.setupResult, 2);
  EXPECT_EQ(settings.user_name, "山田太郎");  // the steps before a failed check stay taken
  EXPECT_EQ(settings.user_id, "ABC01234");
  // Name and number have already reached the settings in memory; the failed check holds back the
  // files.
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
  EXPECT_FALSE(std::filesystem::exists(com.TurPath()));
}

TEST_F(TQuickPageTest, OkStoresTheAccessPointAndTheLineAndSavesBothFilesPrivately) {
  com.OutsideLine = true;  // from an earlier communication file
  // Neither preset is in the table, which lets the checks below tell a replaced number from one
  // left alone.
  com.HighDialNo = "kept";
  com.MidDialNo = "mid";
  Run([&](owl::TDialog& d) {
    Fill(d);
    drv.Click(d, 106);  // dial
    drv.Click(d, 108);  // COM2
    drv.Click(d, 62);   // "いいえ"
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.setupResult, 1);
  EXPECT_EQ(com.Password, "secret");
  EXPECT_EQ(com.LowDialNo, "03-0004");  // the 4th field of [FENICS-ROAD 1,2]
  EXPECT_EQ(com.LowDialNo2, "03-0004");
  EXPECT_EQ(com.HighDialNo, "03-0003");
  EXPECT_EQ(com.MidDialNo, "mid");      // no [FENICS-ROAD 5] line: unchanged
  EXPECT_EQ(com.PortName, "COM2");
  EXPECT_FALSE(com.PushPhone);
  EXPECT_FALSE(com.OutsideLine);        // "いいえ" clears what the file said
  for (const std::string& file : {com.TurPath(), settings.inipath}) {
    struct stat st {};
    // ASSERT leaves the test here if a file is missing, as st would then hold no mode to compare.
    ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
    // The mask drops the file type bits; what remains must be read and write for the owner alone,
    // since the password is stored as readable text.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  EXPECT_NE(testsupport::ReadBytes(com.TurPath()).find("Password=secret"), std::string::npos);
}

TEST_F(TQuickPageTest, TheOutsideLineSetsAndTakesBackX3FromTheStoredCommand) {
  com.ModemInit = "ATZ";
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(Text(d, 109), "ATZ");
    drv.Type(d, 109, "typed, not stored");
    drv.Click(d, 61);
    EXPECT_EQ(Text(d, 109), "ATZX3");  // from the stored command
    // A second click on the same radio must not append X3 twice and give ATZX3X3.
    drv.Click(d, 61);
    EXPECT_EQ(Text(d, 109), "ATZX3");
    drv.Click(d, 62);
    EXPECT_EQ(Text(d, 109), "ATZ");
    drv.Click(d, 61);
    Fill(d);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_TRUE(com.OutsideLine);
  EXPECT_EQ(com.ModemInit, "ATZX3");

  // 62 characters and the two of X3 make 64, which is too long: the box comes up, and both the
  // edit and the stored command stay as they were.
  com.ModemInit = std::string(62, 'Z');
  Run([&](owl::TDialog& d) {
    drv.ExpectBox(Message().GetError(msg::kErrorModemCommandFull));
    drv.Click(d, 61);
    EXPECT_EQ(Text(d, 109), std::string(62, 'Z'));
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(com.ModemInit, std::string(62, 'Z'));
}

TEST_F(TQuickPageTest, ANotebookTakesTheSmallSizeClassButKeepsTheFontHeight) {
  // A height of -19 belongs to size class 14. The notebook choice lowers the class to 10 for this
  // run only, because the height is what gets saved.
  settings.dialogFont.height = -19;
  settings.dialogSize = 14;
  Run([&](owl::TDialog& d) {
    Fill(d);
    drv.Click(d, 58);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.dialogSize, 10);
  EXPECT_EQ(settings.dialogFont.faceName, "Terminal");
  EXPECT_EQ(settings.dialogFont.height, -19);
  EXPECT_EQ(com.WindowRect[0], (TRect16{0, 257, 546, 480}));
  EXPECT_EQ(com.WindowRect[3], (TRect16{0, 0, 343, 200}));
  EXPECT_NE(SettingsText().find("font1_point=-19\r\n"), std::string::npos);  // the next start is 14 again
}

TEST_F(TQuickPageTest, AMissingTableIsReportedBeforeTheAccessPoint) {
  // Must come before Run, which hands the path to the dialog.
  table = (env.Cwd() / "none.dat").string();
  Run([&](owl::TDialog& d) {
    Fill(d);
    drv.ExpectBox("電話帳が見つかりませんでした");
    drv.ExpectBox("アクセスポイントが見つかりません");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  // One click on OK brings both boxes. ASSERT guards the indexing of the first one below.
  ASSERT_EQ(drv.Boxes().size(), 2u);
  EXPECT_EQ(drv.Boxes()[0].caption, "警告");
  EXPECT_EQ(drv.Boxes()[0].flags, unsigned{win::MB_ICONSTOP});
}

}  // namespace
