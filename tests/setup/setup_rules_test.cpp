// The rules behind the set-up pages: trailing separators, host names, X3 in the modem command,
// the access-point table and the size class of a chosen font.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/owl/application.h"
#include "settings/initial.h"
#include "setup/access_point_table.h"
#include "setup/host_entry_name.h"
#include "setup/modem_command.h"
#include "setup/setting_paths.h"
#include "setup/settings_notebook.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

using testsupport::WriteBytes;

TEST(SettingPaths, OneTrailingSeparatorGoesByCharacters) {
  struct Case {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"C:\\MOKTUR\\LOG\\", "C:\\MOKTUR\\LOG"},  // one backslash removed
      {"/home/me/log//", "/home/me/log/"},       // only one
      {"/home/me/log", "/home/me/log"},
      {"C:\\\x95\x5C", "C:\\\x95\x5C"},          // 表 ends in the byte of a backslash: both bytes stay
      {"C:\\\x95\x5C\\", "C:\\\x95\x5C"},
      {"/", "/"},                                // a lone root stays a folder
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::WithoutTrailingSeparator(c.typed), c.stored) << driver::Show(c.typed);
  EXPECT_FALSE(setup::IsPathTooLong(std::string(kHostPathMax, 'a')));
  EXPECT_TRUE(setup::IsPathTooLong(std::string(kHostPathMax + 1, 'a')));
}

TEST(SettingPaths, FoldersAreMadeWithTheirParentsAndFailuresNamed) {
  testsupport::TTempDir dir;
  WriteBytes(dir.path() / "file", "x");
  TInitial s;
  s.logpath = dir / "a/b/log";
  s.mokpath = dir / "a/mok";
  s.oldlogcommon = dir / "file/old";  // under a file: cannot be made
  s.mergepath = "";                   // nothing to make
  s.downpath = dir / "a/b/log/download";
  EXPECT_EQ(setup::MakeSettingsFolders(s), std::vector<std::string>{s.oldlogcommon});
  for (const char* made : {"a/b/log", "a/mok", "a/b/log/download", "a/b/log/hosoku"}) {
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / made)) << made;
  }
}

TEST(HostEntryName, TypedNamesGetTheirQuotes) {
  struct Case {
    std::string typed;
    setup::THostName expected;
  } cases[] = {
      {"MOKTUR", {"\"MOKTUR\"", setup::THostNameError::None}},      // without quotes: they are added
      {"\"MOKTUR\"", {"\"MOKTUR\"", setup::THostNameError::None}},  // as the settings keep it
      {"\"MID", {"\"MID\"", setup::THostNameError::None}},          // a quote at one end only
      {"M", {"\"M\"", setup::THostNameError::None}},                // one character is a name
      {"", {"", setup::THostNameError::Empty}},
      {"\"\"", {"", setup::THostNameError::Empty}},
      {std::string(61, 'H'), {"\"" + std::string(61, 'H') + "\"", setup::THostNameError::None}},
      {std::string(62, 'H'), {"", setup::THostNameError::TooLong}},  // 64 bytes with its quotes
  };
  for (const Case& c : cases) {
    const setup::THostName got = setup::StoredHostName(c.typed);
    EXPECT_EQ(got.stored, c.expected.stored) << c.typed;
    EXPECT_EQ(got.error, c.expected.error) << c.typed;
  }
}

TEST(ModemCommand, BlindDialIsSetAndTakenBack) {
  struct Case {
    std::string command;
    std::optional<std::string> withX3;
    std::string withoutX3;
  } cases[] = {
      {"ATZ", "ATZX3", "ATZ"},
      {"ATX4", "ATX3", "ATX4"},
      {"ATX3", "ATX3", "AT"},       // twice "はい" leaves one X3
      {"ATX", "ATX3", "ATX"},       // X as the last character gets its 3
      {"ATZX3", "ATZX3", "ATZ"},
      {"AT&FX1X3", "AT&FX3X3", "AT&FX1"},  // the first X3 goes, not the first X
      {"", "X3", ""},
      {std::string(61, 'Z'), std::string(61, 'Z') + "X3", std::string(61, 'Z')},
      {std::string(62, 'Z'), std::nullopt, std::string(62, 'Z')},  // never past 63 bytes
      {"AT\x83X", "AT\x83XX3", "AT\x83X"},  // the trail byte of a two-byte character is no X
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup::WithBlindDial(c.command), c.withX3) << driver::Show(c.command);
    EXPECT_EQ(setup::WithoutBlindDial(c.command), c.withoutX3) << driver::Show(c.command);
  }
}

// A data line: 17 bytes of area code and name, then the fields.
std::string DataLine(std::string head, std::string fields) {
  head.resize(17, ' ');
  std::string line = head + fields;
  if (line.size() < 51) line.resize(51, ' ');
  return line;
}

struct TAccessPointTable : ::testing::Test {
  testsupport::TTempDir dir;
  std::string path = dir / "phone.dat";
  void Write(const std::string& text) { WriteBytes(path, text); }
};

TEST_F(TAccessPointTable, EachSectionGivesItsFieldToItsHost) {
  Write("; comment\r\n" + DataLine("03  東京", "L1 L2 L3 L4 L5") + "\r\n[FENICS-ROAD 1,2]\r\n" +
        DataLine("03  東京", "A1 A2 A3 A4 A5") + "\r\n[FENICS-ROAD 3,4]\r\n" + DataLine("03  東京", "B1 B2 B3 * B5") +
        "\r\n[FENICS-ROAD 5]\r\n" + DataLine("03  東京", "C1 C2 C3 C4 C5") + "\r\n");
  const setup::TAccessPoint p = setup::FindAccessPoint(path, "03");
  EXPECT_TRUE(p.opened);
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.low, "A4");   // the 4th field; the line before the first header stores nothing
  EXPECT_EQ(p.high, "B3");  // the 3rd
  EXPECT_EQ(p.mid, "C1");   // the 1st
}

TEST_F(TAccessPointTable, MatchesShortLinesEmptyFieldsAndRanks) {
  const std::string fifty = DataLine("03  東京", "A1 A2 A3 A4").substr(0, 50);
  Write("[FENICS-ROAD 1,2]\r\n" + fifty + "\r\n[FENICS-ROAD 5]\r\n" + DataLine("03  東京", "* C2") + "\r\n");
  setup::TAccessPoint p = setup::FindAccessPoint(path, "03");
  EXPECT_TRUE(p.found);                   // the "*" line counts as found ...
  EXPECT_FALSE(p.mid);                    // ... and leaves the mid host's numbers
  EXPECT_FALSE(p.low);                    // a 50-byte line is ignored though it holds the code
  EXPECT_FALSE(setup::FindAccessPoint(path, "").found);  // an empty code never matches

  // "3" occurs inside "0463" and at the start of another line: the line that begins with it wins,
  // though the inner match comes later; among lines of equal rank the later one wins.
  Write("[FENICS-ROAD 5]\r\n" + DataLine("3   X", "S1") + "\r\n" + DataLine("3   Y", "S2") + "\r\n" +
        DataLine("0463 平塚", "I1") + "\r\n");
  p = setup::FindAccessPoint(path, "3");
  EXPECT_EQ(p.mid, "S2");
  p = setup::FindAccessPoint(path, "46");
  EXPECT_EQ(p.mid, "I1");  // found inside the name columns
  EXPECT_FALSE(setup::FindAccessPoint(path, "S1").found);  // only the first 17 bytes are searched

  const setup::TAccessPoint missing = setup::FindAccessPoint(dir / "none.dat", "03");
  EXPECT_FALSE(missing.opened);
  EXPECT_FALSE(missing.found);
}

TEST(ShippedAccessPointTable, HoldsEveryHostOfEachArea) {
  const std::string shipped = std::string(MOKTUR_TEST_SOURCE_DIR) + "/../data/phone.dat";
  for (const char* area : {"011", "03", "06", "098"}) {
    const setup::TAccessPoint p = setup::FindAccessPoint(shipped, area);
    EXPECT_TRUE(p.found) << area;
    EXPECT_TRUE(p.low && p.high && p.mid) << area;
  }
  EXPECT_FALSE(setup::FindAccessPoint(shipped, "0999").found);
}

TEST(FontChoice, TheSizeClassFollowsTheHeight) {
  struct Case {
    int height;
    int sizeClass;
    int stored;  // the height of the class
  } cases[] = {{-13, 10, -13}, {-12, 10, -13}, {-14, 12, -16}, {-16, 12, -16}, {-17, 14, -19}, {-21, 14, -19}};
  for (const Case& c : cases) {
    TInitial s;
    ApplyFontChoice(s, 0x112233, owl::TFontRequest{owl::TFont{"ＭＳ 明朝", c.height, 400, false}, 0x445566});
    EXPECT_EQ(s.dialogSize, c.sizeClass) << c.height;
    EXPECT_EQ(s.dialogFont.height, c.stored) << c.height;
    EXPECT_EQ(s.dialogFont.faceName, "ＭＳ 明朝");
    EXPECT_EQ(s.font1_color, 0x445566u);
  }
  // Cancelled: the font stays, the colour the dialog held is stored, the class comes from the height.
  TInitial s;
  s.dialogFont.height = -14;
  s.dialogSize = 14;
  ApplyFontChoice(s, 0x112233, std::nullopt);
  EXPECT_EQ(s.dialogFont.height, -14);
  EXPECT_EQ(s.dialogSize, 12);
  EXPECT_EQ(s.font1_color, 0x112233u);
}

}  // namespace
