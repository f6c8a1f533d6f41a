// The schedule dialog: the schedule word of both modes (typed numbers held to their ranges), what it
// shows for a service area and for a forum, the table-full warning, and the withdrawal from a
// Patio and a Home Party.
#include <gtest/gtest.h>

#include <functional>

#include "dll/request_codes.h"
#include "platform/owl/controls.h"
#include "resources/forum_registration_templates.h"
#include "settings/forum_table.h"
#include "setup/period_dialog.h"
#include "setup/setup_fixture.h"
#include "support/store_builder.h"

namespace {

using namespace res;
using testsupport::WriteBytes;

// Registers FABC as the first forum and runs the schedule dialog on an entry of the access list.
// NewTitle has to follow a change to the forum table, because Entry looks codes up in accessTitles
// and the dialog is opened by that index, not by the index in forums.
struct TScheduleTest : testsupport::TSetupPageTest {
  TScheduleTest() {
    std::filesystem::create_directories(env.Cwd() / "log");
    settings.forums[0].code = "FABC";
    settings.forums[0].title = upkeep::HeadTitle("＜ＡＢＣフォーラム＞", "FABC");
    settings.NewTitle();
  }
  void Run(int entry, const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(kPeriodTemplate), [&](owl::TDialog& d) {
      // The callback may leave the dialog open; it is then cancelled here, so that the modal run
      // ends. After an OK that closed it, the extra click is skipped.
      act(d);
      if (d.IsWindow()) drv.Click(d, owl::IDCANCEL);
    });
    TPeriodDialog dialog(&parent, kPeriodTemplate, settings, entry);
    dialog.Execute();
    // Lets work still queued after the dialog has closed finish, so that the checks after Run see
    // its effects.
    drv.RunUntilIdle();
  }
  // Returns the place of the code in the access list, or -1 when it is not listed. ScanForum
  // differs: it searches the forum table and reports a missing code with an index past the used
  // records.
  int Entry(std::string_view code) const {
    for (int i = 0; i < static_cast<int>(kForumCount); ++i)
      if (settings.accessTitles[static_cast<std::size_t>(i)].code == code) return i;
    return -1;
  }
  std::filesystem::path Log(std::string_view name) const { return env.Cwd() / "log" / name; }
};

// Interval mode stores 256 plus the days: 256 + 3 = 259, and 300 held to 30 gives 286. Weekday
// mode stores one bit for each day: Monday 2 + Friday 32 = 34. An unchecked -5 would give 251,
// which is below 256 and would read as a set of weekdays, hence the expected 256.
TEST_F(TScheduleTest, TheScheduleWordOfBothModes) {
  struct TCase {
    const char* what;
    std::function<void(owl::TDialog&)> set;
    std::int16_t expected;
  };
  const TCase cases[] = {
      {"every 3 days", [&](owl::TDialog& d) { drv.Click(d, kPeriodIntervalMode); drv.Type(d, kPeriodIntervalDays, "3"); }, 259},
      {"a typed 300 is held to 30", [&](owl::TDialog& d) { drv.Click(d, kPeriodIntervalMode); drv.Type(d, kPeriodIntervalDays, "300"); }, 286},
      {"a negative interval is 0, never weekday bits", [&](owl::TDialog& d) { drv.Click(d, kPeriodIntervalMode); drv.Type(d, kPeriodIntervalDays, "-5"); }, 256},
      {"Monday and Friday", [&](owl::TDialog& d) {
         drv.Click(d, kPeriodWeekdayMode);
         drv.Click(d, kPeriodMonday);
         drv.Click(d, kPeriodFriday);
       }, 34},
  };
  for (const TCase& c : cases) {
    // Each case starts from an empty schedule. The day boxes toggle, so a day left over from an
    // earlier case would be switched off by the click meant to set it.
    settings.forums[0].schedule = 0;
    Run(Entry("FABC"), [&](owl::TDialog& d) {
      c.set(d);
      drv.Click(d, owl::IDOK);
    });
    EXPECT_EQ(settings.forums[0].schedule, c.expected) << c.what;
  }
  EXPECT_NE(SettingsText().find("FABC="), std::string::npos);  // stored at once
  // The recorder is shared by the four runs, so the last request is the one looked at.
  EXPECT_EQ(parent.requests.back(), (std::pair<owl::WPARAM, owl::LPARAM>{request::UM_PRESS_BUTTON, 5}));
}

TEST_F(TScheduleTest, AForumShowsItsScheduleAndTheScrollBarsSetTheNumbers) {
  // 256 + 5 opens the dialog in interval mode with 5 days in the field.
  settings.forums[0].schedule = 256 + 5;
  settings.forums[0].dailyLimit = 3;
  settings.forums[0].libInterval = 9;
  Run(Entry("FABC"), [&](owl::TDialog& d) {
    EXPECT_EQ(drv.Check(d, kPeriodIntervalMode), 1);
    EXPECT_EQ(Text(d, kPeriodIntervalDays), "5");
    EXPECT_EQ(Text(d, kPeriodDailyLimit), "3");
    EXPECT_EQ(Text(d, kPeriodLibraryDays), "9");
    // FABC is neither a Patio nor a Home Party, so there is nothing to withdraw from.
    EXPECT_FALSE(drv.Enabled(d, kPeriodWithdraw));
    EXPECT_FALSE(drv.Enabled(d, kPeriodBulkRead));
    drv.Scroll(d, kPeriodDailyBar, owl::SB_THUMBPOSITION, 25);  // the bar's range ends at 20
    // One line down raises the number by one, so the library interval goes from 9 to 10.
    drv.Scroll(d, kPeriodLibraryBar, owl::SB_LINEDOWN);
    EXPECT_EQ(Text(d, kPeriodDailyLimit), "20");
    drv.Type(d, kPeriodIntervalDays, "5");
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.forums[0].dailyLimit, 20);
  EXPECT_EQ(settings.forums[0].libInterval, 10);
  EXPECT_EQ(settings.forums[0].schedule, 261);
}

// "news" is in the access list but has no record in the forum table yet, so the dialog must open
// without one and show zeros.
TEST_F(TScheduleTest, AServiceAreaOpensInWeekdayModeWithNothingSetAndNoLibraryControls) {
  Run(Entry("news"), [&](owl::TDialog& d) {
    EXPECT_EQ(drv.Check(d, kPeriodWeekdayMode), 1);
    for (int day : {kPeriodSunday, kPeriodMonday, kPeriodTuesday, kPeriodWednesday, kPeriodThursday, kPeriodFriday,
                    kPeriodSaturday})
      EXPECT_EQ(drv.Check(d, day), 0);
    EXPECT_EQ(Text(d, kPeriodDailyLimit), "0");
    for (int id : {kPeriodLibraryDays, kPeriodLibraryBar, kPeriodBulkRead, kPeriodWithdraw})
      EXPECT_FALSE(drv.Enabled(d, id)) << id;
    drv.Click(d, kPeriodTuesday);
    drv.Click(d, owl::IDOK);
  });
  // Its first stored schedule gives it a record.
  const TForum& f = settings.forums[static_cast<std::size_t>(settings.ScanForum("news"))];
  // Tuesday is bit 2, hence 4. The title of the new record is copied from the label in the access
  // list.
  EXPECT_EQ(f.schedule, 4);
  EXPECT_EQ(f.title, settings.accessTitles[static_cast<std::size_t>(Entry("news"))].label);
}

TEST_F(TScheduleTest, AFullTableCannotRecordANewScheduleButTheSettingsAreStillSaved) {
  // Slot 0 already holds FABC, so filling slots 1 to kForumCount - 1 leaves no free record.
  for (std::size_t i = 1; i < kForumCount; ++i) settings.forums[i].code = "F" + std::to_string(i);
  settings.NewTitle();
  // Set after NewTitle, which builds the list from the table and would otherwise replace this
  // hand-made entry.
  settings.accessTitles[kForumCount - 1] = {"今週のお知らせ", "news", 0};  // an entry the table does not hold
  const int entry = Entry("news");
  drv.ExpectBox("詳細設定事項を記録出来ません");
  Run(entry, [&](owl::TDialog& d) { drv.Click(d, owl::IDOK); });
  // With a full table, a code that is not found gives kForumCount, one past the last valid index.
  // It must be compared before it is used as an index.
  EXPECT_EQ(settings.ScanForum("news"), static_cast<int>(kForumCount));
  EXPECT_FALSE(SettingsText().empty());
}

TEST_F(TScheduleTest, WithdrawingFromAPatioPutsItsFilesAsideAndRemovesIt) {
  testsupport::TStoreBuilder store(settings.logpath);
  store.Patio("PAT01").Room(1, "雑談").Messages(1, 2);
  store.File("PATIO/PAT01.T01", "title file\n");
  // A list put aside earlier is already there; the withdrawal has to replace it with the current
  // one instead of failing on the existing name.
  store.File("PATIO/PAT01.R__", "older list\n");
  settings.patio[0] = {"PAT01", "OWN00001", "pw"};
  settings.forums[1].code = "PAT01";
  settings.forums[1].title = upkeep::HeadTitle(upkeep::kPatioHead, "PAT01");
  settings.NewTitle();
  // Read before the dialog runs, because the withdrawal moves this file away; the copy is what the
  // file put aside is compared with.
  const std::string list = testsupport::ReadBytes(Log("PATIO/PAT01.R01"));
  drv.ExpectBox("退会処理をします", owl::IDYES);
  Run(Entry("PAT01"), [&](owl::TDialog& d) {
    EXPECT_TRUE(drv.Enabled(d, kPeriodWithdraw));
    EXPECT_TRUE(drv.Enabled(d, kPeriodBulkRead));
    drv.Click(d, kPeriodWithdraw);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(testsupport::ReadBytes(Log("PATIO/PAT01.R__")), list);
  EXPECT_TRUE(std::filesystem::exists(Log("PATIO/PAT01.M__")));
  // The list and the messages live on under their new names, while the title file and the .frm
  // file are gone altogether.
  for (const char* gone : {"PATIO/PAT01.R01", "PATIO/PAT01.M01", "PATIO/PAT01.T01", "PAT01.frm"})
    EXPECT_FALSE(std::filesystem::exists(Log(gone))) << gone;
  EXPECT_TRUE(settings.patio[0].code.empty());
  EXPECT_EQ(Entry("PAT01"), -1);
  // An index equal to MaxForum means that the code has no record any more.
  EXPECT_EQ(settings.ScanForum("PAT01"), settings.MaxForum());
}

TEST_F(TScheduleTest, WithdrawingFromAHomePartyKeepsItsLogUnderTheOldName) {
  testsupport::TStoreBuilder store(settings.logpath);
  store.HomeParty("PARTY1", {});
  const std::string log = testsupport::ReadBytes(Log("hp/PARTY1"));
  // A second party in the slot before shows that the withdrawal clears the slot with the matching
  // code, not simply the first one. The slots are not closed up: PARTY0 stays in slot 0 and slot 1
  // becomes empty.
  settings.hp[0] = {"PARTY0", "OWN00001", "pw"};
  settings.hp[1] = {"PARTY1", "OWN00001", "pw"};
  settings.forums[1].code = "PARTY1";
  settings.forums[1].title = upkeep::HeadTitle(upkeep::kHomePartyHead, "PARTY1");
  settings.NewTitle();
  drv.ExpectBox("退会処理をします", owl::IDYES);
  Run(Entry("PARTY1"), [&](owl::TDialog& d) {
    drv.Click(d, kPeriodWithdraw);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(testsupport::ReadBytes(Log("hp/PARTY1.OLD")), log);
  EXPECT_FALSE(std::filesystem::exists(Log("hp/PARTY1")));
  EXPECT_EQ(settings.hp[0].code, "PARTY0");
  EXPECT_TRUE(settings.hp[1].code.empty());
  EXPECT_EQ(Entry("PARTY1"), -1);
}

}  // namespace
