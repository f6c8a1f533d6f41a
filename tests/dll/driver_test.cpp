// The headless driver fails a test on what the script did not expect, and help texts show.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/owl/dialog.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "resources/library_templates.h"
#include "resources/template_registry.h"
#include "support/driver/driver.h"

namespace {

// Tests the test driver itself, since other dialog tests rely on it to notice surprises. Boxes and
// modal dialogs are answered from a queued script; without one the driver records a failure and
// gives the cancelling answer, so the calling code carries on. Its clock moves only when a test
// advances it, which makes timer counts exact. Help calls are recorded, whether or not a text
// exists.
TEST(Driver, UnexpectedBoxesAndModalDialogsFailWithTheirText) {
  res::TTemplateRegistry registry;
  res::AddLibraryTemplates(registry);
  driver::TDriver drv(&registry);
  int answer = 0;
  // The failure shows the text (in UTF-8); the ASCII part is what this test can match.
  EXPECT_NONFATAL_FAILURE(answer = win::MessageBox("mok.bak 消しますか？", "確認", win::MB_YESNO), "mok.bak");
  EXPECT_EQ(answer, win::IDNO);  // the cancelling choice
  owl::TDialog dialog(nullptr, "DIALOG_40");
  int result = 0;
  EXPECT_NONFATAL_FAILURE(result = dialog.Execute(), "unexpected modal dialog: DIALOG_40");
  EXPECT_EQ(result, owl::IDCANCEL);

  // Part of the text is enough to match a box, and the second argument is the button it returns.
  drv.ExpectBox("消し", win::IDYES);
  EXPECT_EQ(win::MessageBox("消しますか？", "確認", win::MB_YESNO), win::IDYES);
  drv.ExpectModal(std::nullopt, [&](owl::TDialog& d) { drv.Command(d, owl::IDOK); });
  EXPECT_EQ(dialog.Execute(), owl::IDOK);
}

class TTicking : public owl::TWindow {
 public:
  using owl::TWindow::TWindow;
  int ticks = 0;
  void Tick(unsigned) { ++ticks; }
  DECLARE_RESPONSE_TABLE(TTicking);
};
DEFINE_RESPONSE_TABLE(TTicking, owl::TWindow, EV_WM_TIMER(TTicking::Tick));

TEST(Driver, TimersFireForEveryPeriodTheClockPasses) {
  driver::TDriver drv;
  TTicking w(nullptr);
  ASSERT_TRUE(w.Create());
  w.SetTimer(1, 200);
  drv.AdvanceClock(1000);
  EXPECT_EQ(w.ticks, 5);
  // The clock now stands at 1199, one short of the sixth period at 1200, so the count must not
  // move.
  drv.AdvanceClock(199);
  EXPECT_EQ(w.ticks, 5);
}

TEST(Driver, HelpShowsTheTextOrSaysThereIsNone) {
  res::TTemplateRegistry registry;
  registry.AddHelp(1000, "目次");
  driver::TDriver drv(&registry);
  EXPECT_EQ(win::ShowHelp(1000), 1);
  // A missing text returns 0 but is still recorded, and the recorded text names the number asked
  // for.
  EXPECT_EQ(win::ShowHelp(3007), 0);
  ASSERT_EQ(drv.Helps().size(), 2u);
  EXPECT_EQ(drv.Helps()[0].text, "目次");
  EXPECT_NE(drv.Helps()[1].text.find("3007"), std::string::npos);
}

}  // namespace
