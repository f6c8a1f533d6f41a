// A member's session without a screen, on the program's own windows: from the main list to a
// forum's room list, a room's titles and two body reservations, then the library view to a
// download; the blocks land in mok.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "lists/program_session_fixture.h"
#include "dll/message_text.h"
#include "mainwindow/main_window.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

class ListsSessionTest : public TProgramSessionTest {
 protected:
  ListsSessionTest() {
    testsupport::TStoreBuilder store((env_.Cwd() / "log").string());
    store.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Room(3, "質問").Messages(1, 2).Messages(3, 4)
        .Library(2, "ソフト", {"TOOL.LZH", "EDIT.LZH"});
    StartProgram(store.Root(), "editpath=/bin/true\r\n");
  }
};

TEST_F(ListsSessionTest, FromTheMainListToTwoBodiesAndADownload) {
  TMainWindow& main = *app_->MainDialog();
  Pick(main, 101, "ＡＢＣフォーラム");
  owl::TWindow* rooms = Window("ＡＢＣフォーラム");
  ASSERT_NE(rooms, nullptr);
  Pick(*rooms, 102, " 3");
  owl::TWindow* titles = Window(" 3");
  ASSERT_NE(titles, nullptr);
  ASSERT_EQ(titles->Control(103)->items.size(), 4u);
  owl::TUserInput::SelectRow(*titles, 103, 0);  // message 4
  owl::TUserInput::SelectRow(*titles, 103, 1);  // message 3
  Click(*titles, 1);                            // 記事取得
  EXPECT_EQ(Mok(), "*GO FABC\r\n*MES 3\r\n*#3,4\r\n");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], Message().GetText(12));

  Click(main, 163);  // ライブラリ(&5): the forums with libraries
  Pick(main, 101, "ＡＢＣフォーラム");
  owl::TWindow* libraries = nullptr;
  for (owl::TWindow* w : app_->Desktop())
    if (w->IsWindow() && w != rooms && w->Caption().starts_with("ＡＢＣ")) libraries = w;
  ASSERT_NE(libraries, nullptr);
  Pick(*libraries, 102, "ソフト");
  owl::TWindow* files = Window("   2");
  ASSERT_NE(files, nullptr);
  Pick(*files, 165, "TOOL.LZH");
  Click(*files, 1);  // 予約
  EXPECT_EQ(Mok(), "*GO FABC\r\n*MES 3\r\n*#3,4\r\n*GO FABC\r\n*LIB 2\r\n*DOWN PROT:BPL\r\n1\r\nTOOL.LZH\r\n");
}

}  // namespace
