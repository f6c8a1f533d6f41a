// A member's session without a screen: moktur starts on a fixture store, a log opens from the main
// list with the program's own windows, three messages are read and one answered, and the answer is
// in the MOK file for the next patrol.
#include <gtest/gtest.h>

#include <deque>

#include "app/moktur_application.h"
#include "app/program_windows.h"
#include "browser/log_list_dialog.h"
#include "browser/reader_dialog.h"
#include "mainwindow/main_window.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"
#include "support/local_time.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

template <typename T>
T* Top(owl::TApplication& app) {
  T* found = nullptr;
  for (owl::TWindow* w : app.Desktop()) {
    if (auto* t = dynamic_cast<T*>(w)) found = t;
  }
  return found;
}

TEST(BrowsingSession, AHomePartyLogIsReadAndAnsweredFromTheMainList) {
  testsupport::TSettingsEnv env;
  testsupport::TStoreBuilder store((env.Cwd() / "log").string());
  store.HomeParty("HPX", {{.id = "ABC01234", .subject = "集まりのお知らせ", .body = "来月です。"},
                          {.id = "DEF05678", .subject = "参加します", .body = "行きます。"},
                          {.id = "GHI09876", .subject = "場所は", .body = "どこですか。"},
                          {.id = "ABC01234", .subject = "駅前です", .body = "駅前の店です。"}});
  WriteBytes(env.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
  std::filesystem::create_directories(env.Cwd() / "mok");
  WriteBytes(env.Cwd() / "mok" / "mok", "");
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + store.Root() + "\r\nmokpath=" + (env.Cwd() / "mok").string() +
                                           "\r\neditpath=/bin/true\r\nbrowser=TRUE\r\nuser_id=DEMO0001\r\nterminal=TRUE\r\n\r\n");

  TWindowMakers makers;
  app::AddProgramWindows(makers);
  win::TTestClock clock(testsupport::LocalTime(1996, 5, 7, 9, 5));
  TMokturMainTask app("", &makers, &clock);
  std::deque<std::string> boxes;
  app.Services().messageBox = [&](std::string_view text, std::string_view, unsigned) {
    boxes.emplace_back(cp932::ToUtf8(text));
    return int{win::IDOK};
  };
  app.InitMainWindow();
  ASSERT_TRUE(app.MainWindow()->Create());
  app.RunUntilIdle();
  TMainWindow& main = *app.MainDialog();

  // The Home Party's row opens its log in the log browser.
  int row = -1;
  for (int i = 0; i < main.MainList().GetCount(); ++i) {
    if (main.MainList().GetString(i).starts_with("ホームパーティ")) row = i;
  }
  ASSERT_GE(row, 0);
  owl::TUserInput::SelectRow(main, 101, row);
  app.RunUntilIdle();
  TBroListDialog* list = Top<TBroListDialog>(app);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Area(), "PARTY");
  ASSERT_EQ(list->Control(res::kListBox)->items.size(), 4u);

  // Read three: the reader starts at the oldest and pages on.
  owl::TUserInput::Click(*list, res::kListView);
  app.RunUntilIdle();
  TBrowseDialog* reader = Top<TBrowseDialog>(app);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Fields().subject, "集まりのお知らせ");
  owl::TUserInput::Click(*reader, res::kReaderNext);
  owl::TUserInput::Click(*reader, res::kReaderNext);
  app.RunUntilIdle();
  EXPECT_EQ(reader->Fields().subject, "場所は");
  EXPECT_EQ(reader->Control(res::kReaderList)->items[0].text, "どこですか。");

  // Answer the third with its first line quoted.
  owl::TUserInput::SelectRow(*reader, res::kReaderList, 0);
  owl::TUserInput::Click(*reader, res::kReaderReply);
  app.RunUntilIdle();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(cp932::ToUtf8(ReadBytes(env.Cwd() / "mok" / "mok")),
            cp932::ToUtf8("*HP HPX\r\n*WRITE\r\n#3 RE:場所は\r\n｜どこですか。\r\n\r\n\r\n/POST\r\n"));

  // Closing the list closes its reader and leaves no work file behind.
  owl::TUserInput::Click(*list, res::kListQuit);
  app.RunUntilIdle();
  EXPECT_EQ(Top<TBrowseDialog>(app), nullptr);
  for (const auto& entry : std::filesystem::directory_iterator(env.Cwd())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("_BRO")) << entry.path();
  }
}

}  // namespace
