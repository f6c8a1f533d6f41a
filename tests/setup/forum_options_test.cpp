// The forum options: two-digit years of the library search date both ways, the switch between
// the permanent and the temporary date, limits held to range, and the mail forum as a code.
#include <gtest/gtest.h>

#include "platform/owl/controls.h"
#include "resources/forum_registration_templates.h"
#include "setup/forum_options_dialog.h"
#include "setup/setup_fixture.h"

namespace {

using namespace res;

// Years 80 to 99 belong to the 1900s and 0 to 79 to the 2000s; a year outside 0 to 99 becomes
// 1980, while its month and day are kept.
TEST(ForumOptionsDates, TypedDatesPackAndShowWithTwoDigitYears) {
  struct TCase {
    long year, month, day;
    unsigned packed;  // the DOS date as 16 bits
    const char* what;
  };
  // The packed value is day + month * 32 + years since 1980 * 512. For 1987-10-01 that is 1 + 320
  // + 3584 = 3905, and for 2026-01-01 it is 1 + 32 + 46 * 512 = 23585.
  const TCase cases[] = {
      {87, 10, 1, 3905, "the default, 1987-10-01"},
      {100, 10, 1, 1 + 10 * 32, "a year above 99 is 1980"},
      {-3, 10, 1, 1 + 10 * 32, "a negative year too"},
      {87, 13, 0, 1 + 32 + 7 * 512, "month 13 and day 0 are 1"},
      {26, 1, 1, 23585, "26 is 2026"},
      {0, 2, 29, 29 + 2 * 32 + 20 * 512, "00 is 2000"},
      {79, 12, 31, 31 + 12 * 32 + 99 * 512, "79 is 2079, the last two-digit year of this century"},
  };
  for (const TCase& c : cases) {
    const std::int16_t packed = forumoptions::PackDate(c.year, c.month, c.day);
    // Late years set the top bit: 2079-12-31 packs to 51103, which is -14433 as a signed 16-bit
    // number. Without the cast it would not compare equal.
    EXPECT_EQ(static_cast<std::uint16_t>(packed), c.packed) << c.what;
    const forumoptions::TShownDate shown = forumoptions::ShowDate(packed);
    // 100 and -3 were packed as 1980, so they cannot come back as typed.
    if (c.year >= 0 && c.year <= 99) {
      EXPECT_EQ(shown.year, c.year) << c.what;  // shown as typed again
    }
  }
}

struct TForumOptionsTest : testsupport::TSetupPageTest {
  // Cancels the dialog if the script left it open, since Execute would otherwise not return.
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(kForumOptionsTemplate), [&](owl::TDialog& d) {
      act(d);
      if (d.IsWindow()) drv.Click(d, owl::IDCANCEL);
    });
    TForumDialog dialog(&parent, kForumOptionsTemplate, settings);
    dialog.Execute();
  }
};

TEST_F(TForumOptionsTest, TheTemporaryDateBoxSwitchesTheDateShownAndStored) {
  settings.libstart = 3905;                                // 87/10/1
  settings.libtemp = forumoptions::PackDate(5, 3, 9);      // 05/3/9
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(Text(d, kOptionsYear), "87");
    // Ticking the box swaps the fields from libstart to libtemp. The year is shown with two
    // digits, month and day without a leading zero.
    drv.Click(d, kOptionsTemporaryDate);
    EXPECT_EQ(Text(d, kOptionsYear), "05");
    EXPECT_EQ(Text(d, kOptionsMonth), "3");
    EXPECT_EQ(Text(d, kOptionsDay), "9");
    // Typed while the box is ticked, so OK puts it into libtemp and libstart keeps 3905.
    drv.Type(d, kOptionsYear, "26");
    drv.Type(d, kOptionsTitleLimit, "-20");
    drv.Click(d, kOptionsTitleLimitOn);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_TRUE(settings.libscan);
  EXPECT_EQ(settings.libtemp, forumoptions::PackDate(26, 3, 9));
  EXPECT_EQ(settings.libstart, 3905);
  EXPECT_EQ(settings.limit, 0);  // held to 0-999
  EXPECT_TRUE(settings.titlelmt);
}

TEST_F(TForumOptionsTest, AMailForumThatIsNoCodeIsRefused) {
  drv.ExpectBox(Message().GetError(msg::kErrorForumCode));
  Run([&](owl::TDialog& d) {
    drv.Type(d, kOptionsMailForum, "../mail");
    // Typed before the refused OK and not again, so the 7 checked at the end shows that the
    // refusal leaves the other fields alone.
    drv.Type(d, kOptionsArticleLimit, "7");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Type(d, kOptionsMailForum, "FMAIL");
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.mailforum, "FMAIL");
  EXPECT_EQ(settings.artlimit, 7);
}

}  // namespace
