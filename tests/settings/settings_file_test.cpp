// The sections of the settings file: exact layouts, positional empty fields, section ends, limits,
// and a round trip through a file that holds every section.
#include <gtest/gtest.h>

#include <memory>

#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

// Both helpers work on the same MOKTUR.INI in the current directory, so SavedBytes overwrites what
// LoadBytes wrote. Googletest makes a new fixture for each test, and with it a new environment.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Loads a settings file of the given bytes from the current directory.
  std::unique_ptr<TInitial> LoadBytes(std::string_view bytes) {
    WriteBytes(env_.Cwd() / "MOKTUR.INI", bytes);
    auto ini = std::make_unique<TInitial>();
    // EXPECT is needed here because the ASSERT macros return without a value, which does not
    // compile in a function that returns one.
    EXPECT_TRUE(ini->Load());
    return ini;
  }
  std::string SavedBytes(TInitial& ini) {
    // An object that was never loaded still has the bare file name, so its Save goes to the
    // current directory, where the next line reads.
    EXPECT_TRUE(ini.Save());
    return ReadBytes(env_.Cwd() / "MOKTUR.INI");
  }

  TSettingsEnv env_;
};

// Fills every section with values that exercise its layout.
void FillEverySection(TInitial& ini) {
  ini.endpath = "C:\\BIN\\RUN.EXE -x";
  ini.user_name = "山田";
  // Larger than 2147483647, the greatest signed 32-bit number, so a signed conversion on the way
  // out or in would show.
  ini.newsdate = 4000000000u;
  ini.prev_divide = 202612;
  ini.highspeed = 3;
  ini.viewer = true;
  ini.mesalways = false;
  ini.oldlogpath[0] = "/data/old/202611";
  ini.oldlogname[11] = "十二月";

  TForum& a = ini.forums[0];
  a.code = "FABC";
  a.title = "ＡＢＣフォーラム  FABC";
  a.frmDate = "10273";
  a.frmTime = "12288";
  a.libDate = "9921";
  a.libTime = "8192";
  a.titleFetchDay = 41318;
  a.forumGroup = 2;
  // The default 256 with 3 added, written to the file as 259.
  a.schedule = 256 + 3;
  a.dailyLimit = 5;
  a.libInterval = 7;
  a.patrolsToday = 1;
  a.libFetchDay = 41300;
  // The first and the last of the 21 rooms. As bits 0 and 20 they make 1 + 1048576 = 1048577 in
  // the [ACCESS] line; body room index 1 gives 2 and library room index 4 gives 16.
  a.titleRooms[0] = a.titleRooms[20] = 1;
  a.bodyRooms[1] = 1;
  a.libRooms[4] = 1;
  // Both flags are set against their defaults, which are 0 for bulkRead and 1 for libraryOn, so a
  // flag lost on the way would be noticed.
  a.bulkRead = 1;
  a.libraryOn = 0;
  TForum& b = ini.forums[1];  // no stamps yet: the positional fields stay empty
  b.code = "FXYZ";
  b.title = "ＸＹＺ";

  // Fills the first course to its last place, because a full course is written without the empty
  // line that ends a shorter one. Courses 1 and 3 by index stay empty between used ones.
  for (std::size_t k = 0; k < kCourseLength; ++k) ini.accessList.courses[0][k] = "F" + std::to_string(k);
  ini.accessList.courses[2][0] = "FABC";
  ini.accessList.courses[2][1] = "FXYZ";
  ini.accessList.courses[4][0] = "FXYZ";

  ini.unread[0] = {"FABC.M01", "10273", "12288", 57};
  ini.unread[1] = {"FABC.M21", "", "", 0};
  ini.mailGroups[0] = {"C:\\MOKTUR\\log\\grp01.txt", "友人"};
  ini.mailGroups[1] = {"grp02.txt", "仕事"};
  ini.hp[0] = {"HPONE", "ABC01234", "secret"};
  ini.hp[1] = {"HPTWO", "ABC01235", ""};
  ini.patio[0] = {"PAT1", "XYZ99999", "pw"};
  ini.headerTemplate[1] = "一行目\r\n\r\n三行目\r\n";
  // The default of a template is not always empty, so a cleared one must come back as empty and
  // not as its default.
  ini.footerTemplate[10].clear();
  ini.dialogFont.height = -17;
  ini.dialogFont.faceName = "Terminal";
  ini.dialogFont.italic = 1;
  ini.bg_color = MakeRgb(1, 2, 3);
  ini.font1_color = MakeRgb(250, 128, 0);
  ini.forumGroups[0] = "趣味";
  ini.forumGroups[1] = "パソコン";
}

TEST_F(SettingsFileTest, EverySectionSurvivesSaveLoadSave) {
  auto first = std::make_unique<TInitial>();
  FillEverySection(*first);
  const std::string bytes = SavedBytes(*first);

  auto second = std::make_unique<TInitial>();
  ASSERT_TRUE(second->Load());
  // Equal bytes show that nothing written was lost or changed by reading. The field checks below
  // are still needed, since two fields swapped both ways would give equal bytes too.
  EXPECT_EQ(SavedBytes(*second), bytes);

  EXPECT_EQ(second->endpath, "C:\\BIN\\RUN.EXE -x");
  EXPECT_EQ(second->newsdate, 4000000000u);
  EXPECT_EQ(second->prev_divide, 202612u);
  EXPECT_EQ(second->highspeed, 3);
  EXPECT_FALSE(second->mesalways);
  EXPECT_EQ(second->oldlogname[11], "十二月");
  const TForum& a = second->forums[0];
  EXPECT_EQ(a.titleFetchDay, 41318u);
  EXPECT_EQ(a.forumGroup, 2);
  EXPECT_EQ(a.schedule, 259);
  EXPECT_EQ(a.titleRooms[20], 1);
  EXPECT_EQ(a.libRooms[4], 1);
  EXPECT_EQ(a.bodyRooms[1], 1);
  EXPECT_EQ(a.bulkRead, 1);
  EXPECT_EQ(a.libraryOn, 0);
  EXPECT_EQ(second->accessList.Length(0), kCourseLength);
  EXPECT_EQ(second->accessList.Length(1), 0u);
  EXPECT_EQ(second->accessList.Length(2), 2u);
  EXPECT_EQ(second->accessList.courses[4][0], "FXYZ");
  EXPECT_EQ(second->unread[0].lastRead, 57);
  EXPECT_EQ(second->hp[0].password, "secret");
  EXPECT_EQ(second->patio[0].code, "PAT1");
  EXPECT_EQ(second->headerTemplate[1], "一行目\r\n\r\n三行目\r\n");
  EXPECT_EQ(second->footerTemplate[10], "");
  // Nobody stored 14: Load derives this class from the font height -17.
  EXPECT_EQ(second->dialogSize, 14);
  EXPECT_EQ(second->dialogFont.faceName, "Terminal");
  EXPECT_EQ(second->bg_color, MakeRgb(1, 2, 3));
  EXPECT_EQ(second->forumGroups[1], "パソコン");
}

TEST_F(SettingsFileTest, WritersUseTheExactLineLayouts) {
  auto ini = std::make_unique<TInitial>();
  FillEverySection(*ini);
  const std::string bytes = SavedBytes(*ini);
  // Empty fields keep their separating spaces: two empty library stamps leave one space, and two
  // empty forum stamps leave two before "0 0". In the course list, the empty line after F299 is
  // the empty course 2, then course 3 follows with its end, the empty course 4, and course 5 with
  // its end.
  const char* expected[] = {
      "[FORUM]\r\nFABC=ＡＢＣフォーラム  FABC\r\nFXYZ=ＸＹＺ\r\n\r\n",
      "[LIBRARY]\r\nFABC=9921 8192\r\nFXYZ= \r\n\r\n",
      "[FORUMFILE]\r\nFABC=10273 12288 41318 2\r\nFXYZ=  0 0\r\n\r\n",
      "[CONFFILE]\r\nFABC.M01=10273 12288 57\r\nFABC.M21=  0\r\n\r\n",
      "[MAILGROUP]\r\nC:\\MOKTUR\\log\\grp01.txt=友人\r\ngrp02.txt=仕事\r\n\r\n",
      "[ACCESS]\r\nFABC=259 5 7 1 41300 1048577 16 2 YES NO\r\nFXYZ=256 10 7 0 0 0 0 0 NO YES\r\n\r\n",
      "F299\r\n\r\nFABC\r\nFXYZ\r\n\r\n\r\nFXYZ\r\n\r\n[HP]\r\n",  // course 1 full: no empty line
      "[HP]\r\nHPONE=ABC01234 secret\r\nHPTWO=ABC01235 \r\n\r\n[PATIO]\r\nPAT1=XYZ99999 pw\r\n\r\n",
      "一行目\r\n\r\n三行目\r\n!@#\r\n",
      "!@#\r\n!@#\r\n\r\n[FONT]\r\nbg_color=1 2 3\r\nfont1_color=250 128 0\r\nfont1_point=-17\r\n"
      "font1_charset=1\r\nfont1_weight=400\r\nfont1_facename=Terminal\r\nfont1_italic=1\r\n"
      "font1_underline=0\r\nfont1_strikeout=0\r\n\r\n[FORUMGROUP]\r\n趣味\r\nパソコン\r\n\r\n",
      "endpath=C:\\BIN\\RUN.EXE -x\r\n",
      "newsdate=4000000000\r\n",
      "viewer=TRUE\r\nlzh_del=TRUE\r\n",
      "oldlogpath1=/data/old/202611\r\noldlogname1=1月\r\noldlogpath2=\r\n",
  };
  // Each piece may stand anywhere in the file. The order of sections is checked only where one
  // piece runs across a section border.
  for (const char* piece : expected) EXPECT_NE(bytes.find(piece), std::string::npos) << piece;
  const std::string tail = "[FORUMGROUP]\r\n趣味\r\nパソコン\r\n\r\n";
  ASSERT_GE(bytes.size(), tail.size());
  // [FORUMGROUP] has to be the last section, with nothing after its closing empty line.
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST_F(SettingsFileTest, PositionalEmptyFieldsKeepTheirPlace) {
  // Each single space separates two fields, so two spaces in a row enclose an empty one. In
  // "B=10273  41000" the date is 10273, the time is empty and the day is 41000; the group is
  // missing and reads 0. Splitting on runs of spaces would move 41000 into the time.
  auto ini = LoadBytes(
      "[FORUM]\nA=a\nB=b\nC=c\n\n"
      "[LIBRARY]\nA= 8192\nB=9921 \nC=\n\n"
      "[FORUMFILE]\nA= 12288 41318 3\nB=10273  41000\nC=1 2\n\n"
      "[CONFFILE]\nX.M01= 5 9\n\n");
  EXPECT_EQ(ini->forums[0].libDate, "");
  EXPECT_EQ(ini->forums[0].libTime, "8192");
  EXPECT_EQ(ini->forums[1].libDate, "9921");
  EXPECT_EQ(ini->forums[1].libTime, "");
  EXPECT_EQ(ini->forums[0].frmDate, "");
  EXPECT_EQ(ini->forums[0].frmTime, "12288");
  EXPECT_EQ(ini->forums[0].titleFetchDay, 41318u);
  EXPECT_EQ(ini->forums[0].forumGroup, 3);
  EXPECT_EQ(ini->forums[1].frmTime, "");
  EXPECT_EQ(ini->forums[1].titleFetchDay, 41000u);
  EXPECT_EQ(ini->forums[1].forumGroup, 0);
  EXPECT_EQ(ini->forums[2].titleFetchDay, 0u);
  EXPECT_EQ(ini->unread[0].fileDate, "");
  EXPECT_EQ(ini->unread[0].fileTime, "5");
  EXPECT_EQ(ini->unread[0].lastRead, 9);
}

TEST_F(SettingsFileTest, AccessLinesReadByPosition) {
  struct Case {
    const char* line;
    std::int16_t schedule, dailyLimit, bulkRead, libraryOn;
    std::uint32_t titleMask, libMask, bodyMask;
  };
  // After the code come schedule, daily limit, library interval, patrols today, library fetch day,
  // the title, library and body masks, and the two flags. 65537 is 0x10001, whose low 16 bits are
  // 1. 4194303 has 22 bits set, and the highest is dropped because there are 21 rooms.
  const Case cases[] = {
      {"A=256 10 7 0 0 1 0 3", 256, 10, 0, 1, 1, 0, 3},       // no YES/NO words: flags keep defaults
      {"A=256 10 7 0 0 1 0 3 YES NO", 256, 10, 1, 0, 1, 0, 3},
      {"A=256 10 7 0 0 1 0 3 yes no", 256, 10, 0, 1, 1, 0, 3},  // only exact YES / NO count
      {"A=3", 3, 0, 0, 1, 0, 0, 0},                            // missing numbers read 0
      {"A=x 12y", 0, 12, 0, 1, 0, 0, 0},                       // decimal conversion as atol
      {"A=65537 10 7 0 0 4194303 0 0", 1, 10, 0, 1, 0x1FFFFF, 0, 0},  // low 16 bits; rooms 1-21 only
  };
  for (const Case& c : cases) {
    // The line for ZZZ comes first to show that a code absent from [FORUM] neither takes a slot
    // nor disturbs the line after it.
    auto ini = LoadBytes(std::string("[FORUM]\nA=a\n\n[ACCESS]\nZZZ=1 1 1 1 1 1 1 1\n") + c.line + "\n\n");
    const TForum& f = ini->forums[0];
    EXPECT_EQ(f.schedule, c.schedule) << c.line;
    EXPECT_EQ(f.dailyLimit, c.dailyLimit) << c.line;
    EXPECT_EQ(f.bulkRead, c.bulkRead) << c.line;
    EXPECT_EQ(f.libraryOn, c.libraryOn) << c.line;
    // RoomMask packs the room array back into bits, so the arrays can be compared with the numbers
    // in the file.
    EXPECT_EQ(RoomMask(f.titleRooms), c.titleMask) << c.line;
    EXPECT_EQ(RoomMask(f.libRooms), c.libMask) << c.line;
    EXPECT_EQ(RoomMask(f.bodyRooms), c.bodyMask) << c.line;
    EXPECT_TRUE(ini->forums[1].code.empty()) << "unknown code ZZZ is skipped";
  }
}

// A new object starts with schedule 256, limit 10 and interval 7, but Load does not leave those in
// a listed forum. Without an [ACCESS] line its numbers stay 0, so the missing line is not the same
// as a line of defaults.
TEST_F(SettingsFileTest, ForumWithoutAccessLineKeepsZeroSchedule) {
  auto ini = LoadBytes("[FORUM]\nA=a\nB=b\n\n[ACCESS]\nB=256 10 7 0 0 0 0 0\n\n");
  EXPECT_EQ(ini->forums[0].schedule, 0);
  EXPECT_EQ(ini->forums[0].dailyLimit, 0);
  EXPECT_EQ(ini->forums[0].libInterval, 0);
  EXPECT_EQ(ini->forums[1].schedule, 256);
}

TEST_F(SettingsFileTest, UnreadNamesAreUpperCasedAndMerged) {
  // Names are put in capitals before they are compared, so the first two lines share a slot and
  // the later one wins with 4 5 6. The third line has no last number, which reads 0.
  auto ini = LoadBytes("[CONFFILE]\nabc.m01=1 2 3\nABC.M01=4 5 6\nabc.m02=7 8\n\n");
  EXPECT_EQ(ini->unread[0].fileName, "ABC.M01");
  EXPECT_EQ(ini->unread[0].fileDate, "4");
  EXPECT_EQ(ini->unread[0].lastRead, 6);
  EXPECT_EQ(ini->unread[1].fileName, "ABC.M02");
  EXPECT_EQ(ini->unread[1].lastRead, 0);
  EXPECT_TRUE(ini->unread[2].fileName.empty());
}

TEST_F(SettingsFileTest, TablesStopAtTheirSize) {
  std::string file = "[FORUM]\n";
  // Each table gets a few entries more than it holds, here 310 for 300 places. The surplus has to
  // be read and dropped up to the end of its section, or the sections after it would not be found.
  for (int i = 0; i < 310; ++i) file += "F" + std::to_string(i) + "=t\n";
  file += "\n[MAILGROUP]\n";
  for (int i = 0; i < 35; ++i) file += "g" + std::to_string(i) + "=n\n";
  file += "\n[HP]\n";
  for (int i = 0; i < 25; ++i) file += "H" + std::to_string(i) + "=o p\n";
  file += "\n[FORUMGROUP]\n";
  for (int i = 0; i < 33; ++i) file += "G" + std::to_string(i) + "\n";
  file += "\n[CONFFILE]\n";
  for (int i = 0; i < 1505; ++i) file += "U" + std::to_string(i) + ".M01=1 2 3\n";
  file += "\n";
  auto ini = LoadBytes(file);
  // The last place holds the entry of the same number, F299, so the surplus did not overwrite it.
  EXPECT_EQ(ini->forums[299].code, "F299");
  EXPECT_EQ(ini->mailGroups[29].path, "g29");
  EXPECT_EQ(ini->hp[19].code, "H19");
  EXPECT_EQ(ini->forumGroups[29], "G29");
  EXPECT_EQ(ini->unread[1499].fileName, "U1499.M01");
}

TEST_F(SettingsFileTest, AccessListCoursesAndTheirEnds) {
  std::string file = "[ACCESSLIST]\nA1\nA2\n\n\n";  // course 1: two codes, course 2 empty
  for (int i = 0; i < 302; ++i) file += "C" + std::to_string(i) + "\n";  // course 3 full, 2 spill into 4
  // The first line feed ends course 4, which holds C300 and C301. E1 is then course 5, and the
  // next empty line ends it. Course 3 needed no empty line, since reaching its full length already
  // moved the reader on.
  file += "\nE1\n\n[HP]\nH=o p\n\n";
  auto ini = LoadBytes(file);
  const TAccessList& list = ini->accessList;
  EXPECT_EQ(list.Length(0), 2u);
  EXPECT_EQ(list.Length(1), 0u);
  EXPECT_EQ(list.Length(2), kCourseLength);
  EXPECT_EQ(list.Length(3), 2u);
  EXPECT_EQ(list.courses[3][0], "C300");
  EXPECT_EQ(list.courses[4][0], "E1");
  // Reading [HP] correctly shows that the course reader stopped exactly at the end of its own
  // section.
  EXPECT_EQ(ini->hp[0].code, "H");
}

TEST_F(SettingsFileTest, BrowseEndsOnlyAtAHeader) {
  // A template runs to a line "!@#", and each pair is a header followed by a footer. Because empty
  // lines belong to the text, they cannot end this section as they end the others; line feeds are
  // stored as CR LF.
  auto ini = LoadBytes(
      "[BROWSE]\n"
      "first\n\nthird\n!@#\nfoot\n!@#\n"  // pair 0; the empty line is part of the template
      "[FONT]\n"                          // a template line that is a header ends [BROWSE]
      "font1_point=-13\n\n");
  EXPECT_EQ(ini->headerTemplate[0], "first\r\n\r\nthird\r\n");
  EXPECT_EQ(ini->footerTemplate[0], "foot\r\n");
  EXPECT_EQ(ini->headerTemplate[1], "");  // pair 1 was emptied before [FONT] came
  EXPECT_EQ(ini->headerTemplate[2], "　さん");  // later pairs keep their values
  // The height -13 from the section after the templates was read, so the header that ended
  // [BROWSE] was not swallowed.
  EXPECT_EQ(ini->dialogSize, 10);
}

TEST_F(SettingsFileTest, FontHeightGivesTheDialogSizeClass) {
  // The cases stand on both sides of each step: -13 and -14, then -16 and -17. A height that is no
  // number falls into the smallest class, and since a new object has 12, that 10 was really
  // computed.
  const std::pair<const char*, std::int16_t> cases[] = {
      {"-12", 10}, {"-13", 10}, {"-14", 12}, {"-16", 12}, {"-17", 14}, {"-40", 14}, {"x", 10},
  };
  for (const auto& [point, size] : cases) {
    auto ini = LoadBytes(std::string("[FONT]\nfont1_facename=ＭＳ 明朝\nfont1_point=") + point + "\n\n");
    EXPECT_EQ(ini->dialogSize, size) << point;
    EXPECT_EQ(ini->dialogFont.faceName, "ＭＳ 明朝");
  }
}

TEST_F(SettingsFileTest, MokturKeys) {
  auto ini = LoadBytes(
      "[MOKTUR]\n"
      "highspeed=TRUE\n"
      "listflag=true\n"
      "viewer=TRUE\n"
      "lzh_del=FALSE\n"
      "endpath=C:\\BIN\\RUN.EXE -x\n"
      "logpath=/store/log\n"
      "oldlogname3=弥生\n"
      "oldlogpath12=/old/12\n"
      "limit=7\n"
      "limit=8\n"
      "unknown=1\n"
      "prev_divide=4294967295\n"
      "[FORUM]\n"  // directly after [MOKTUR], without an empty line
      "FA=a\n");
  // highspeed is a number, but the word TRUE is accepted for it and reads as 2.
  EXPECT_EQ(ini->highspeed, 2);
  // The word must be in capitals; "true" does not switch a flag on.
  EXPECT_FALSE(ini->listflag);
  EXPECT_TRUE(ini->viewer);
  EXPECT_FALSE(ini->lzh_del);
  EXPECT_EQ(ini->endpath, "C:\\BIN\\RUN.EXE -x");
  EXPECT_EQ(ini->logpath, "/store/log");
  EXPECT_EQ(ini->curLogPath, "/store/log");
  // The months in the keys count from 1 and the array from 0, so oldlogname3 lands in index 2 and
  // oldlogpath12 in index 11.
  EXPECT_EQ(ini->oldlogname[2], "弥生");
  EXPECT_EQ(ini->oldlogpath[11], "/old/12");
  // A key given twice keeps its last value, and the unknown key after it does not stop the
  // reading.
  EXPECT_EQ(ini->limit, 8);
  // The greatest unsigned 32-bit number has to pass without being clipped to the signed range.
  EXPECT_EQ(ini->prev_divide, 4294967295u);
  // The header itself ended [MOKTUR], as no empty line stands before it.
  EXPECT_EQ(ini->forums[0].code, "FA");  // also the last line without a line end
}

TEST_F(SettingsFileTest, ReloadLeavesNothingOfTheEarlierFile) {
  auto ini = LoadBytes("[MAILGROUP]\na=1\nb=2\nc=3\n\n[HP]\nH1=o p\n\n[FORUMGROUP]\nX\nY\n\n");
  WriteBytes(env_.Cwd() / "MOKTUR.INI", "[MAILGROUP]\nz=9\n\n");
  // Loading again into the same object must empty the tables first. The new file has one mail
  // group and no [HP] section, so entries b, c and H1 would otherwise remain.
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->mailGroups[0].path, "z");
  EXPECT_TRUE(ini->mailGroups[1].path.empty());
  EXPECT_TRUE(ini->hp[0].code.empty());
  EXPECT_TRUE(ini->forumGroups[0].empty());
}

TEST_F(SettingsFileTest, GarbageLoadsWhatItCan) {
  std::string garbage = "[MOKTUR]\ruser_name=ab\r";  // CR-only line ends: one line of its own
  garbage += "\n[MOKTUR]\n";
  garbage += "user_name=" + std::string(600, 'x') + "\n";          // longer than a line read
  garbage += "user_name2=" + std::string(40, '\x88') + "\n";       // lead bytes only: not CP932
  garbage += "hellomsg=" + std::string(30, ' ') + "あいうえおかきく\n";  // cut inside a character
  // The length is given because the text contains a NUL byte; without it the piece would end there
  // and lose the equals sign and the line end.
  garbage += std::string_view("\x81\xFF\x00\x01=\xFE\n", 7);  // a key with a NUL byte
  garbage += "=\n===\n[FORUM]\n=empty code\n" + std::string(900, 'F') + "=long\nG=g\n\n";
  garbage += "[ACCESS]\n" + std::string(600, '9') + "\nG=" + std::string(520, '1') + "\n\n";
  garbage += "[BROWSE]\n" + std::string(2000, 'b') + "\n[FORUMFILE]\nG=1 2 99999 77\n\n";
  garbage += "[FORUMGROUP]\n" + std::string(100, '\x82') + "\n";
  auto ini = LoadBytes(garbage);
  // The value is cut to the field's limit, and the rest of the overlong line must not be taken for
  // another key.
  EXPECT_EQ(ini->user_name, std::string(kPathMax, 'x'));
  EXPECT_LE(ini->user_name2.size(), kPathMax);
  // The limit counts CP932 bytes, in which each of these characters takes two: 30 spaces and four
  // characters make 38.
  EXPECT_EQ(ini->hellomsg, std::string(30, ' ') + "あいうえ");  // 38 bytes: the 5th character would split
  EXPECT_EQ(ini->forums[0].code, std::string(kForumCodeMax, 'F'));
  // The 900-byte line came in two pieces, both cut to the same code: the second is a duplicate.
  EXPECT_EQ(ini->forums[1].code, "G");
  EXPECT_EQ(ini->forums[1].forumGroup, 0);  // 77 is no group
  // The text of a template has its own limit, and the [FORUMFILE] header after the overlong line
  // still ends the section, as G's fields show.
  EXPECT_EQ(ini->headerTemplate[0].size(), kTemplateMax);
  EXPECT_LE(ini->forumGroups[0].size(), kForumGroupNameMax);
  // Saving the result writes a well-formed file that loads again.
  ASSERT_TRUE(ini->Save());
  auto again = std::make_unique<TInitial>();
  ASSERT_TRUE(again->Load());
  // A cut value is stable: written and read once more, it is not shortened again.
  EXPECT_EQ(again->user_name, ini->user_name);
}

// Inputs whose second save used to differ from the first: what was read is kept, and saving it
// again gives the same bytes.
TEST_F(SettingsFileTest, SaveLoadSaveGivesTheSameBytes) {
  struct Case {
    const char* input;
    std::string sections;
    // The lambdas capture nothing, so they convert to plain function pointers and the same check
    // can run on both loads.
    void (*check)(const TInitial&);
  };
  const Case cases[] = {
      {"a forum listed twice keeps its first slot and the first slot's lines",
       "[FORUM]\r\nFABC=a\r\nFXYZ=x\r\nFABC=b\r\n\r\n[FORUMFILE]\r\nFABC=1 2 3 0\r\nFXYZ=7 8 9 0\r\n"
       "FABC=4 5 6 0\r\n\r\n",
       [](const TInitial& ini) {
         EXPECT_EQ(ini.forums[0].title, "a");
         EXPECT_EQ(ini.forums[1].code, "FXYZ");
         EXPECT_EQ(ini.forums[1].frmDate, "7");
         EXPECT_TRUE(ini.forums[2].code.empty());
         EXPECT_EQ(ini.forums[0].frmDate, "1");
         // The later [FORUMFILE] line for FABC is ignored, so the day stays 3 and does not become
         // 6. This differs from [CONFFILE], where the later line wins.
         EXPECT_EQ(ini.forums[0].titleFetchDay, 3u);
       }},
      {"a lone CR inside a template line stays in it", "[BROWSE]\r\na\rb\r\n!@#\r\n!@#\r\n\r\n",
       [](const TInitial& ini) { EXPECT_EQ(ini.headerTemplate[0], "a\rb\r\n"); }},
      {"a course code that its cut makes a section header is dropped",
       "[ACCESSLIST]\r\nFABC\r\n[FORUMGROUP]X\r\nFXYZ\r\n\r\n",
       [](const TInitial& ini) {
         // Cut to the code length, "[FORUMGROUP]X" would become "[FORUMGROUP]". Written back, that
         // line would end the course list on the next load and lose FXYZ, so the code is dropped.
         EXPECT_EQ(ini.accessList.courses[0][0], "FABC");
         EXPECT_EQ(ini.accessList.courses[0][1], "FXYZ");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto ini = LoadBytes("[MOKTUR]\r\n\r\n" + c.sections);
    c.check(*ini);
    const std::string first = SavedBytes(*ini);
    // Loads exactly the bytes just saved. The same check then runs on the result, so values that
    // changed and still saved alike would be caught.
    auto again = LoadBytes(first);
    c.check(*again);
    EXPECT_EQ(SavedBytes(*again), first);
  }
}

TEST_F(SettingsFileTest, ManyHeadersInARowDoNotExhaustTheStack) {
  std::string file;
  // Each header directly ends the section before it and opens the next. If a section reader called
  // the next one, 200000 headers would nest that many calls, so the sections have to be handled in
  // a loop.
  for (int i = 0; i < 200000; ++i) file += i % 2 ? "[HP]\n" : "[PATIO]\n";
  file += "[FORUM]\nFA=a\n";
  auto ini = LoadBytes(file);
  EXPECT_EQ(ini->forums[0].code, "FA");
}

TEST_F(SettingsFileTest, RemoveClosesTheFirstGapOfEachTable) {
  auto ini = std::make_unique<TInitial>();
  ini->hp[0].code = "A";
  ini->hp[2].code = "B";
  ini->hp[4] = {"C", "owner", "pw"};
  ini->patio[1].code = "P";
  ini->patio[19].code = "LAST";
  // One call closes one gap in each table. The hp codes A, empty, B, empty, C become A, B, empty,
  // C, empty: the second gap only moves up by one place.
  ini->Remove();
  const char* hp[] = {"A", "B", "", "C", ""};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ini->hp[i].code, hp[i]) << i;
  // The whole entry moves with its code, password included, and the place it leaves is cleared.
  EXPECT_EQ(ini->hp[3].password, "pw");
  EXPECT_TRUE(ini->hp[4].password.empty());
  EXPECT_EQ(ini->patio[0].code, "P");
  // The table has 20 places, and an entry in the very last one must move too, leaving an empty
  // place behind it.
  EXPECT_EQ(ini->patio[18].code, "LAST");
  EXPECT_TRUE(ini->patio[19].code.empty());
}

}  // namespace
