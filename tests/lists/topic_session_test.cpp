// A member's session without a screen, on the program's own windows: from the main list into a
// forum's topic areas, two levels down to a room list, a topic room's titles and a body reservation
// whose block in mok. names the topic path.
#include <gtest/gtest.h>

#include <memory>

#include "lists/program_session_fixture.h"
#include "dll/message_text.h"
#include "lists/topic_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "support/sjis_file.h"

namespace {

class TopicSessionTest : public TProgramSessionTest {
 protected:
  TopicSessionTest() {
    testsupport::TStoreBuilder store((env_.Cwd() / "log").string());
    testsupport::BuildTopicForum(store);
    StartProgram(store.Root());
  }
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
