// The settings object: its name from the command line, defaults, where the settings file is found
// or created, the backup, and a save that reports failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/dosfs/dosfs.h"
#include "settings/initial.h"
#include "settings/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

fs::perms PermsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

TEST(InitialTest, SettingsFileNameFromTheFirstWord) {
  TSettingsEnv env;
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD1234 /LOW", "ABCD1234.INI"},
      {"abcd1234", "abcd1234.INI"},      // as typed
      {"ABCDEFG /LOW", "MOKTUR.INI"},    // 7 characters
      {"ABCDEFGHI", "MOKTUR.INI"},       // 9 characters
      {"/LOW ABCD1234", "MOKTUR.INI"},   // begins with "/"
      {"../../ab", "MOKTUR.INI"},        // 8 characters, but not letters and digits
      {"ABC/1234", "MOKTUR.INI"},
      {"", "MOKTUR.INI"},
  };
  for (const auto& [line, name] : cases) {
    auto ini = std::make_unique<TInitial>(line);
    EXPECT_EQ(ini->iniName, name) << line;
    EXPECT_EQ(ini->inipath, name) << line;
    EXPECT_EQ(ini->engineId, line);
  }
}

TEST(InitialTest, Defaults) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  EXPECT_EQ(ini->logpath, dosfs::Join(dosfs::CurrentDirectory(), "log"));
  EXPECT_EQ(ini->oldlogname[0], "1月");
  EXPECT_EQ(ini->oldlogname[11], "12月");
  EXPECT_EQ(ini->headerTemplate[0], "#%N: %H  さん");
  EXPECT_EQ(ini->headerTemplate[9], "%H  さん");
  EXPECT_EQ(ini->headerTemplate[10], "　さん");
  EXPECT_EQ(ini->footerTemplate[5], std::string(36, ' ') + "%H／%I (%D %T)");
  EXPECT_EQ(ini->script, "\"MOKTUR\"");
  EXPECT_TRUE(ini->timeroff);
  EXPECT_TRUE(ini->checkmok);
  EXPECT_EQ(ini->libstart, 3905);
  EXPECT_EQ(ini->window_bottom, 473);
  EXPECT_EQ(ini->dialogSize, 12);
  EXPECT_EQ(ini->forums[0].schedule, 256);
  EXPECT_EQ(ini->bg_color, MakeRgb(176, 179, 176));
}

TEST(InitialTest, MissingFileIsCreatedInTheWindowsDirectory) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  ini->user_name = "花子";
  ASSERT_TRUE(ini->Load());
  const fs::path created = env.Windows() / "MOKTUR.INI";
  EXPECT_EQ(fs::path(ini->inipath), created);
  const std::string bytes = ReadBytes(created);
  EXPECT_EQ(bytes.rfind("[MOKTUR]\r\nlogpath=", 0), 0u);
  EXPECT_NE(bytes.find("\r\nuser_name=花子\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("[FORUM]"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
  EXPECT_EQ(PermsOf(created), kOwnerOnly);
  EXPECT_FALSE(fs::exists(env.Cwd() / "MOKTUR.INI"));
}

TEST(InitialTest, NextStartFindsTheFileCreatedInTheWindowsDirectory) {
  TSettingsEnv env;
  auto first = std::make_unique<TInitial>();
  ASSERT_TRUE(first->Load());
  first->user_id = "kept";
  first->forums[0].code = "FA";
  ASSERT_TRUE(first->Save());
  auto next = std::make_unique<TInitial>();
  ASSERT_TRUE(next->Load());
  EXPECT_EQ(fs::path(next->inipath), env.Windows() / "MOKTUR.INI");
  EXPECT_EQ(next->user_id, "kept");
}

TEST(InitialTest, OpenSearchesCurrentDirectoryThenPath) {
  TSettingsEnv env;
  WriteBytes(env.PathDir() / "ABCD1234.INI", "[MOKTUR]\nuser_id=onpath\n\n");
  auto ini = std::make_unique<TInitial>("ABCD1234");
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->user_id, "onpath");
  EXPECT_EQ(fs::path(ini->inipath), env.PathDir() / "ABCD1234.INI");

  WriteBytes(env.Cwd() / "ABCD1234.INI", "[MOKTUR]\nuser_id=here\n\n");
  auto local = std::make_unique<TInitial>("ABCD1234");
  ASSERT_TRUE(local->Load());
  EXPECT_EQ(local->user_id, "here");
}

TEST(InitialTest, FileOnPathThatOthersMayWriteIsNotUsed) {
  TSettingsEnv env;
  const fs::path shared = env.PathDir() / "MOKTUR.INI";
  WriteBytes(shared, "[MOKTUR]\nuser_id=planted\n\n");
  fs::permissions(shared, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
  auto ini = std::make_unique<TInitial>();
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->user_id, "");
  EXPECT_EQ(fs::path(ini->inipath), env.Windows() / "MOKTUR.INI");
}

TEST(InitialTest, SaveMakesTheBackupAndKeepsTheFilePrivate) {
  TSettingsEnv env;
  const std::string previous = "[MOKTUR]\nuser_id=before\n\n[HP]\nH1=owner pass\n\n";
  WriteBytes(env.Cwd() / "MOKTUR.INI", previous);
  auto ini = std::make_unique<TInitial>();
  ASSERT_TRUE(ini->Load());
  ini->user_id = "after";
  ASSERT_TRUE(ini->Save());
  EXPECT_EQ(ReadBytes(env.Cwd() / "MOKTUR.bak"), previous);
  EXPECT_NE(ReadBytes(env.Cwd() / "MOKTUR.INI").find("user_id=after\r\n"), std::string::npos);
  EXPECT_EQ(PermsOf(env.Cwd() / "MOKTUR.INI"), kOwnerOnly);  // it holds the area passwords
  EXPECT_EQ(PermsOf(env.Cwd() / "MOKTUR.bak"), kOwnerOnly);
  EXPECT_EQ(ini->openMode, "wt");
}

TEST(InitialTest, BackupName) {
  EXPECT_EQ(BackupName("C:\\MOKTUR\\MOKTUR.INI"), "C:\\MOKTUR\\MOKTUR.bak");
  EXPECT_EQ(BackupName("/home/me/ABCD1234.INI"), "/home/me/ABCD1234.bak");
}

TEST(InitialTest, FailedSaveIsReported) {
  TSettingsEnv env;
  fs::create_directories(env.Cwd() / "MOKTUR.INI");  // a folder where the file should be
  auto ini = std::make_unique<TInitial>();
  EXPECT_FALSE(ini->Save());
}

TEST(InitialTest, StoredInipathDoesNotRedirectTheSave) {
  TSettingsEnv env;
  const fs::path elsewhere = env.Root() / "elsewhere" / "X.INI";
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\ninipath=" + elsewhere.string() + "\n\n");
  auto ini = std::make_unique<TInitial>("../../ab /LOW");
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->inipath, "MOKTUR.INI");
  ASSERT_TRUE(ini->Save());
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_NE(ReadBytes(env.Cwd() / "MOKTUR.INI").find("inipath=MOKTUR.INI\r\n"), std::string::npos);
}

}  // namespace
