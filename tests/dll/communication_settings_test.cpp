// The engine settings file: its name from the engine ID, the round trip, and its privacy.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dll/communication_settings.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TSettingsEnv;

TEST(CominitTest, OnlyAValidMemberIdNamesTheFile) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  ini->inipath = (env.Cwd() / "MOKTUR.INI").string();
  TCominit com(*ini);
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD1234", "ABCD1234.TUR"},
      {"", "MOKTUR.TUR"},               // the standard set
      {"ABCD1234 /LOW", "ABCD1234.TUR"},  // the command line at start-up: its member ID
      {"/LOW ABCD1234", "MOKTUR.TUR"},    // switches only
      {"ABCD123 /LOW", "MOKTUR.TUR"},
      {"../../ab", "MOKTUR.TUR"},
  };
  for (const auto& [id, name] : cases) {
    ini->engineId = id;
    EXPECT_EQ(fs::path(com.TurPath()), env.Cwd() / name) << id;
  }
}

TEST(CominitTest, SaveAndLoadRoundTripPrivately) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>("ABCD1234");
  ini->inipath = (env.Cwd() / "ABCD1234.INI").string();
  TCominit com(*ini);
  com.Password = "pass1";
  com.Password2 = "pass2";
  com.ModemInit = "ATZ X3";
  com.OutsideLine = true;
  com.PushPhone = false;
  com.RetrySkip = true;
  com.LowDialNo = "03-1234";
  com.SoundFiles[4] = "break.wav";
  com.WindowRect[1] = {2, 28, 632, 209};
  ASSERT_TRUE(com.Save());
  const fs::path file = env.Cwd() / "ABCD1234.TUR";
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  TCominit loaded(*ini);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.Password, "pass1");
  EXPECT_EQ(loaded.Password2, "pass2");
  EXPECT_EQ(loaded.ModemInit, "ATZ X3");
  EXPECT_TRUE(loaded.OutsideLine);
  EXPECT_FALSE(loaded.PushPhone);
  EXPECT_TRUE(loaded.RetrySkip);
  EXPECT_EQ(loaded.LowDialNo, "03-1234");
  EXPECT_EQ(loaded.SoundFiles[4], "break.wav");
  EXPECT_EQ(loaded.WindowRect[1], (TRect16{2, 28, 632, 209}));

  // Another set without a file of its own never inherits this set's passwords; the engine's
  // run-time state stays.
  ini->engineId = "WXYZ9876";
  loaded.Busy = true;
  EXPECT_FALSE(loaded.Load());
  EXPECT_EQ(loaded.Password, "");
  EXPECT_EQ(loaded.Password2, "");
  EXPECT_EQ(loaded.ModemInit, "");
  EXPECT_TRUE(loaded.PushPhone);
  EXPECT_TRUE(loaded.Busy);
  EXPECT_EQ(loaded.ini, ini.get());
}

}  // namespace
