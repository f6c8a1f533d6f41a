// The room patrol period file: its line format, partial sections, bad room numbers, 16-bit days,
// and the stamps that rewrite only the files whose bytes change.
#include "mok/period_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/sjis_file.h"

namespace {

// Exercises the period file on real files in a temporary directory: tables are saved, loaded and
// compared, both as values and as raw bytes. A table is indexed from 0 while the file numbers
// rooms from 1, so index 3 is written as line "4=". TPeriodFileStamps sits on top of load and
// save: it loads tables, holds stamped ones in memory and touches the disk only in Commit. The
// last test checks the rule that decides from one room's entry whether it is due today.
TEST(PeriodFileTest, WritesTheSectionAndReadsItBack) {
  testsupport::TTempDir dir;
  TPeriodTable table{};
  table[3] = {3, 41250, {}, 0};                       // room 4: every 3 days, interval mode
  // The seven flags become one number with the first flag as bit 0: flags 1 and 5 give 2 + 32 =
  // 34. The last member is written as TRUE or FALSE.
  table[6] = {0, 0, {0, 1, 0, 0, 0, 1, 0}, 1};         // room 7: Monday and Friday
  // The interval is signed, the day goes up to the 16-bit limit, and all seven flags add up to
  // 127.
  table[20] = {-1, 65535, {1, 1, 1, 1, 1, 1, 1}, 0};  // the board: extreme values
  const std::string path = dir / "FABC.ini";
  ASSERT_TRUE(SavePeriodFile(path, table));

  std::string expected = "[PERIOD]\r\n";
  // Untouched rooms get a line too, so a saved file lists all 21 rooms.
  for (int room = 1; room <= 21; ++room) {
    if (room == 4) expected += "4=3 41250 0 FALSE\r\n";
    else if (room == 7) expected += "7=0 0 34 TRUE\r\n";
    else if (room == 21) expected += "21=-1 65535 127 FALSE\r\n";
    else expected += std::to_string(room) + "=0 0 0 FALSE\r\n";
  }
  expected += "\r\n";
  EXPECT_EQ(testsupport::ReadBytes(path), expected);

  TPeriodTable back{};
  ASSERT_TRUE(LoadPeriodFile(path, back));
  EXPECT_EQ(back, table);
}

TEST(PeriodFileTest, ReadingKeepsRoomsTheSectionDoesNotListAndSkipsBadRooms) {
  testsupport::TTempDir dir;
  const std::string path = dir / "FABC.ini";
  testsupport::WriteBytes(path,
                          "[OTHER]\r\n5=9 9 9 TRUE\r\n"  // not a period section: ignored
                          "[PERIOD]\r\n0=4 4 4 TRUE\r\n30=4 4 4 TRUE\r\nx=4 4 4 TRUE\r\n"
                          "2=5 40000\r\n"                // missing fields read as 0
                          "3=1 2 3 TRUE extra\r\n"       // the rest is compared whole
                          "\r\n11=7 7 7 TRUE\r\n");      // after the empty line: not read
  TPeriodTable table{};
  // Room 11 starts out non-zero, so a reader that ran past the empty line or cleared unlisted
  // rooms would show.
  table[10] = {9, 9, {}, 0};
  const TPeriodTable before = table;
  ASSERT_TRUE(LoadPeriodFile(path, table));

  EXPECT_EQ(table[1], (TRoomPeriod{5, 40000, {}, 0}));
  // Mask 3 is 1 + 2, which sets the first two flags. "TRUE extra" is not equal to "TRUE", so the
  // mode stays 0.
  EXPECT_EQ(table[2], (TRoomPeriod{1, 2, {1, 1, 0, 0, 0, 0, 0}, 0}));
  EXPECT_EQ(table[10], before[10]);
  // Index 4 is room 5, which is listed only under [OTHER].
  EXPECT_EQ(table[4], before[4]);
  // Room 1 must not pick up the values of a line whose number is 0 or no number at all.
  EXPECT_EQ(table[0], before[0]);
}

TEST(PeriodFileTest, AMissingFileLeavesTheTable) {
  testsupport::TTempDir dir;
  TPeriodTable table{};
  table[0].interval = 4;
  EXPECT_FALSE(LoadPeriodFile(dir / "none.ini", table));
  EXPECT_EQ(table[0].interval, 4);
  EXPECT_EQ(PeriodFilePath("/log", "FABC"), "/log/FABC/FABC.ini");
}

// Identical bytes cannot tell a skipped write from a repeated one; the inode can, when a save puts
// a new file in place of the old.
ino_t InodeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

TEST(PeriodFileTest, StampsRewriteOnlyTheFilesWhoseBytesChange) {
  testsupport::TTempDir dir;
  TPeriodTable table{};
  table[2] = {2, 42778, {}, 0};
  const std::string changed = dir / "FABC.ini";
  const std::string same = dir / "FDEF.ini";
  const std::string foreign = dir / "FGHI.ini";  // same table, other bytes: rewritten in the one form
  ASSERT_TRUE(SavePeriodFile(changed, table));
  ASSERT_TRUE(SavePeriodFile(same, table));
  testsupport::WriteBytes(foreign, "[NOTE]\r\n\r\n" + PeriodFileBytes(table));
  const ino_t sameInode = InodeOf(same);

  TPeriodFileStamps stamps;
  for (const std::string& path : {changed, same, foreign}) {
    TPeriodTable loaded{};
    ASSERT_TRUE(stamps.Load(path, loaded));
    EXPECT_EQ(loaded, table);
    // Only this table gets a new day; the other two are stamped with just what was loaded.
    if (path == changed) loaded[2].lastFetchDay = 42783;
    stamps.Stamp(path, loaded);
  }
  TPeriodTable again{};
  ASSERT_TRUE(stamps.Load(changed, again));  // a second section of the forum sees its own stamps
  EXPECT_EQ(again[2].lastFetchDay, 42783);
  TPeriodTable untouched{};
  EXPECT_FALSE(stamps.Load(dir / "none.ini", untouched));
  EXPECT_EQ(testsupport::ReadBytes(changed), PeriodFileBytes(table));  // nothing before the commit

  ASSERT_TRUE(stamps.Commit());
  EXPECT_EQ(testsupport::ReadBytes(changed), PeriodFileBytes(again));
  EXPECT_EQ(InodeOf(same), sameInode);
  EXPECT_EQ(testsupport::ReadBytes(foreign), PeriodFileBytes(table));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.ini"));
  // The three files written above are all there is, so neither a temporary file nor none.ini stays
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(PeriodFileTest, DueTest) {
  struct Case {
    const char* what;
    TRoomPeriod period;
    int weekday;
    std::uint32_t today;
    bool due;
  };
  // In interval mode a room is due once today reaches last day + interval: 41000 + 2 = 41002 is
  // due on 41002 but not on 41001. In 16 bits 65530 + 10 wraps to 4, so that room is due. In
  // weekday mode only today's flag counts: the room fetched on 41001 with interval 9 is still due
  // that day.
  const Case cases[] = {
      {"interval passed", {2, 41000, {}, 0}, 0, 41002, true},
      {"interval not yet passed", {2, 41000, {}, 0}, 0, 41001, false},
      {"interval 0 is every patrol", {0, 41001, {}, 0}, 0, 41001, true},
      {"never fetched", {3, 0, {}, 0}, 0, 41001, true},
      {"the sum is taken in 16 bits", {10, 65530, {}, 0}, 0, 41001, true},
      {"weekday flag of today set", {9, 41001, {0, 0, 0, 1, 0, 0, 0}, 1}, 3, 41001, true},
      {"weekday flag of today clear", {0, 0, {0, 0, 0, 1, 0, 0, 0}, 1}, 4, 41001, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRoomDue(c.period, c.weekday, c.today), c.due) << c.what;
  }
}

}  // namespace
