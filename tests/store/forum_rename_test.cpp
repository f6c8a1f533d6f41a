// Renaming a forum: its files, read marks and course entries under the new code, kept by the next
// rebuild; codes that are refused; and a copy that fails halfway leaving everything as it was.
#include "store/forum_rename.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>

#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::DosStamp;
using upkeep::TRenameStatus;

// Renames the forum ABC in a temporary store and checks files and settings together, after a
// success, a refusal and a copy that breaks off. The constructor lays out the files, lets GetForum
// build the table from them, and only then plants settings that carry the old code. Has and Bytes
// look at the store, while Forum looks up the table in memory, so a test can tell whether both
// sides moved or both stayed.
struct TRenameFixture : ::testing::Test {
  testsupport::TSettingsEnv env;
  testsupport::TStoreBuilder store{(env.Root() / "log").string()};
  std::unique_ptr<TInitial> ini = std::make_unique<TInitial>();

  TRenameFixture() {
    ini->logpath = store.Root();
    ini->inipath = (env.Root() / "MOKTUR.INI").string();
    // The stamp is set before the files are made; the rename test expects XYZ.M01 and XYZ.frm to
    // carry it still.
    store.At(DosStamp(1996, 3, 1, 10, 0));
    store.Forum("ABC", "ＡＢＣフォーラム").Room(1, "雑談").Messages(1, 2).Library(1, "ソフト", {"A.LZH"});
    store.File("ABC/ABC.ini", "[PERIOD]\r\n");
    // The two backups differ in text, so one written over the other under the new code would show.
    store.File("ABC/ABC.M05.BAK", "backup of room 5");
    store.File("ABC/ABC.M07.BAK", "backup of room 7");
    store.File("ABC/SUB01/ABC.M01", "a sub-forum's room stays");
    // The table has to be built before Forum("ABC") below can find a slot to fill.
    EXPECT_TRUE(upkeep::GetForum(*ini));
    TForum& f = Forum("ABC");
    f.titleRooms[0] = 1;
    f.schedule = 256 + 3;
    f.libraryOn = 0;
    // A read mark names its room by file name, so the code inside "ABC.M01" has to change with the
    // forum.
    ini->unread[0] = {"ABC.M01", "1", "2", 7};
    ini->accessList.courses[1][0] = "ABC";
    EXPECT_TRUE(ini->Save());
  }
  // ScanForum answers MaxForum() for an unknown code. That is reported as a failure and slot 0 is
  // returned instead, so the index stays inside the table and the test can go on.
  TForum& Forum(std::string_view code) {
    const int slot = ini->ScanForum(code);
    EXPECT_LT(slot, ini->MaxForum()) << code;
    return ini->forums[static_cast<std::size_t>(slot < ini->MaxForum() ? slot : 0)];
  }
  bool Has(std::string_view relative) const { return dosfs::Exists(store.Path(relative)); }
  std::string Bytes(std::string_view relative) const {
    return testsupport::ReadBytes(dosfs::Resolve(store.Path(relative)).host);
  }
};

TEST_F(TRenameFixture, FilesAndSettingsMoveAndTheNextRebuildKeepsThem) {
  // Read before the rename, because the old file is gone afterwards.
  const std::string body = Bytes("ABC/ABC.M01");
  const upkeep::TRenameResult result = upkeep::RenameForum(*ini, "ABC", "XYZ");
  ASSERT_EQ(result.status, TRenameStatus::Renamed) << result.path;

  for (const char* moved : {"XYZ.frm", "XYZ.lib", "XYZ/XYZ.M01", "XYZ/XYZ.R01", "XYZ/XYZ.L01", "XYZ/XYZ.ini",
                            "XYZ/XYZ.M05.BAK", "XYZ/XYZ.M07.BAK"})
    EXPECT_TRUE(Has(moved)) << moved;
  for (const char* gone : {"ABC.frm", "ABC.lib", "ABC/ABC.M01", "ABC/ABC.ini"}) EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_EQ(Bytes("XYZ/XYZ.M01"), body);
  EXPECT_EQ(Bytes("XYZ/XYZ.M05.BAK"), "backup of room 5");  // one backup per file, none lost
  EXPECT_EQ(Bytes("XYZ/XYZ.M07.BAK"), "backup of room 7");
  EXPECT_TRUE(Has("ABC/SUB01/ABC.M01"));  // a folder that still holds something stays
  EXPECT_EQ(dosfs::GetDateTime(store.Path("XYZ/XYZ.M01")), DosStamp(1996, 3, 1, 10, 0));
  EXPECT_EQ(dosfs::GetDateTime(store.Path("XYZ.frm")), DosStamp(1996, 3, 1, 10, 0));
  EXPECT_NE(Bytes("XYZ.frm").find("XYZ\r\n"), std::string::npos);  // the title line names the new code

  // These lookups come before any rebuild, so they show that RenameForum itself changed the table,
  // the read marks and the courses in memory.
  EXPECT_EQ(Forum("XYZ").titleRooms[0], 1);
  EXPECT_EQ(ini->unread[0].fileName, "XYZ.M01");
  EXPECT_EQ(ini->accessList.courses[1][0], "XYZ");
  EXPECT_TRUE(Forum("XYZ").title.ends_with("XYZ"));

  // Saved and rebuilt, the forum stays under its new code with every setting.
  ASSERT_TRUE(ini->Save());
  ASSERT_TRUE(upkeep::GetForum(*ini));
  // MaxForum() as the slot means not found: the rebuild must not bring the old code back, even
  // though the folder ABC still exists for its SUB01.
  EXPECT_EQ(ini->ScanForum("ABC"), ini->MaxForum());
  EXPECT_TRUE(Has("XYZ.frm"));
  const TForum& f = Forum("XYZ");
  EXPECT_EQ(f.schedule, 256 + 3);
  EXPECT_EQ(f.libraryOn, 0);
  EXPECT_EQ(f.titleRooms[0], 1);
}

// All cases share one store and one settings object, so each refusal must leave ABC complete for
// the next case.
TEST_F(TRenameFixture, RefusedCodesMoveNothing) {
  struct TCase {
    const char* from;
    const char* to;
    const char* existing;  // made before the rename, or ""
    TRenameStatus status;
    const char* why;
  };
  const TCase cases[] = {
      {"ABC", "abc", "", TRenameStatus::SameCode, "the same code in another case"},
      {"ABC", "ABC", "", TRenameStatus::SameCode, "the same code"},
      {"ABC", "TAKEN", "TAKEN/TAKEN.M01", TRenameStatus::TargetExists, "the new code's folder exists"},
      {"ABC", "TAKEN", "taken.FRM", TRenameStatus::TargetExists, "the new code's menu file exists"},
      {"ABC", "TAKEN", "TAKEN.lib", TRenameStatus::TargetExists, "the new code's library file exists"},
      {"ABC", "../EVIL", "", TRenameStatus::BadCode, "a path, not a code"},
      {"ABC", "TOOLONGCODE", "", TRenameStatus::BadCode, "over 8 characters"},
      {"ABC", "", "", TRenameStatus::BadCode, "no new code"},
      {"*.*", "XYZ", "", TRenameStatus::BadCode, "a wildcard as the current code"},
      {"NONE", "XYZ", "", TRenameStatus::NoForum, "no such forum"},
  };
  for (const TCase& c : cases) {
    if (*c.existing) store.File(c.existing, "other forum");
    EXPECT_EQ(upkeep::RenameForum(*ini, c.from, c.to).status, c.status) << c.why;
    EXPECT_TRUE(Has("ABC.frm") && Has("ABC.lib") && Has("ABC/ABC.M01") && Has("ABC/ABC.M05.BAK")) << c.why;
    EXPECT_FALSE(Has("XYZ.frm")) << c.why;
    EXPECT_EQ(ini->forums[static_cast<std::size_t>(ini->ScanForum("ABC"))].code, "ABC") << c.why;
    if (*c.existing) {
      EXPECT_EQ(Bytes(c.existing), "other forum") << c.why;
      std::filesystem::remove_all(dosfs::Resolve(store.Path(c.existing)).host);
      // The folder goes too: TAKEN left empty after the first TAKEN case would get the next one
      // refused for the folder, and the menu file would go untested.
      std::filesystem::remove_all(dosfs::Resolve(store.Path("TAKEN")).host);
    }
  }
}

// The old code is typed as "abc" while the files, the course entry and the table hold "ABC"; all
// three have to follow the rename.
TEST_F(TRenameFixture, TheCurrentCodeIsMatchedWithoutCase) {
  ASSERT_EQ(upkeep::RenameForum(*ini, "abc", "XYZ").status, TRenameStatus::Renamed);
  EXPECT_TRUE(Has("XYZ/XYZ.M01"));
  EXPECT_EQ(ini->accessList.courses[1][0], "XYZ");
  EXPECT_EQ(Forum("XYZ").schedule, 256 + 3);
}

// A file size limit stops the copy of the second room file: the first copy is removed again and the
// forum, its files and its settings stay as they were.
TEST_F(TRenameFixture, ACopyFailingHalfwayLeavesEverything) {
  // Written before the limit is set, since its 64 KB would itself exceed the 16 KB allowed later.
  store.File("ABC/ABC.M02", std::string(64 * 1024, 'x'));
  const std::string small = Bytes("ABC/ABC.M01");
  // The first room file must fit well under the limit, so that its copy succeeds and there is
  // something to undo when ABC.M02 fails.
  ASSERT_LT(small.size(), 8u * 1024);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process, which would take the whole test run with it.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  rlimit limit = saved;
  // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise the
  // soft one again.
  limit.rlim_cur = 16 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const upkeep::TRenameResult result = upkeep::RenameForum(*ini, "ABC", "XYZ");
  // The limit holds for the whole process, so it is lifted before the first check. No ASSERT
  // stands between setting and restoring it, because a failed one would return early and leave the
  // limit on for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result.status, TRenameStatus::CopyFailed);
  EXPECT_NE(result.path.find("ABC.M02"), std::string::npos) << result.path;
  EXPECT_EQ(Bytes("ABC/ABC.M01"), small);
  EXPECT_EQ(Bytes("ABC/ABC.M02"), std::string(64 * 1024, 'x'));
  EXPECT_TRUE(Has("ABC.frm") && Has("ABC.lib") && Has("ABC/ABC.ini") && Has("ABC/ABC.M07.BAK"));
  // Not even an empty folder may remain, as it would make a second try fail with TargetExists.
  EXPECT_FALSE(Has("XYZ"));
  EXPECT_FALSE(Has("XYZ.frm"));
  EXPECT_EQ(ini->accessList.courses[1][0], "ABC");
  EXPECT_EQ(ini->unread[0].fileName, "ABC.M01");
  EXPECT_EQ(Forum("ABC").titleRooms[0], 1);
}

}  // namespace
