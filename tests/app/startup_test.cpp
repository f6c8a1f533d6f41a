// The start-up: the command line joined, the settings file it chooses, the dialog size class read
// from [FONT], and the member's terminal files swapped in.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/startup.h"
#include "mainwindow/command_switches.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

TEST(CommandLineTest, JoinsArgumentsWithSingleBlanks) {
  const char* argv[] = {"moktur", "ABCD1234", "/low", "/SELICON7"};
  // The program's own name, the first argument, is left out; with nothing after it the result is
  // empty.
  EXPECT_EQ(JoinArguments(4, argv), "ABCD1234 /low /SELICON7");
  EXPECT_EQ(JoinArguments(1, argv), "");
  // A single word of 600 characters is longer than the limit and is cut to exactly
  // kCommandLineMax.
  const std::string longWord(600, 'x');
  const char* many[] = {"moktur", longWord.c_str()};
  EXPECT_EQ(JoinArguments(2, many).size(), kCommandLineMax);
}

// Only the first word of the line is looked at, and it must have exactly eight characters.
// "../../ab" has eight too, so the length alone is not enough: a word with path characters falls
// back to MOKTUR.INI.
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
  EXPECT_EQ(MemberIdOf("ABCD1234 /high"), "ABCD1234");
  // No ID is reported as an empty string, in agreement with the fallback to the standard file
  // above.
  EXPECT_EQ(MemberIdOf("ABCD123 /HIGH"), "");
}

// Font heights are negative, and their size picks the class: 13 gives 10, 14 to 16 give 12, and 17
// or more gives 14. A missing section or key gives 12. The unsigned value 65519 is read as 16
// bits: 65519 - 65536 = -17, hence 14.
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
    // A new sandbox for each case keeps the file of the case before from being found.
    TSettingsEnv env;
    WriteBytes(env.Cwd() / "MOKTUR.INI", bytes);
    EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), size) << bytes;
  }
  // The steps below share one sandbox and build on each other: no file, then one on the search
  // path, then one in the Windows folder. Each new file has a size other than the default 12, so a
  // file that was not found would show.
  TSettingsEnv env;
  EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), 12);  // no file at all
  WriteBytes(env.PathDir() / "ABCD1234.INI", "[FONT]\nfont1_point=-13\n\n");
  EXPECT_EQ(DialogSizeClassFromFile("ABCD1234.INI"), 10);  // found along PATH
  WriteBytes(env.Windows() / "MOKTUR.INI", "[FONT]\nfont1_point=-17\n\n");
  EXPECT_EQ(DialogSizeClassFromFile("MOKTUR.INI"), 14);  // where an earlier start created it
}

TEST(StartupTest, MainWindowTemplateBySizeClass) {
  EXPECT_STREQ(MainWindowTemplate(10), "DIALOG_101");
  EXPECT_STREQ(MainWindowTemplate(12), "DIALOG_1");
  EXPECT_STREQ(MainWindowTemplate(14), "DIALOG_201");
  // A class without a template of its own gets the one for 12.
  EXPECT_STREQ(MainWindowTemplate(9), "DIALOG_1");
}

TEST(StartupTest, MemberTerminalFilesAreSwappedIn) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "variable.txt", "old variables");
  WriteBytes(env.Cwd() / "ABCD1234.var", "member variables");
  WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
  WriteBytes(env.Windows() / "ABCD1234.sfu", "member ini");
  // This file has no terminal path, and the variable files are swapped in the current directory.
  WriteBytes(env.Cwd() / "ABCD1234.INI", "[FONT]\nfont1_point=-17\n\n");
  TStartupChoice choice = PrepareStartup("ABCD1234 /high /SELICON3");
  EXPECT_EQ(choice.iniName, "ABCD1234.INI");
  EXPECT_EQ(choice.sizeClass, 14);
  EXPECT_EQ(choice.mainTemplate, "DIALOG_201");
  EXPECT_EQ(choice.icon, 3);
  // The backups hold the old text, which shows that each live file was saved before the member's
  // copy was written over it.
  EXPECT_EQ(ReadBytes(env.Cwd() / "variable.bak"), "old variables");
  EXPECT_EQ(ReadBytes(env.Cwd() / "variable.txt"), "member variables");
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.BAK"), "old ini");
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "member ini");
}

TEST(StartupTest, NoMemberIdSwapsNothing) {
  // These lines yield no member ID: the first word is too short, too long, a switch, or a path of
  // eight characters.
  for (const char* line : {"ABCD123 /LOW", "ABCD12345", "/LOW ABCD1234", "../../ab"}) {
    TSettingsEnv env;
    WriteBytes(env.Cwd() / "variable.txt", "old variables");
    WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
    TStartupChoice choice = PrepareStartup(line);
    EXPECT_EQ(choice.iniName, "MOKTUR.INI") << line;
    EXPECT_EQ(ReadBytes(env.Cwd() / "variable.txt"), "old variables") << line;
    EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "old ini") << line;
    // Unchanged text alone could also come from a swap and a restore; a missing backup shows that
    // the file was not touched.
    EXPECT_FALSE(fs::exists(env.Windows() / "SARFUNDO.BAK")) << line;
  }
}

TEST(StartupTest, MissingVariableFileSkipsOnlyThatSwap) {
  TSettingsEnv env;
  WriteBytes(env.Windows() / "SARFUNDO.INI", "old ini");
  WriteBytes(env.Windows() / "ABCD1234.sfu", "member ini");
  PrepareStartup("ABCD1234");
  // Neither the live variable file nor the member's copy exists. That swap must create nothing,
  // and it must not stop the ini swap that the next check looks at.
  EXPECT_FALSE(fs::exists(env.Cwd() / "variable.txt"));
  EXPECT_EQ(ReadBytes(env.Windows() / "SARFUNDO.INI"), "member ini");
}

}  // namespace
