// The command line: settings file choice, the switch table in its order, the icon rule, the dialog
// size class read from [FONT], and the member's terminal files swapped in at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dll/cominit.h"
#include "mainwindow/command_line.h"
#include "mainwindow/startup.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "settings/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

// argv[0], the program name, is left out, so a start without arguments gives an empty line.
TEST(CommandLineTest, JoinsArgumentsWithSingleBlanks) {
  const char* argv[] = {"moktur", "ABCD1234", "/low", "/SELICON7"};
  EXPECT_EQ(JoinArguments(4, argv), "ABCD1234 /low /SELICON7");
  EXPECT_EQ(JoinArguments(1, argv), "");
  // A line that is too long is cut, not refused: the 600-character word comes back with exactly
  // kCommandLineMax characters.
  const std::string longWord(600, 'x');
  const char* many[] = {"moktur", longWord.c_str()};
  EXPECT_EQ(JoinArguments(2, many).size(), kCommandLineMax);
}

// The first word decides. If it has the form of a member ID, the ID plus ".INI" names the settings
// file; otherwise the name falls back to MOKTUR.INI. In "/HIGH ABCD1234" the ID comes second and
// does not count.
TEST(CommandLineTest, SettingsFileNameAndMemberId) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD1234 /high", "ABCD1234.INI"},  // 8 characters: a member ID
      {"ABCD123 /HIGH", "MOKTUR.INI"},     // 7
      {"ABCD12345", "MOKTUR.INI"},         // 9
      {"/HIGH ABCD1234", "MOKTUR.INI"},    // begins with "/"
      {"../../ab", "MOKTUR.INI"},          // never a path
      {"", "MOKTUR.INI"},
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(SettingsFileName(line), name) << line;
  // The bare ID comes back without the switches behind it; an empty string means that the line
  // names no member.
  EXPECT_EQ(MemberIdOf("ABCD1234 /high"), "ABCD1234");
  EXPECT_EQ(MemberIdOf("ABCD123 /HIGH"), "");
}

struct SwitchCase {
  const char* line;         // as typed
  // A 9 means "not touched": the loop stores 9 before the call, and no speed switch in the table
  // gives that value.
  std::int16_t highspeed;   // expected
  bool retrySkip;
  std::int16_t iconNo;
};

// "/RETRYSKIP" contains the text "/RETRY" but must leave the flag set, so a change to the matching
// has to keep the two switches apart.
TEST(CommandLineTest, SwitchTableInItsOrder) {
  const SwitchCase cases[] = {
      {"/LOW /HIGH", 0, true, 1},         // the later row (/LOW) wins, whatever the order on the line
      {"/HIGH /LOW", 0, true, 1},
      {"/tcpip", 3, true, 1},             // any case
      {"/retryskip", 9, true, 1},         // lower case /RETRYSKIP
      {"/RETRY", 9, false, 1},            // /RETRY alone clears it
      {"/RETRY /RETRYSKIP", 9, true, 1},
      {"", 9, true, 1},                   // neither: the loaded value stays; icon back to 1
      {"/SELICON25", 9, true, 1},         // out of range
      {"/SELICON7 /MID", 1, true, 7},
      {"/selicon7", 9, true, 7},          // the settings test the upper-cased line
      {"/SELICON0", 9, true, 1},
      {"/SELICON 7", 9, true, 1},         // no digits right after the switch
  };
  for (const SwitchCase& c : cases) {
    TSettingsEnv env;
    // com is built on a reference to ini, so ini is declared first and is destroyed last.
    auto ini = std::make_unique<TInitial>();
    TCominit com(*ini);
    // The presets differ from what the switches write: 9 is no speed of the table, and icon 5 must
    // turn into 1 when no valid number is given. RetrySkip starts as true so that /RETRY has
    // something to clear.
    ini->highspeed = 9;
    ini->icon_no = 5;
    com.RetrySkip = true;
    // The line is upper-cased before the call, as ApplyCommandLine does for its own line; that is
    // how "/tcpip" comes to match.
    ApplySwitches(*ini, com, cp932::ToUpperAscii(c.line));
    EXPECT_EQ(ini->highspeed, c.highspeed) << c.line;
    EXPECT_EQ(com.RetrySkip, c.retrySkip) << c.line;
    EXPECT_EQ(ini->icon_no, c.iconNo) << c.line;
  }
}

TEST(CommandLineTest, SwitchesForEveryField) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  // This first call puts most flags in the state opposite to the one expected after the second
  // call, so that the second has to change them.
  ApplySwitches(*ini, com, "/MOKOFF /LOGOUT /ICON /VIEW /LIB /INET /MYFORUM /BBS /LEMBRAK");
  EXPECT_TRUE(ini->skipmok);
  EXPECT_FALSE(ini->login);
  EXPECT_TRUE(ini->logout);
  EXPECT_TRUE(ini->iconic);
  EXPECT_TRUE(ini->viewer);
  EXPECT_TRUE(ini->getlib);
  EXPECT_TRUE(ini->internet);
  EXPECT_TRUE(ini->myForumFetch);
  EXPECT_TRUE(ini->bbsListFetch);
  EXPECT_TRUE(ini->terminal);
  // Each pair: the later row of the table wins.
  ApplySwitches(*ini, com, "/NORMAL /LOGIN /NOICON /ICON /NOVIEW /NOLIB /FENICS /SARFUNDO /MOKON /MOKOFF");
  // With /NORMAL and /LOGIN on one line /NORMAL decides: login stays false, and the logout flag
  // left by the first call is cleared as well.
  EXPECT_FALSE(ini->login);
  EXPECT_FALSE(ini->logout);
  EXPECT_FALSE(ini->iconic);
  EXPECT_FALSE(ini->viewer);
  EXPECT_FALSE(ini->getlib);
  EXPECT_FALSE(ini->internet);
  // /LEMBRAK had set this flag in the first call; /FENICS and /SARFUNDO take it back.
  EXPECT_FALSE(ini->terminal);
  EXPECT_TRUE(ini->skipmok);
}

// Unlike the settings, which take 7 from "/selicon7", the frame icon is searched for in the line
// with its case kept. The switch may stand inside other text, the digits end at the first other
// character, and a number above 20 gives icon 1.
TEST(CommandLineTest, FrameIconTestsTheLineAsTyped) {
  EXPECT_EQ(IconNumber("/SELICON7"), 7);
  EXPECT_EQ(IconNumber("/selicon7"), 1);
  EXPECT_EQ(IconNumber("/SELICON20"), 20);
  EXPECT_EQ(IconNumber("/SELICON21"), 1);
  EXPECT_EQ(IconNumber("x/SELICON3y"), 3);
}

// The switches must be applied after the file is loaded: the stored highspeed 0 becomes 2 through
// /high, and the stored icon 5 becomes 7.
TEST(CommandLineTest, ApplyLoadsSwitchesTheIdSetAndUpperCases) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "MOKTUR.INI",
             "[MOKTUR]\nicon_no=5\nhighspeed=0\nprevid=ABCD1234\n\n[FORUM]\nFA=a\n\n");
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  std::string line = "/high /selicon7 日本";
  std::string switchedTo;
  // The hook receives the ID stored as previd. The line is passed by reference and comes back
  // upper-cased.
  TApplyResult r = ApplyCommandLine(*ini, com, line, [&](const std::string& id) { switchedTo = id; });
  EXPECT_TRUE(r.loaded);
  EXPECT_FALSE(r.forumTableFull);
  EXPECT_EQ(switchedTo, "ABCD1234");
  EXPECT_EQ(line, "/HIGH /SELICON7 日本");  // trail bytes untouched
  EXPECT_EQ(ini->highspeed, 2);
  EXPECT_EQ(ini->icon_no, 7);
  EXPECT_EQ(ini->forums[0].code, "FA");  // a known table is not rebuilt
}

TEST(CommandLineTest, ApplyWithoutIdSetLoadsTheStandardEngineSettings) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\nicon_no=5\n\n[FORUM]\nFA=a\n\n");
  WriteBytes(env.Cwd() / "MOKTUR.TUR", "[LEMBRAK]\nModemInit=ATZ\nRetrySkip=TRUE\n");
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  // An empty line carries no switches, so the values checked below come from the two files, apart
  // from the icon number.
  std::string line;
  bool hookCalled = false;
  ApplyCommandLine(*ini, com, line, [&](const std::string&) { hookCalled = true; });
  EXPECT_FALSE(hookCalled);
  EXPECT_EQ(com.ModemInit, "ATZ");
  EXPECT_TRUE(com.RetrySkip);  // no retry switch: the loaded value stays
  EXPECT_EQ(ini->icon_no, 1);  // the stored icon does not survive a start
}

TEST(CommandLineTest, StoredIdSetThatIsNoMemberIdIsNotSwitchedTo) {
  TSettingsEnv env;
  // The stored ID comes from a file that can be edited by hand, so it has to pass the member ID
  // test before the hook sees it.
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\nprevid=../../x\n\n[FORUM]\nFA=a\n\n");
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  std::string line;
  bool hookCalled = false;
  ApplyCommandLine(*ini, com, line, [&](const std::string&) { hookCalled = true; });
  EXPECT_FALSE(hookCalled);
}

// The size class follows the height without its sign: up to 13 gives 10, 14 to 16 gives 12, and 17
// or more gives 14. A missing file, section or entry gives 12. For the last row, 65519 - 65536 =
// -17, hence 14.
TEST(StartupTest, SizeClassFromTheFontSection) {
  const std::pair<const char*, std::int16_t> cases[] = {
      {"[MOKTUR]\nx=1\n\n", 12},                                   // no [FONT]
      {"[FONT]\nfont1_weight=400\n\n", 12},                        // no font1_point
      {"[FONT]\nfont1_point=-13\n\n", 10},
      {"[FONT]\nfont1_point=-14\n\n", 12},
      {"[FONT]\nfont1_point=-16\n\n", 12},
      {"[FONT]\nfont1_point=-17\n\n", 14},
      {"[FONT]\nbg_color=1 2 3\nfont1_point=-20", 14},             // last line without a line end
      {"[FONT]\n\nfont1_point=-17\n", 12},                          // the empty line ends the section
      {"[FONT]\nfont1_point=65519\n\n", 14},                        // 16-bit height -17, as the settings keep it
  };
  for (const auto& [bytes, size] : cases) {
    // A fresh environment for each row keeps the file of the previous row from being found.
    TSettingsEnv env;
    WriteBytes(env.Cwd() / "MOKTUR.INI", bytes);
    EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), size) << bytes;
  }
  TSettingsEnv env;
  EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), 12);  // no file at all
  WriteBytes(env.PathDir() / "ABCD1234.INI", "[FONT]\nfont1_point=-13\n\n");
  EXPECT_EQ(DialogSizeClassFromFile("ABCD1234.INI"), 10);  // found along PATH
  // The same name gave 12 a few lines above; now the copy in the Windows folder is found and its
  // -17 gives 14.
  WriteBytes(env.Windows() / "MOKTUR.INI", "[FONT]\nfont1_point=-17\n\n");
  EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), 14);  // where an earlier start created it
}

// The small and large forms add 100 and 200 to the number of the standard template. A size without
// a form of its own, such as 9, gets the standard one.
TEST(StartupTest, MainWindowTemplateBySizeClass) {
  EXPECT_STREQ(MainWindowTemplate(10), "DIALOG_101");
  EXPECT_STREQ(MainWindowTemplate(12), "DIALOG_1");
  EXPECT_STREQ(MainWindowTemplate(14), "DIALOG_201");
  EXPECT_STREQ(MainWindowTemplate(9), "DIALOG_1");
}

// Each swap first keeps the current file as a backup and then puts the member's file in its place.
// The variables live in the current folder, the INI file in the Windows folder.
TEST(StartupTest, MemberTerminalFilesAreSwappedIn) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "variable.txt", "old variables");
  WriteBytes(env.Cwd() / "ABCD1234.var", "member variables");
  WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
  WriteBytes(env.Windows() / "ABCD1234.sfu", "member ini");
  WriteBytes(env.Cwd() / "ABCD1234.INI", "[FONT]\nfont1_point=-17\n\n");
  // One call makes the whole choice: the ID names ABCD1234.INI, its height -17 gives size class
  // 14, and that gives DIALOG_201.
  TStartupChoice choice = PrepareStartup("ABCD1234 /high /SELICON3");
  EXPECT_EQ(choice.iniName, "ABCD1234.INI");
  EXPECT_EQ(choice.sizeClass, 14);
  EXPECT_EQ(choice.mainTemplate, "DIALOG_201");
  EXPECT_EQ(choice.icon, 3);
  EXPECT_EQ(ReadBytes(env.Cwd() / "variable.bak"), "old variables");
  EXPECT_EQ(ReadBytes(env.Cwd() / "variable.txt"), "member variables");
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.BAK"), "old ini");
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "member ini");
}

TEST(StartupTest, NoMemberIdSwapsNothing) {
  for (const char* line : {"ABCD123 /LOW", "ABCD12345", "/LOW ABCD1234", "../../ab"}) {
    TSettingsEnv env;
    WriteBytes(env.Cwd() / "variable.txt", "old variables");
    WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
    TStartupChoice choice = PrepareStartup(line);
    EXPECT_EQ(choice.iniName, "MOKTUR.INI") << line;
    EXPECT_EQ(ReadBytes(env.Cwd() / "variable.txt"), "old variables") << line;
    EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "old ini") << line;
    // A swap starts by making the backup, so a missing .BAK shows that it was not even begun.
    EXPECT_FALSE(fs::exists(env.Windows() / "SARFUNDO.BAK")) << line;
  }
}

// The two swaps are independent: without ABCD1234.var no variable.txt appears, yet the INI file is
// still replaced.
TEST(StartupTest, MissingVariableFileSkipsOnlyThatSwap) {
  TSettingsEnv env;
  WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
  WriteBytes(env.Windows() / "ABCD1234.sfu", "member ini");
  PrepareStartup("ABCD1234");
  EXPECT_FALSE(fs::exists(env.Cwd() / "variable.txt"));
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "member ini");
}

}  // namespace
