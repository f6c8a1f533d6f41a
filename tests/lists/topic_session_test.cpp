// A member's session without a screen, on the program's own windows: from the main list into a
// forum's topic areas, two levels down to a room list, a topic room's titles and a body reservation
// whose block in mok. names the topic path.
#include <gtest/gtest.h>

#include <memory>

#include "app/moktur_application.h"
#include "app/program_windows.h"
#include "dll/message_text.h"
#include "lists/topic_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "support/local_time.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

class TopicSessionTest : public ::testing::Test {
 protected:
  TopicSessionTest() {
    testsupport::TStoreBuilder store((env_.Cwd() / "log").string());
    testsupport::BuildTopicForum(store);
    testsupport::WriteBytes(env_.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
    testsupport::WriteBytes(env_.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + store.Root() + "\r\nmokpath=" +
                                                          (env_.Cwd() / "mok").string() + "\r\nterminal=TRUE\r\n\r\n");
    std::filesystem::create_directories(env_.Cwd() / "mok");
    app::AddProgramWindows(makers_);
    app_ = std::make_unique<TMokturMainTask>("", &makers_, &clock_);
    app_->Services().messageBox = [this](std::string_view text, std::string_view, unsigned) {
      shown_.emplace_back(text);
      return 1;  // OK
    };
    app_->InitMainWindow();
    EXPECT_TRUE(app_->MainWindow()->Create());
    app_->RunUntilIdle();
  }

  // The newest window on the desktop whose caption begins with `caption`.
  owl::TWindow* Window(std::string_view caption) {
    owl::TWindow* found = nullptr;
    for (owl::TWindow* w : app_->Desktop())
      if (w->IsWindow() && std::string_view(w->Caption()).starts_with(caption)) found = w;
    if (!found) ADD_FAILURE() << "no window " << cp932::ToUtf8(caption);
    return found;
  }
  // Picks the first row of list `id` that holds `text`.
  void Pick(owl::TWindow& w, int id, std::string_view text) {
    const auto& items = w.Control(id)->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].text.find(text) == std::string::npos) continue;
      owl::TUserInput::SelectRow(w, id, static_cast<int>(i));
      app_->RunUntilIdle();
      return;
    }
    ADD_FAILURE() << "no row " << cp932::ToUtf8(text);
  }

  testsupport::TSettingsEnv env_;
  win::TTestClock clock_{testsupport::LocalTime(1996, 1, 16, 12, 0)};
  TWindowMakers makers_;
  std::unique_ptr<TMokturMainTask> app_;
  std::vector<std::string> shown_;
};

TEST_F(TopicSessionTest, FromTheMainListTwoTopicLevelsDownToABodyReservation) {
  TMainWindow& main = *app_->MainDialog();
  Pick(main, 101, testsupport::kTopicForum);
  owl::TWindow* topics = Window("特設掲示板");
  ASSERT_NE(topics, nullptr);
  Pick(*topics, 102, "02.趣味");
  ASSERT_EQ(topics->Caption(), "02.趣味");
  Pick(*topics, 102, "01.音楽");
  ASSERT_EQ(topics->Caption(), "01.音楽     ");
  Pick(*topics, 102, "クラシック");
  owl::TWindow* titles = Window(" 1");
  ASSERT_NE(titles, nullptr);
  ASSERT_EQ(titles->Control(103)->items.size(), 3u);
  owl::TUserInput::SelectRow(*titles, 103, 0);  // message 3
  owl::TUserInput::SelectRow(*titles, 103, 1);  // message 2
  EXPECT_TRUE(owl::TUserInput::Click(*titles, 1));  // 記事取得
  app_->RunUntilIdle();
  EXPECT_EQ(testsupport::ReadBytes(env_.Cwd() / "mok" / "mok"), "*GO FTOP\r\n*TPC 2,1\r\n*MES 1\r\n*#2,3\r\n");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], Message().GetText(msg::kTextMokWritten));
}

}  // namespace
