// Where the ID sets' files are: folder parts, the listing of sets, a deleted set's files moved
// aside, and the stored set of the standard settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "settings/id_sets.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

TEST(IdSetFilesTest, SetsAreListedFromTheEnginesFilesAndOnlyAsMemberIds) {
  TSettingsEnv env;
  auto s = std::make_unique<TInitial>();
  s->inipath = (env.Cwd() / "MOKTUR.INI").string();
  s->termpath = (env.Root() / "term" / "SARFUNDO.EXE").string();
  for (const char* name : {"ABCD1234.TUR", "MOKTUR.TUR", "abc.TUR", "WXYZ5678.tur", "a b.cdef.TUR"}) {
    WriteBytes(env.Cwd() / name, "x");
  }
  fs::create_directories(env.Cwd() / "DIRE1234.TUR");
  for (const char* name : {"QQQQ0001.VAR", "qqqq0001.var", "MOKTUR.VAR", "..x12345.VAR"}) {
    WriteBytes(env.Root() / "term" / name, "x");
  }
  s->terminal = true;
  EXPECT_EQ(idset::ListIdSets(*s), (std::vector<std::string>{"ABCD1234", "WXYZ5678"}));
  s->terminal = false;
  EXPECT_EQ(idset::ListIdSets(*s), (std::vector<std::string>{"QQQQ0001"}));  // listed once
  EXPECT_TRUE(idset::IdSetExists(*s, "qqqq0001"));
  EXPECT_TRUE(idset::IdSetExists(*s, "ABCD1234"));
  EXPECT_FALSE(idset::IdSetExists(*s, "NONE0000"));
  WriteBytes(env.Windows() / "SFUO0000.SFU", "x");
  EXPECT_TRUE(idset::IdSetExists(*s, "SFUO0000"));
}

TEST(IdSetFilesTest, ADeletedSetsFilesMoveToBakNames) {
  TSettingsEnv env;
  auto s = std::make_unique<TInitial>();
  s->inipath = (env.Cwd() / "MOKTUR.INI").string();
  s->termpath = (env.Cwd() / "SARFUNDO.EXE").string();
  WriteBytes(env.Cwd() / "ABCD1234.INI", "ini");
  WriteBytes(env.Cwd() / "ABCD1234.TUR", "tur");
  WriteBytes(env.Cwd() / "ABCD1234.INI.BAK", "an older deletion");
  WriteBytes(env.Windows() / "ABCD1234.SFU", "sfu");
  EXPECT_TRUE(idset::MoveIdSetToBackup(*s, "ABCD1234").empty());
  EXPECT_EQ(ReadBytes(env.Cwd() / "ABCD1234.INI.BAK"), "ini");
  EXPECT_EQ(ReadBytes(env.Cwd() / "ABCD1234.TUR.BAK"), "tur");
  EXPECT_EQ(ReadBytes(env.Windows() / "ABCD1234.SFU.BAK"), "sfu");
  EXPECT_FALSE(idset::IdSetExists(*s, "ABCD1234"));
  // Never the standard set's files, whatever the name.
  WriteBytes(env.Cwd() / "MOKTUR.INI", "standard");
  EXPECT_TRUE(idset::MoveIdSetToBackup(*s, "").empty());
  EXPECT_TRUE(idset::MoveIdSetToBackup(*s, "MOKTUR").empty());
  EXPECT_EQ(ReadBytes(env.Cwd() / "MOKTUR.INI"), "standard");
}

TEST(IdSetFilesTest, TheStoredSetIsWrittenIntoTheStandardFileOnly) {
  TSettingsEnv env;
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nuser_id=STAN0000\r\nprevid=\r\n\r\n");
  auto s = std::make_unique<TInitial>();
  s->inipath = (env.Cwd() / "ABCD1234.INI").string();
  EXPECT_TRUE(idset::StorePreviousSet(*s, "WXYZ5678"));
  auto standard = std::make_unique<TInitial>();
  ASSERT_TRUE(standard->Load());
  EXPECT_EQ(standard->previd, "WXYZ5678");
  EXPECT_EQ(standard->user_id, "STAN0000");  // the rest of the file stays
  EXPECT_TRUE(idset::ForgetPreviousSet(*s, "ABCD1234"));  // names another set: kept
  ASSERT_TRUE(standard->Load());
  EXPECT_EQ(standard->previd, "WXYZ5678");
  EXPECT_TRUE(idset::ForgetPreviousSet(*s, "wxyz5678"));
  ASSERT_TRUE(standard->Load());
  EXPECT_EQ(standard->previd, "");
  // When the standard file is the one in use, the object in use holds previd: the file is left.
  s->inipath = (env.Cwd() / "MOKTUR.INI").string();
  const std::string before = ReadBytes(env.Cwd() / "MOKTUR.INI");
  EXPECT_TRUE(idset::StorePreviousSet(*s, "ABCD1234"));
  EXPECT_EQ(ReadBytes(env.Cwd() / "MOKTUR.INI"), before);
  // No standard file: nothing is made.
  fs::remove(env.Cwd() / "MOKTUR.INI");
  s->inipath = (env.Cwd() / "ABCD1234.INI").string();
  EXPECT_TRUE(idset::StorePreviousSet(*s, "ABCD1234"));
  EXPECT_FALSE(fs::exists(env.Cwd() / "MOKTUR.INI"));
  EXPECT_FALSE(fs::exists(env.Windows() / "MOKTUR.INI"));
}

}  // namespace
