// Message boxes and help without and with an installed handler; the clock.
#include <gtest/gtest.h>

#include "platform/win/clock.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"

namespace {

TEST(MessageBox, WithoutHandlerTheCancellingChoice) {
  // The handler is shared state outside the test, and setting one returns the one it replaces.
  // Keeping that value lets the end of the test put it back.
  win::MessageBoxHandler old = win::SetMessageBoxHandler(nullptr);
  struct Case { unsigned flags; int want; };
  for (Case c : {Case{win::MB_OK | win::MB_ICONSTOP, win::IDOK}, Case{win::MB_YESNO | win::MB_ICONQUESTION, win::IDNO},
                 Case{win::MB_OKCANCEL, win::IDCANCEL}, Case{win::MB_YESNOCANCEL, win::IDCANCEL}})
    EXPECT_EQ(win::MessageBox("テキスト", "警告", c.flags), c.want) << c.flags;
  win::SetMessageBoxHandler(old);
}

TEST(MessageBox, HandlerAnswers) {
  std::string seen;
  win::MessageBoxHandler old = win::SetMessageBoxHandler([&](std::string_view text, std::string_view caption, unsigned flags) {
    seen = std::string(caption) + "|" + std::string(text) + "|" + std::to_string(flags);
    return win::IDYES;
  });
  EXPECT_EQ(win::MessageBox("本文", "確認", win::MB_YESNO), win::IDYES);
  // MB_YESNO arrives as the plain number 4, so the handler gets the caller's flags unchanged.
  EXPECT_EQ(seen, "確認|本文|4");
  // The lambda writes to seen by reference, so it must be taken out before seen goes out of scope.
  win::MessageBoxHandler mine = win::SetMessageBoxHandler(old);
  EXPECT_TRUE(static_cast<bool>(mine));
}

TEST(Help, HandlerGetsTheContext) {
  EXPECT_EQ(win::ShowHelp(10006), 0);  // no viewer installed
  long got = 0;
  win::SetHelpHandler([&](long context) {
    got = context;
    return 1;
  });
  EXPECT_EQ(win::ShowHelp(15007), 1);
  EXPECT_EQ(got, 15007);
  // The help handler refers to the local got and must not stay installed.
  win::SetHelpHandler(nullptr);
}

TEST(Clock, RealAndTestClocks) {
  win::TClock clock;
  std::uint64_t a = clock.TickMs();
  EXPECT_GE(clock.TickMs(), a);
  EXPECT_NEAR(static_cast<double>(clock.Now()), static_cast<double>(std::time(nullptr)), 2.0);
  win::TTestClock test(1000);
  test.AdvanceMs(1500);
  // Now counts whole seconds: 1000 s plus 1500 ms reads 1001. The remaining 500 ms is kept, so
  // another 500 ms gives 1002.
  EXPECT_EQ(test.Now(), 1001);
  EXPECT_EQ(test.TickMs(), 1500u);
  test.AdvanceMs(500);
  EXPECT_EQ(test.Now(), 1002);
}

}  // namespace
