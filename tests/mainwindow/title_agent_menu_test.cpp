// The main menu's title agent command opens the keyword editor, its template chosen by size class.
#include <gtest/gtest.h>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::TMainWindowTest;

TEST_F(TMainWindowTest, TheTitleAgentCommandOpensTheKeywordEditor) {
  WriteSettings({"terminal=TRUE"});
  TMainWindow& main = Start();
  for (int size : {12, 10, 14, 11}) {
    main.Settings().dialogSize = static_cast<std::int16_t>(size);
    owl::TUserInput::MenuCommand(Frame(), 377);
    app_->RunUntilIdle();
  }
  // Another size class opens nothing.
  ASSERT_EQ(factory_.requests.size(), 3u);
  const owl::TTemplateRef expected[] = {90, 190, 290};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(factory_.requests[i].kind, TWindowKind::KeywordEditor);
    EXPECT_EQ(factory_.requests[i].templateRef, expected[i]);
    EXPECT_EQ(factory_.requests[i].parent, &main);
  }
}

}  // namespace
