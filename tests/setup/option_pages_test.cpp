// The option pages: the check-box pages with their inverted flags, the directories, the outside
// terminal's host names and the engine's window sizes.
#include "dll/check_dialog.h"
#include "setup/directory_page.h"
#include "setup/option_pages.h"
#include "setup/setup_fixture.h"
#include "setup/terminal_page.h"
#include "setup/window_size_page.h"

namespace {

using testsupport::TSetupPageTest;
using driver::TDriver;

// The page mixes both polarities: maildel is true and its box shows 0, while newmail is false and
// its box also shows 0. One click on each therefore has to move the two flags in opposite
// directions, which a page that inverted both or neither would fail.
TEST_F(TSetupPageTest, CheckBoxPagesShowAndTakeTheirFlagsInvertedWhereTheBoxSaysTheOpposite) {
  settings.maildel = true;
  settings.newmail = false;
  // The script has to be registered before Execute, because Execute runs the page modally and the
  // callback is what works it and closes it.
  drv.ExpectModal(owl::TTemplateRef(55), [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "ログの取得方法");
    EXPECT_EQ(TDriver::Check(d, 272), 0);  // "電子メール取得後保存する": mail is deleted
    EXPECT_EQ(TDriver::Check(d, 273), 0);
    drv.Click(d, 272);
    drv.Click(d, 273);
    drv.Click(d, 10);
    drv.Click(d, owl::IDOK);
  });
  TCheck1Dialog(&parent, 55, settings).Execute();
  EXPECT_FALSE(settings.maildel);  // checked: mail stays on the service
  EXPECT_TRUE(settings.newmail);
  ASSERT_EQ(drv.Helps().size(), 1u);
  EXPECT_EQ(drv.Helps()[0].context, 3017);

  // This run starts from the maildel == false left by the first one, so a single click on the same
  // box clears it and must bring the flag back to true.
  drv.ExpectModal(owl::TTemplateRef(55), [&](owl::TDialog& d) {
    drv.Click(d, 272);
    drv.Click(d, owl::IDOK);
  });
  TCheck1Dialog(&parent, 55, settings).Execute();
  EXPECT_TRUE(settings.maildel);

  // The login check box is inverted too; cancelling a page changes nothing.
  settings.idcheck = true;
  drv.ExpectModal(owl::TTemplateRef(66), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Check(d, 285), 0);
    drv.Click(d, 285);
    // Had the click been taken, idcheck would have turned false; finding it still true shows that
    // the box does not write through to the settings before OK.
    drv.Click(d, owl::IDCANCEL);
  });
  TCheck2Dialog(&parent, 66, settings).Execute();
  EXPECT_TRUE(settings.idcheck);
  drv.ExpectModal(owl::TTemplateRef(66), [&](owl::TDialog& d) {
    drv.Click(d, 285);
    drv.Click(d, owl::IDOK);
  });
  TCheck2Dialog(&parent, 66, settings).Execute();
  EXPECT_FALSE(settings.idcheck);

  // The basic files are one-shot requests of the next patrol file; nothing is saved by the pages.
  drv.ExpectModal(owl::TTemplateRef(87), [&](owl::TDialog& d) {
    drv.Click(d, 267);
    drv.Click(d, 284);
    drv.Click(d, owl::IDOK);
  });
  TSetFileDialog(&parent, 87, settings).Execute();
  EXPECT_TRUE(settings.myForumFetch);
  EXPECT_TRUE(settings.service);
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
}

// Here the boxes have the same sense as their flags: autoshut is true and shows 1, so a click on
// each box simply negates its flag.
TEST_F(TSetupPageTest, DuringPatrolPageTakesTheEngineOptions) {
  settings.mokfirst = false;
  settings.autoshut = true;
  drv.ExpectModal(owl::TTemplateRef(19), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Check(d, 104), 1);
    drv.Click(d, 101);
    drv.Click(d, 104);
    drv.Click(d, owl::IDOK);
  });
  TCheckDialog(&parent, 19, settings).Execute();
  EXPECT_TRUE(settings.mokfirst);
  EXPECT_FALSE(settings.autoshut);
}

TEST_F(TSetupPageTest, DirectoriesLoseOneTrailingSeparatorAndProgramsStayAsTyped) {
  const std::string root = env.Root().string();
  // A value that is neither 1 nor 2, so the 2 seen while the page is open and the 1 seen after OK
  // must both have been set by the page itself.
  settings.setupResult = 0;
  drv.ExpectModal(owl::TTemplateRef("DIALOG_3"), [&](owl::TDialog& d) {
    EXPECT_EQ(settings.setupResult, 2);
    EXPECT_EQ(Text(d, 106), settings.logpath);
    drv.Type(d, 106, root + "/new/log/");
    drv.Type(d, 107, root + "/new/mok\\");
    drv.Type(d, 51, root + "/new/old/\x95\x5C");  // ends in 表, whose trail byte is a backslash
    drv.Type(d, 52, "");
    drv.Type(d, 65, root + "/dl/");
    // The program fields and the bookmark end in a blank, a slash or a backslash on purpose: the
    // trimming done for folders must not touch them, since a command line may end in any of these.
    drv.Type(d, 108, "less -R ");
    drv.Type(d, 109, "vi/");
    drv.Type(d, 114, "C:\\BIN\\END.BAT\\");
    drv.Type(d, 63, "bookmark\\");
    drv.Click(d, owl::IDOK);
  });
  TSetdirDialog(&parent, "DIALOG_3", settings).Execute();
  EXPECT_EQ(settings.setupResult, 1);
  EXPECT_EQ(settings.logpath, root + "/new/log");
  EXPECT_EQ(settings.curLogPath, settings.logpath);  // the newest logs are read from the new place
  EXPECT_EQ(settings.mokpath, root + "/new/mok");
  // A trim that looked at bytes would drop 0x5C and leave the lone lead byte 0x95, half a
  // character. The path has to come back whole.
  EXPECT_EQ(settings.oldlogcommon, root + "/new/old/\x95\x5C");
  EXPECT_EQ(settings.mergepath, "");
  EXPECT_EQ(settings.viewpath, "less -R ");
  EXPECT_EQ(settings.editpath, "vi/");
  EXPECT_EQ(settings.endpath, "C:\\BIN\\END.BAT\\");
  EXPECT_EQ(settings.bookmark, "bookmark\\");
  // OK creates the folders that were typed, and the log folder gets its download and hosoku
  // subfolders with it.
  for (const char* folder : {"new/log/download", "new/log/hosoku", "new/mok", "dl"}) {
    EXPECT_TRUE(std::filesystem::is_directory(env.Root() / folder)) << folder;
  }
  // The file holds the trimmed path, not the text as typed.
  EXPECT_NE(SettingsText().find("logpath=" + root + "/new/log\r\n"), std::string::npos);
}

// Both refusals happen on the same open page: after each message the window must still exist so
// that the entry can be corrected. The final cancel must leave the path as it was.
TEST_F(TSetupPageTest, DirectoriesThatCannotBeHeldOrMadeKeepThePageOpen) {
  // An ordinary file stands where a folder would be needed, so creating "plain/mok" below it has
  // to fail whatever the user's permissions are.
  testsupport::WriteBytes(env.Root() / "plain", "x");
  const TInitial before = settings;
  drv.ExpectModal(owl::TTemplateRef("DIALOG_3"), [&](owl::TDialog& d) {
    drv.Type(d, 107, std::string(401, 'm'));
    // The length message starts with the name of the field, since several paths are checked on
    // this page.
    drv.ExpectBox("MOKパス名" + Message().GetError(msg::kErrorPathTooLong));
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Type(d, 107, (env.Root() / "plain" / "mok").string());
    drv.ExpectBox(Message().GetError(msg::kErrorFolderCreate));
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  TSetdirDialog(&parent, "DIALOG_3", settings).Execute();
  EXPECT_EQ(settings.setupResult, 2);  // the first-run set-up goes one step back
  EXPECT_EQ(settings.mokpath, before.mokpath);
  ASSERT_EQ(drv.Boxes().size(), 2u);
  // The second box is the one for the folder that could not be made, and its text must contain the
  // path concerned.
  EXPECT_NE(drv.Boxes()[1].text.find((env.Root() / "plain" / "mok").string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
}

// The three names are stored in quotes however they were typed: FAST gains a pair, "MID" keeps its
// single pair, and the untouched MOKTUR is not quoted a second time. The program path gets none.
TEST_F(TSetupPageTest, TerminalHostNamesKeepTheirQuotesAndAnEmptyOneIsRefused) {
  settings.chkhide = true;
  drv.ExpectModal(owl::TTemplateRef(86), [&](owl::TDialog& d) {
    EXPECT_EQ(TDriver::Check(d, 58), 0);  // "sarfundo.iniチェックを行わない": the check runs
    EXPECT_EQ(Text(d, 229), "\"MOKTUR\"");
    drv.Type(d, 228, "/opt/sarfundo/sarfundo");
    drv.Type(d, 111, "FAST");
    // Two quotes with nothing between them count as an empty name, so the check must look inside
    // the quotes and not at the length of the text.
    drv.Type(d, 113, "\"\"");
    drv.ExpectBox(Message().GetError(msg::kErrorHostNameEmpty));
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Type(d, 113, "\"MID\"");
    drv.Click(d, 58);
    drv.Click(d, owl::IDOK);
  });
  TSetSFundDialog(&parent, 86, settings).Execute();
  EXPECT_EQ(settings.termpath, "/opt/sarfundo/sarfundo");
  EXPECT_EQ(settings.highscript, "\"FAST\"");
  EXPECT_EQ(settings.midscript, "\"MID\"");
  EXPECT_EQ(settings.script, "\"MOKTUR\"");
  EXPECT_FALSE(settings.chkhide);
  EXPECT_EQ(settings.setupResult, 1);
  EXPECT_NE(SettingsText().find("highscript=\"FAST\"\r\n"), std::string::npos);
}

TEST_F(TSetupPageTest, WindowSizesMoveOnlyTheRightAndBottomEdges) {
  // The members are left, top, right and bottom, while the page shows differences: 110 - 10 = 100
  // wide and 220 - 20 = 200 high. On OK the typed size is added to the unchanged left or top edge,
  // so "50x" gives 20 + 50 = 70.
  com.WindowRect = {TRect16{10, 20, 110, 220}, TRect16{0, 0, 5, 5}, TRect16{32000, -32000, 32100, -31000},
                    TRect16{1, 2, 3, 4}};
  drv.ExpectModal(owl::TTemplateRef(89), [&](owl::TDialog& d) {
    EXPECT_EQ(Text(d, 11), "100");
    EXPECT_EQ(Text(d, 12), "200");
    drv.Type(d, 11, "0");      // a width of 0: the right edge is the left one
    drv.Type(d, 12, "50x");    // the number as far as it goes
    drv.Type(d, 14, "wide");   // no number: 0
    drv.Type(d, 15, "9999");   // past the 16-bit range: the edge stops at its end
    drv.Type(d, 16, "-9999");
    drv.Click(d, owl::IDOK);
  });
  TSetWindowDialog(&parent, 89, com).Execute();
  EXPECT_EQ(com.WindowRect[0], (TRect16{10, 20, 10, 70}));
  EXPECT_EQ(com.WindowRect[1], (TRect16{0, 0, 5, 0}));
  // 32000 + 9999 = 41999 is held to 32767, and -32000 - 9999 = -41999 to -32768. Without the limit
  // the 16-bit edges would wrap round to the opposite side.
  EXPECT_EQ(com.WindowRect[2], (TRect16{32000, -32000, 32767, -32768}));
  EXPECT_EQ(com.WindowRect[3], (TRect16{1, 2, 3, 4}));
}

}  // namespace
