// Fetch-date stamping from the patrol file.
#include <gtest/gtest.h>

#include "patrol/fetch_dates.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace testsupport {
namespace {

// Runs StampFetchDates on settings with six forums and a fixed time. Stamp writes the given text
// as mok/ttlmok and then calls the function, which looks up the forums named there, updates their
// days and counts, and saves the settings to inipath. The constructor dates title fetches three
// days back and library fetches nine, so an untouched day and a mix-up of the two are both
// visible. kToday is ready by then, because member initialisers run before the constructor body.
class TFetchDates : public ::testing::Test {
 protected:
  TFetchDates() {
    std::filesystem::create_directories(env_.Cwd() / "mok");
    settings_.mokpath = (env_.Cwd() / "mok").string();
    settings_.inipath = (env_.Cwd() / "MOKTUR.INI").string();
    const char* codes[] = {"FABC", "FDEF", "bill", "clip2", "hp01", "pat1"};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
      settings_.forums[i].code = codes[i];
      settings_.forums[i].titleFetchDay = kToday - 3;
      settings_.forums[i].libFetchDay = kToday - 9;
    }
  }
  const TForum& Forum(std::string_view code) {
    for (const TForum& f : settings_.forums)
      if (f.code == code) return f;
    // Returned by reference, so it has to outlive the call; an unknown code yields this empty
    // record.
    static const TForum none;
    return none;
  }
  bool Stamp(std::string_view patrolFile) {
    WriteBytes(env_.Cwd() / "mok" / "ttlmok", patrolFile);
    return StampFetchDates(settings_, kNow);
  }

  static constexpr std::time_t kNow = 820000000;  // 1995-12-26
  const std::uint32_t kToday = TInitial::DayNumber(kNow);
  TSettingsEnv env_;
  TInitial settings_;
};

TEST_F(TFetchDates, SectionsOfThePatrolFileGetTodayAndACount) {
  ASSERT_TRUE(Stamp(
      "C:\\LOG\r\n\r\n*HPLIST\r\n*END\r\n*ID1\r\n"
      "*TITLE\r\nFABC\r\n*MESTITLE\r\n01\r\n*LIBTITLE\r\n951201\r\n871001\r\n01\r\n*END\r\n"
      "*BILL\r\n*CLIP2\r\n"
      "*GO HP\r\nhp01\r\nOWNER\r\nPASS\r\n"
      "*GO PATIO\r\n*DOWNTITLE\r\npat1\r\nOWNER\r\nPASS\r\n"
      "*TITLE\r\nFNONE\r\n*LIBTITLE\r\n*END\r\n"   // no record: skipped, stamping goes on
      "*TITLE\r\nFABC\r\n*END\r\n"                  // a retry of the same forum
      "*GO TOPIC\r\n*FDEF\r\n*MES 1\r\n*END\r\n*SDL\r\n*NEWS\r\n"));
  EXPECT_EQ(Forum("FABC").titleFetchDay, kToday);
  // FABC's first section has a *LIBTITLE part, which moves the library day as well.
  EXPECT_EQ(Forum("FABC").libFetchDay, kToday);
  // Each *TITLE section of a forum counts as one patrol, so the retry makes it 2.
  EXPECT_EQ(Forum("FABC").patrolsToday, 2);
  for (const char* code : {"bill", "clip2", "hp01", "pat1"}) {
    EXPECT_EQ(Forum(code).titleFetchDay, kToday) << code;
    EXPECT_EQ(Forum(code).patrolsToday, 1) << code;
    EXPECT_EQ(Forum(code).libFetchDay, kToday - 9) << code;
  }
  // Topic forums get no fetch day here.
  EXPECT_EQ(Forum("FDEF").titleFetchDay, kToday - 3);
  EXPECT_EQ(Forum("FDEF").patrolsToday, 0);
  EXPECT_TRUE(std::filesystem::exists(env_.Cwd() / "MOKTUR.INI"));
}

TEST_F(TFetchDates, CountOfAnEarlierDayStartsAgain) {
  // The last title fetch is three days old, so the 5 is dropped and the count becomes 1. The
  // second stamp finds today's date and adds to it, giving 2.
  settings_.forums[0].patrolsToday = 5;  // all of them on an earlier day
  ASSERT_TRUE(Stamp("*TITLE\r\nFABC\r\n*END\r\n"));
  EXPECT_EQ(Forum("FABC").patrolsToday, 1);
  ASSERT_TRUE(Stamp("*TITLE\r\nFABC\r\n*END\r\n"));
  EXPECT_EQ(Forum("FABC").patrolsToday, 2);
}

TEST_F(TFetchDates, MissingPatrolFileLeavesTheSettingsUnsaved) {
  // Called directly, without Stamp, so that no ttlmok exists.
  EXPECT_FALSE(StampFetchDates(settings_, kNow));
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "MOKTUR.INI"));
  EXPECT_EQ(Forum("FABC").titleFetchDay, kToday - 3);
}

}  // namespace
}  // namespace testsupport
