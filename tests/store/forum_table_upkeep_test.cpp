// Forum-table upkeep over small stores: the rebuild with kinds and titles and the main list it leaves,
// a forum whose code changed, a full table, stamps and the change checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "settings/forum_table.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "store/log_store.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::DosStamp;
using testsupport::TSettingsEnv;
using testsupport::TStoreBuilder;

// One settings object over a temporary store. The menu and log files that a test writes through
// store are the ones GetForum later reads, because both logpath and the INI path point below the
// same env root. The member order matters: store takes its path from env, so env has to be
// declared first.
struct TUpkeep {
  TSettingsEnv env;
  TStoreBuilder store{(env.Root() / "log").string()};
  // Held by pointer, so the settings tables live on the heap and not in the stack frame of the
  // test.
  std::unique_ptr<TInitial> ini = std::make_unique<TInitial>();
  TUpkeep() {
    ini->logpath = store.Root();
    ini->inipath = (env.Root() / "MOKTUR.INI").string();
  }
  // Must run before GetForum, which picks up the [FORUMFILE] and [ACCESS] entries during the
  // rebuild.
  void Settings(std::string_view text) { testsupport::WriteBytes(env.Root() / "MOKTUR.INI", text); }
  const TForum* Find(std::string_view code) const {
    // ScanForum answers an unknown code with the number of used slots, so a result equal to
    // MaxForum means not found and must not be used as an index here.
    const int slot = ini->ScanForum(code);
    return slot < ini->MaxForum() ? &ini->forums[static_cast<std::size_t>(slot)] : nullptr;
  }
  // The text <missing> makes a failed comparison show that the forum itself is absent, not that
  // its title is blank.
  std::string Title(std::string_view code) const {
    const TForum* f = Find(code);
    return f ? f->title : "<missing>";
  }
  std::vector<std::string> AccessCodes() const {
    // Free places in the main list have an empty code and are passed over, so the size of the
    // result is the number of real entries.
    std::vector<std::string> codes;
    for (const TAccessTitle& t : ini->accessTitles)
      if (!t.code.empty()) codes.push_back(t.code);
    return codes;
  }
};

// Builds the expected table title: the text filled with blanks to byte 46, then the code. A head
// of 16 bytes gets 30 blanks. The head may have at most 46 bytes, because the subtraction is
// unsigned.
std::string Padded(std::string_view head, std::string_view code) {
  std::string s(head);
  s.append(46 - s.size(), ' ');
  return s + std::string(code);
}

TEST(StoreUpkeepTest, RebuildFindsEveryKindWithItsTitle) {
  TUpkeep t;
  // Group names are stored from index 0 while mail groups count from 1, so index 2 names group 3
  // and turns up in the title of mailid03.
  t.ini->mailGroups[2].name = "友人";
  t.store.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Messages(1, 2);
  t.store.Patio("PAT1");
  t.store.Topic("TOP1", {{1, "一"}});
  t.store.Boards({{1, "板"}});
  // Group 99 is the area for mail outside the groups and gets a slot. Group 31 also has a file but
  // is missing from the expected codes.
  t.store.Mail({{}}).MailGroup(3, {{}}).MailGroup(99, {{}}).MailGroup(31, {{}});
  t.store.News({{}}).AreaLog("sdl.log").AreaLog("opening.log").Clip(1, {{}});
  t.store.HomeParty("HP1", {{}});
  t.store.File("bad-code.frm", "x\r\nFORUM>\r\n");   // not a forum code: skipped
  t.store.File("TOOLONGNAME.frm", "x\r\nFORUM>\r\n");
  t.store.File("ONELINE.frm", "only one line\r\n");   // fewer than two lines
  t.store.File("NOKIND.frm", "a\r\nb\r\nc\r\n");      // no forum or patio mark

  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  // The codes are copied out in slot order first, since the order of the first seven and of the
  // last is part of what is checked.
  std::vector<std::string> codes;
  for (int i = 0; i < t.ini->MaxForum(); ++i) codes.push_back(t.ini->forums[static_cast<std::size_t>(i)].code);
  // Slots in the order of the rebuild: fixed areas, home parties, menu files (any order), clipping.
  ASSERT_EQ(codes.size(), 12u);
  // The four menu-file forums that follow these seven may come in any order, so the exact
  // comparison stops here: 7 fixed and home party slots + 4 menu files + 1 clipping area = 12.
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 7),
            (std::vector<std::string>{"mail", "mailid03", "mailid99", "news", "opening", "sdl", "HP1"}));
  EXPECT_EQ(codes.back(), "clip1");
  // Sorting destroys the slot order, so it has to come after the two order checks above.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"FABC", "HP1", "PAT1", "TOP1", "bbs", "clip1", "mail", "mailid03",
                                             "mailid99", "news", "opening", "sdl"}));
  // Forums found by a menu file and home parties carry the code at byte 46 of the title, while the
  // fixed areas below have a plain name without a code.
  EXPECT_EQ(t.Title("FABC"), Padded("ＡＢＣフォーラム", "FABC"));
  EXPECT_EQ(t.Title("PAT1"), Padded("ホームパティオ　", "PAT1"));
  EXPECT_EQ(t.Title("TOP1"), Padded("特設掲示板　　　", "TOP1"));
  EXPECT_EQ(t.Title("HP1"), Padded("ホームパーティ　", "HP1"));
  EXPECT_EQ(t.Title("bbs"), "掲示板");
  EXPECT_EQ(t.Title("mailid03"), "電子メール：友人");
  EXPECT_EQ(t.Title("mailid99"), "電子メール：（グループ外）");
  EXPECT_EQ(t.Title("news"), "今週のお知らせ");
  EXPECT_EQ(t.Title("clip1"), "クリッピング　フォルダー１");
  // A menu file with an unusable name is left on the disk; the rebuild passes over it without
  // removing it.
  EXPECT_TRUE(dosfs::Exists(t.store.Path("bad-code.frm")));

  // The main list in patrol mode: no mail, bbs or opening; sdl once; fixed areas added when missing.
  EXPECT_EQ(t.AccessCodes().size(), 10u);
  // The total of 10 fits the 12 table codes less five (mail, both mail groups, bbs, opening) plus
  // the three added areas: 12 - 5 + 3.
  const std::vector<std::string> access = t.AccessCodes();
  EXPECT_EQ(std::count(access.begin(), access.end(), "sdl"), 1);
  for (const char* absent : {"mail", "mailid03", "bbs", "opening"})
    EXPECT_EQ(std::count(access.begin(), access.end(), absent), 0) << absent;
  for (const char* added : {"bill", "clip2", "clip3"})
    EXPECT_EQ(std::count(access.begin(), access.end(), added), 1) << added;
}

// The menu here holds just the *GO line and the FORUM> mark. Neither may be taken for a title, so
// the title part stays blank and the code still begins at byte 46.
TEST(StoreUpkeepTest, TitleLineOfLineTwoIsTheCode) {
  TUpkeep t;
  t.store.File("FXY.frm", "*GO FXY\r\nFORUM>\r\n");
  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  EXPECT_EQ(t.Title("FXY"), std::string(46, ' ') + "FXY");
}

// The menu of FOLD reports the service code FNEWCODE. The rebuild then has to rename the files,
// the table entry, the unread position and the patrol course together; if one were left behind, it
// would still point to a forum that is gone.
TEST(StoreUpkeepTest, ForumWithANewCodeMovesWithItsSettings) {
  TUpkeep t;
  // Set before the files are written, so they carry this stamp and the checks after the move can
  // compare against it.
  t.store.At(DosStamp(1996, 3, 1, 10, 0));
  // The (FXX) inside the title is a trap: the new code has to come from the service code, and the
  // brackets stay in the title as ordinary text.
  auto old = t.store.Forum("FOLD", "ＸＸフォーラム (FXX)").ServiceCode("FNEWCODE");
  old.Room(1, "雑談").Messages(1, 2).Library(1, "ソフト", {"A.LZH"});
  t.store.File("FOLD/FOLD.M01.BAK", "backup");
  t.store.File("FOLD/LIB01/1.TXT", "kept");
  // Both entries are still under the old code. In the first, the third value is the title fetch
  // day (41000) and the fourth the group (4); in the second, the first two are the schedule (3)
  // and the daily limit (5).
  t.Settings("[FORUMFILE]\r\nFOLD=1 2 41000 4\r\n\r\n[ACCESS]\r\nFOLD=3 5 9 0 0 1 0 3 YES NO\r\n\r\n");
  // The old code sits in the table, an unread position and a patrol course before the rebuild, so
  // each of these places has something to be renamed.
  t.ini->forums[0].code = "FOLD";
  t.ini->unread[0] = {"FOLD.M01", "1", "2", 7};
  t.ini->accessList.courses[0][0] = "FOLD";

  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  const TForum* f = t.Find("FNEWCODE");
  ASSERT_NE(f, nullptr);
  // The old code must not stay beside the new one, or the same forum would hold two slots.
  EXPECT_EQ(t.Find("FOLD"), nullptr);
  EXPECT_EQ(f->title, Padded("ＸＸフォーラム (FXX)", "FNEWCODE"));
  for (const char* moved : {"FNEWCODE.frm", "FNEWCODE.lib", "FNEWCODE/FNEWCODE.M01", "FNEWCODE/FNEWCODE.R01",
                            "FNEWCODE/FNEWCODE.L01", "FNEWCODE/FNEWCODE.M01.BAK"})
    EXPECT_TRUE(dosfs::Exists(t.store.Path(moved))) << moved;
  for (const char* gone : {"FOLD.frm", "FOLD.lib", "FOLD/FOLD.M01"})
    EXPECT_FALSE(dosfs::Exists(t.store.Path(gone))) << gone;
  EXPECT_TRUE(dosfs::Exists(t.store.Path("FOLD/LIB01/1.TXT")));  // only the room files move
  // The move keeps the file stamp. A fresh one would make the body file look newer than its
  // recorded position in the change checks.
  EXPECT_EQ(dosfs::GetDateTime(t.store.Path("FNEWCODE/FNEWCODE.M01")), DosStamp(1996, 3, 1, 10, 0));
  EXPECT_EQ(f->libDate, std::to_string(DosStamp(1996, 3, 1).date));
  // Settings entries follow the forum.
  EXPECT_EQ(f->titleFetchDay, 41000u);
  EXPECT_EQ(f->forumGroup, 4);
  EXPECT_EQ(f->schedule, 3);
  EXPECT_EQ(f->dailyLimit, 5);
  EXPECT_EQ(f->bodyRooms[1], 1);
  EXPECT_EQ(f->libraryOn, 0);
  EXPECT_EQ(t.ini->unread[0].fileName, "FNEWCODE.M01");
  EXPECT_EQ(t.ini->accessList.courses[0][0], "FNEWCODE");
}

// When the new code cannot be used, the forum stays whole under its old code. Menu and body file
// are both checked in each case, so a move that stops halfway would show up.
TEST(StoreUpkeepTest, ForumMoveNeverOverwritesOrTakesABadCode) {
  struct TCase {
    const char* serviceCode;
    const char* existing;  // a file already at the target, or ""
    const char* why;
  };
  const TCase cases[] = {
      {"FTAKEN", "FTAKEN.frm", "another forum's menu file"},
      {"FTAKEN", "FTAKEN/FTAKEN.M01", "another forum's body file"},
      {"../EVIL", "", "not a forum code"},
      {"TOOLONGCODE", "", "over 8 characters"},
  };
  for (const TCase& c : cases) {
    // A new store for each case, so that a file left at the target by one case cannot block the
    // next.
    TUpkeep t;
    t.store.Forum("FOLD", "名前").ServiceCode(c.serviceCode).Room(1, "一").Messages(1, 1);
    if (*c.existing) t.store.File(c.existing, "other forum");
    ASSERT_TRUE(upkeep::GetForum(*t.ini)) << c.why;
    EXPECT_NE(t.Find("FOLD"), nullptr) << c.why;
    EXPECT_TRUE(dosfs::Exists(t.store.Path("FOLD.frm"))) << c.why;
    EXPECT_TRUE(dosfs::Exists(t.store.Path("FOLD/FOLD.M01"))) << c.why;
    if (*c.existing) {
      // The bytes are compared, not just the existence of the file, because an overwritten file
      // would still exist.
      EXPECT_EQ(testsupport::ReadBytes(dosfs::Resolve(t.store.Path(c.existing)).host), "other forum") << c.why;
    }
  }
}

// The first rebuild joins files with their saved settings, whatever order the entries have in the
// INI file. The second runs after a menu file has gone and has to close the gap in the table.
TEST(StoreUpkeepTest, DeletedMenuFileDropsTheForumAndResumeRestoresSettings) {
  TUpkeep t;
  t.store.Forum("FA", "Ａ");
  t.store.Forum("FB", "Ｂ");
  t.Settings("[FORUMFILE]\r\nFB=1 2 41318 2\r\nFA=1 2 5 1\r\n\r\n[ACCESS]\r\nFB=256 10 7 0 0 3 0 0\r\n\r\n");
  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  EXPECT_EQ(t.ini->MaxForum(), 2);
  EXPECT_EQ(t.Find("FB")->titleFetchDay, 41318u);
  // Dates are kept as decimal text. The entry for FB gives 1 as its first value, so a stamp taken
  // from the settings would not match the file's.
  EXPECT_EQ(t.Find("FB")->frmDate, std::to_string(t.store.Stamp().date));  // stamps from the file, not [FORUMFILE]
  EXPECT_EQ(t.Find("FB")->titleRooms[1], 1);

  dosfs::Remove(t.store.Path("FA.frm"));
  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  EXPECT_EQ(t.ini->MaxForum(), 1);
  EXPECT_EQ(t.ini->forums[0].code, "FB");
  // The slot freed by the dropped forum is cleared; a code left in it would be found again by
  // later scans.
  EXPECT_EQ(t.ini->forums[1].code, "");
}

// The table has 300 slots. STALE keeps slot 0, so 299 of the 301 menu files fit, and the next one
// makes GetForum return false. The drop of forums without files and the clipping areas come later
// in the rebuild and are not reached.
TEST(StoreUpkeepTest, FullTableStopsTheRebuild) {
  TUpkeep t;
  for (int i = 0; i < 301; ++i) t.store.File("F" + std::to_string(1000 + i) + ".frm", "x\r\nFORUM>\r\n");
  t.store.Clip(0, {{}});
  t.ini->forums[0].code = "STALE";  // no file: would be dropped by a complete rebuild
  EXPECT_FALSE(upkeep::GetForum(*t.ini));
  EXPECT_EQ(t.ini->MaxForum(), 300);
  EXPECT_EQ(t.ini->ScanForum("STALE"), 0);  // the rebuild stopped before dropping anything
  EXPECT_EQ(t.ini->ScanForum("clip"), 300);  // nor did it reach the clipping areas
  EXPECT_EQ(t.ini->ScanForum("UNKNOWN"), 300);
  EXPECT_EQ(upkeep::kTableFullText, "登録可能なフォーラム数を越えてしまいました");
}

// The date decides first and the time counts when the dates are equal; an equal stamp is not
// newer. For example 10273 > 9921 settles the first case without looking at 60000, and 100 is
// newer than 99 although it sorts lower as text.
TEST(StoreUpkeepTest, NewerComparesNumbersDateFirst) {
  struct TCase {
    dosfs::DosDateTime file;
    const char* date;
    const char* time;
    bool newer;
  };
  const TCase cases[] = {
      {{10273, 0}, "9921", "60000", true},  // 2000-01-01 after 1999-06-01, whatever the time
      {{9921, 12288}, "9921", "8192", true},  // 06:00 after 04:00 on the same day
      {{9921, 8192}, "9921", "8192", false},  // equal is not newer
      {{9921, 8192}, "9921", "12288", false},
      {{9921, 9}, "9921", "10", false},       // numbers, not texts ("9" > "10" as text)
      {{100, 0}, "99", "0", true},
      {{1, 0}, "", "", true},                 // nothing recorded
  };
  for (const TCase& c : cases)
    EXPECT_EQ(logstore::IsNewer(c.file, c.date, c.time), c.newer) << c.file.date << "/" << c.file.time;
}

// The checks compare file stamps with what the table and the unread positions recorded. The order
// is fixed: rebuild, see no change, touch files, see the changes. The menu, the library menu and
// the body files have separate checks.
TEST(StoreUpkeepTest, ChangeChecks) {
  TUpkeep t;
  t.store.At(DosStamp(1999, 6, 1, 4, 0));
  t.store.Forum("FA", "Ａ").Library(1, "一").Room(1, "一").Messages(1, 1).Messages(2, 1);
  t.store.HomeParty("HP1", {{}});
  ASSERT_TRUE(upkeep::GetForum(*t.ini));
  const int fa = t.ini->ScanForum("FA");
  const int hp = t.ini->ScanForum("HP1");
  // Both are 0 because the rebuild has just recorded the stamps of these very files.
  EXPECT_EQ(upkeep::CheckTimeStamp(*t.ini, fa), 0);
  EXPECT_EQ(upkeep::CheckLibTimeStamp(*t.ini, fa), 0);
  EXPECT_EQ(upkeep::CheckTimeStamp(*t.ini, hp), 0);
  // Body files without an unread position are new.
  EXPECT_EQ(upkeep::CheckMesTimeStamp(*t.ini, fa), 1);

  // A DOS date packs years since 1980, month and day: 19 * 512 + 6 * 32 + 1 = 9921. Four o'clock
  // is 4 * 2048 = 8192. Unread positions hold both as decimal text.
  const std::string d = std::to_string(DosStamp(1999, 6, 1, 4, 0).date);
  const std::string tm = std::to_string(DosStamp(1999, 6, 1, 4, 0).time);
  // Positions are keyed by the bare file name without its folder. Both body files need one, since
  // a single file without a position is enough to report new messages.
  t.ini->unread[0] = {"FA.M01", d, tm, 0};
  t.ini->unread[1] = {"FA.M02", d, tm, 0};
  EXPECT_EQ(upkeep::CheckMesTimeStamp(*t.ini, fa), 0);
  const std::string dosPattern = t.store.Root() + "\\FA\\FA.m??";  // a pattern given as a DOS path

  // One body file moves from 04:00 to 06:00 while FA.M01 stays as recorded; one newer file is
  // enough for a result of 1. The lower-case folder name must still reach the file.
  t.store.Touch("fa/FA.M02", DosStamp(1999, 6, 1, 6, 0));
  EXPECT_EQ(upkeep::CheckKernel(*t.ini, dosPattern), 1);
  // Midnight is an earlier time than the recorded 04:00, so this change is seen just because the
  // date is compared first.
  t.store.Touch("FA.frm", DosStamp(2000, 1, 1));
  t.store.Touch("fa.LIB", DosStamp(1999, 6, 1, 6, 0));
  // The slot of a home party is checked against its log file in the hp folder, as it has no menu
  // file of its own.
  t.store.Touch("hp/HP1", DosStamp(1999, 6, 2));
  EXPECT_EQ(upkeep::CheckMesTimeStamp(*t.ini, fa), 1);
  EXPECT_EQ(upkeep::CheckTimeStamp(*t.ini, fa), 1);
  EXPECT_EQ(upkeep::CheckLibTimeStamp(*t.ini, fa), 1);
  EXPECT_EQ(upkeep::CheckTimeStamp(*t.ini, hp), 1);

  for (int bad : {-1, 300, 250}) {  // out of range, and an empty slot
    EXPECT_EQ(upkeep::CheckTimeStamp(*t.ini, bad), 0);
    EXPECT_EQ(upkeep::CheckMesTimeStamp(*t.ini, bad), 0);
  }
  // FA.M02 is still newer than its position, so the result would be 1 if the code were accepted.
  // The 0 comes from refusing a code that leads out of the store.
  t.ini->forums[static_cast<std::size_t>(fa)].code = "../FA";  // a code that cannot name a file
  EXPECT_EQ(upkeep::CheckMesTimeStamp(*t.ini, fa), 0);
}

}  // namespace
