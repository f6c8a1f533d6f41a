// The timer settings: the stored forms of what is typed (clamped times, "%6.3f" intervals in any
// locale, minutes of the day), what the dialog shows, the requests it posts and its two radio groups.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "dll/request_codes.h"
#include "patrol/patrol_timer.h"
#include "resources/timer_settings_template.h"
#include "setup/setup_fixture.h"
#include "setup/timer_settings_dialog.h"
#include "setup/timer_settings_values.h"

namespace {

using driver::TDriver;
using testsupport::TSetupPageTest;

TEST(TimerSettingsValues, TypedTimesAndIntervalsTakeTheirStoredForms) {
  struct TTime {
    const char* hour;
    const char* minute;
    const char* storedHour;
    const char* storedMinute;
  } times[] = {
      {"25", "75", "23", "59"},  // clamped to the day
      {"", "30", "", ""},        // no hour clears both
      {"7", "", "7", "0"},
      {"-3", "-1", "0", "0"},
      {"x", "5", "0", "5"},      // not a number counts as 0
  };
  for (const TTime& t : times) {
    const timerset::TStoredTime stored = timerset::StoreTime(t.hour, t.minute);
    EXPECT_EQ(stored.hour, t.storedHour) << t.hour << ":" << t.minute;
    EXPECT_EQ(stored.minute, t.storedMinute) << t.hour << ":" << t.minute;
  }

  struct THours {
    const char* typed;
    const char* stored;
  } hours[] = {{"0.1", " 0.400"}, {"30", "24.000"}, {"1.5", " 1.500"}, {" 2", " 2.000"}, {"abc", " 0.400"},
               {"12.3456", "12.346"}};
  for (const THours& h : hours) EXPECT_EQ(timerset::StoreHours(h.typed), h.stored) << h.typed;

  struct TMinute {
    const char* hour;
    const char* minute;
    int stored;
  } minutes[] = {{"9", "0", 540}, {"10", "0", 600}, {"25", "10", 10}, {"24", "60", 1500}, {"-1", "61", 0}};
  for (const TMinute& m : minutes) EXPECT_EQ(timerset::StoreMinuteOfDay(m.hour, m.minute), m.stored) << m.hour;
}

// A German locale writes "1,500" with printf and reads "1.500" as 1 with strtod; the stored form
// and the timer's reading of it must not follow the locale.
TEST(TimerSettingsValues, IntervalsIgnoreTheLocalesDecimalMark) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
  const std::string stored = timerset::StoreHours("1.5");
  const int minutes = IntervalMinutes(" 1.500");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(stored, " 1.500");
  EXPECT_EQ(minutes, 90);
}

struct TTimerDialogTest : TSetupPageTest {
  // Runs the dialog with the recorder as its parent; `act` works it and should store or cancel.
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(243), act);
    settings.dialogSize = 14;
    TTimeKeepDialog dialog(&parent, 243, settings);
    dialog.Execute();
    drv.RunUntilIdle();  // the posted requests arrive
  }
  std::vector<owl::WPARAM> Codes() const {
    std::vector<owl::WPARAM> codes;
    for (const auto& r : parent.requests) codes.push_back(r.first);
    return codes;
  }
};

TEST_F(TTimerDialogTest, ShowsTheStoredValuesAndStoresWhatIsTyped) {
  settings.set1h = "7";
  settings.set1m = "5";
  settings.setp = "2.0";
  settings.autoopen = 25 * 60;  // an hour past the day shows as 0
  settings.timermok = false;
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "タイマー設定");
    EXPECT_EQ(TDriver::Text(d, res::kTimerSet1Hour), "07");
    EXPECT_EQ(TDriver::Text(d, res::kTimerSet1Minute), "05");
    EXPECT_EQ(TDriver::Text(d, res::kTimerSet2Hour), "");
    EXPECT_EQ(TDriver::Text(d, res::kTimerHours), "2.0");
    EXPECT_EQ(TDriver::Text(d, res::kTimerOpenHour), "0");
    EXPECT_EQ(TDriver::Check(d, res::kTimerMokOff), 1);
    EXPECT_EQ(TDriver::Check(d, res::kTimerCourse1), 1);
    EXPECT_EQ(TDriver::Check(d, res::kTimerInterval), 1);
    drv.Type(d, res::kTimerSet1Hour, "25");
    drv.Type(d, res::kTimerSet1Minute, "75");
    drv.Type(d, res::kTimerSet2Hour, "");
    drv.Type(d, res::kTimerSet2Minute, "30");
    drv.Type(d, res::kTimerHours, "0.1");
    drv.Type(d, res::kTimerMailHours, "30");
    drv.Type(d, res::kTimerOpenHour, "9");
    drv.Type(d, res::kTimerOpenMinute, "0");
    drv.Type(d, res::kTimerCloseHour, "10");
    drv.Type(d, res::kTimerCloseMinute, "0");
    drv.Click(d, res::kTimerMokOff);  // MOK processing back on
    drv.Click(d, res::kTimerAuto);
    drv.Click(d, res::kTimerFixed);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.set1h, "23");
  EXPECT_EQ(settings.set1m, "59");
  EXPECT_EQ(settings.set2h, "");
  EXPECT_EQ(settings.set2m, "");
  EXPECT_EQ(settings.setp, " 0.400");
  EXPECT_EQ(settings.mailp, "24.000");
  EXPECT_EQ(settings.autoopen, 540);
  EXPECT_EQ(settings.autoclose, 600);
  EXPECT_TRUE(settings.timermok);
  EXPECT_TRUE(settings.timerauto);
  EXPECT_TRUE(settings.timerfix);
  EXPECT_FALSE(settings.timermchk);
  const std::string file = SettingsText();
  EXPECT_NE(file.find("setp= 0.400\r\n"), std::string::npos);
  EXPECT_NE(file.find("set1h=23\r\n"), std::string::npos);
}

TEST_F(TTimerDialogTest, TheTimerSwitchPostsItsRequestOnceThenOnlyTheCaption) {
  settings.timeroff = true;
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kTimerOff);  // unchecked: the timer goes on
    drv.Click(d, owl::IDOK);
  });
  EXPECT_FALSE(settings.timeroff);
  EXPECT_EQ(Codes(), (std::vector<owl::WPARAM>{request::UM_TIMER_ON, request::UM_CAPTION}));

  parent.requests.clear();
  Run([&](owl::TDialog& d) { drv.Click(d, owl::IDOK); });
  EXPECT_EQ(Codes(), (std::vector<owl::WPARAM>{request::UM_CAPTION}));

  parent.requests.clear();
  Run([&](owl::TDialog& d) { drv.Click(d, owl::IDCANCEL); });
  EXPECT_TRUE(parent.requests.empty());
}

TEST_F(TTimerDialogTest, ClickingAModeSetsTheCourseAgainFromTheStoredOne) {
  struct TCase {
    const char* stored;
    const char* kept;
  } cases[] = {{"1", "1"}, {"3", "3"}};
  for (const TCase& c : cases) {
    settings.autoroot = c.stored;
    Run([&](owl::TDialog& d) {
      drv.Click(d, 105);  // 巡回３
      EXPECT_EQ(TDriver::Check(d, 105), 1);
      EXPECT_EQ(TDriver::Check(d, res::kTimerInterval), 1) << "the mode is shown again";
      drv.Click(d, res::kTimerInterval);
      drv.Click(d, owl::IDOK);
    });
    EXPECT_EQ(settings.autoroot, c.kept) << "stored " << c.stored;
  }
}

}  // namespace
