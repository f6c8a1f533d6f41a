// A forum's patrol list and room periods chosen in their dialogs, then seen in the next patrol file:
// a room read in bulk and listed for titles, in interval mode (2 days, last fetched 5 days ago),
// goes under *ARTICLE only; the chosen library under *LIBTITLE with its dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mok/patrol_file.h"
#include "resources/patrol_list_template.h"
#include "resources/room_period_template.h"
#include "setup/access_dialog.h"
#include "setup/setup_fixture.h"
#include "support/store_builder.h"

namespace {

using testsupport::DosStamp;

constexpr std::time_t kWednesday = 947041200;  // 2000-01-05 12:00 in Japan: day number 42783

std::vector<std::string> SectionOf(const std::string& file, const std::string& code) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  bool in = false;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    const std::string line = file.substr(at, end - at);
    at = end == std::string::npos ? file.size() : end + 2;
    if (!in && line == "*TITLE" && file.compare(at, code.size() + 2, code + "\r\n") == 0) in = true;
    if (in) lines.push_back(line);
    if (in && line == "*END") break;
  }
  return lines;
}

struct TPatrolChoicesTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};
};

TEST_F(TPatrolChoicesTest, ChoicesMadeInTheDialogsAreWhatTheNextPatrolFetches) {
  store.At(DosStamp(2000, 1, 5, 9, 0));
  store.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Room(3, "報告").Messages(1, 1).Messages(3, 1)
      .Library(2, "データ", {"A.LZH"});
  store.File("FABC/FABC.ini", "[PERIOD]\r\n3=0 42778 0 FALSE\r\n\r\n");  // room 3 fetched 5 days ago
  settings.forums[0].code = "FABC";
  settings.forums[0].title = "ＡＢＣフォーラム";
  settings.accessTitles[0] = {"ＡＢＣフォーラム", "FABC", 0};
  settings.accessList.courses[0][0] = "FABC";
  ASSERT_TRUE(settings.mesalways);

  drv.ExpectModal(owl::TTemplateRef("DIALOG_17"), [&](owl::TDialog& d) {
    ASSERT_EQ(driver::TDriver::Rows(d, res::kPatrolListRows).size(), 3u);  // rooms 1 and 3, the board
    drv.SelectRow(d, res::kPatrolListRows, 0);
    drv.SelectRow(d, res::kPatrolListRows, 1);
    drv.Click(d, res::kPatrolListBodies);
    drv.SelectRow(d, res::kPatrolListRows, 1);
    drv.Click(d, res::kPatrolListLibraries);
    drv.SelectRow(d, res::kPatrolListRows, 0);  // library 2, the only one
    drv.ExpectModal(owl::TTemplateRef(67), [&](owl::TDialog& periods) {
      drv.Click(periods, res::kRoomPeriodAlways);  // rooms keep their own periods
      drv.SelectRow(periods, res::kRoomPeriodRooms, 1);  // room 3
      drv.Type(periods, res::kRoomPeriodDays, "2");
      drv.ExpectBox("");
      drv.Click(periods, owl::IDOK);
      drv.Click(periods, owl::IDCANCEL);
    });
    drv.Click(d, res::kPatrolListRoomPeriods);
    drv.Click(d, owl::IDOK);
  });
  TAccessDialog dialog(&parent, "DIALOG_17", settings, 0);
  dialog.Execute();

  win::TTestClock clock(kWednesday);
  TPatrolFileGenerator generator(settings, clock, TPatrolOptions{}, {}, (env.Cwd() / "crowded.log").string());
  const std::vector<int> rows{0};
  ASSERT_TRUE(generator.WriteCourseMok(1, rows).written);
  EXPECT_EQ(SectionOf(testsupport::ReadBytes(env.Cwd() / "mok" / "ttlmok"), "FABC"),
            (std::vector<std::string>{"*TITLE", "FABC", "*ARTICLE", "03", "*MESTITLE", "01", "*LIBTITLE", "000105",
                                      "871001", "02", "*END"}));
  const std::string periods = testsupport::ReadBytes(env.Cwd() / "log" / "FABC" / "FABC.ini");
  EXPECT_NE(periods.find("\r\n1=0 42783 0 FALSE\r\n"), std::string::npos) << periods;
  EXPECT_NE(periods.find("\r\n3=2 42783 0 FALSE\r\n"), std::string::npos) << periods;
}

}  // namespace
