// The command-line switches: the switch table in its order, the icon rule, and the loading of the
// settings with the stored ID set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dll/communication_settings.h"
#include "mainwindow/command_switches.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

struct SwitchCase {
  const char* line;         // as typed
  std::int16_t highspeed;   // expected
  bool retrySkip;
  std::int16_t iconNo;
};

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
    auto ini = std::make_unique<TInitial>();
    TCominit com(*ini);
    ini->highspeed = 9;
    ini->icon_no = 5;
    com.RetrySkip = true;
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
  EXPECT_FALSE(ini->login);
  EXPECT_FALSE(ini->logout);
  EXPECT_FALSE(ini->iconic);
  EXPECT_FALSE(ini->viewer);
  EXPECT_FALSE(ini->getlib);
  EXPECT_FALSE(ini->internet);
  EXPECT_FALSE(ini->terminal);
  EXPECT_TRUE(ini->skipmok);
}

TEST(CommandLineTest, FrameIconTestsTheLineAsTyped) {
  EXPECT_EQ(IconNumber("/SELICON7"), 7);
  EXPECT_EQ(IconNumber("/selicon7"), 1);
  EXPECT_EQ(IconNumber("/SELICON20"), 20);
  EXPECT_EQ(IconNumber("/SELICON21"), 1);
  EXPECT_EQ(IconNumber("x/SELICON3y"), 3);
}

TEST(CommandLineTest, ApplyLoadsSwitchesTheIdSetAndUpperCases) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "MOKTUR.INI",
             "[MOKTUR]\nicon_no=5\nhighspeed=0\nprevid=ABCD1234\n\n[FORUM]\nFA=a\n\n");
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  std::string line = "/high /selicon7 日本";
  std::string switchedTo;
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
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\nprevid=../../x\n\n[FORUM]\nFA=a\n\n");
  auto ini = std::make_unique<TInitial>();
  TCominit com(*ini);
  std::string line;
  bool hookCalled = false;
  ApplyCommandLine(*ini, com, line, [&](const std::string&) { hookCalled = true; });
  EXPECT_FALSE(hookCalled);
}

}  // namespace
