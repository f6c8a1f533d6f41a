// A newcomer's first start on an empty configuration folder, with the program's own windows: the
// quick set-up with the shipped access-point table, up to the first patrol in the built-in engine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/program_windows.h"
#include "mainwindow/main_window.h"
#include "resources/template_registry.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;

int Mode(const std::filesystem::path& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(FirstStart, TheQuickSetupLeadsToTheFirstPatrol) {
  testsupport::TSettingsEnv env;
  std::filesystem::copy_file(std::string(MOKTUR_TEST_SOURCE_DIR) + "/../data/phone.dat", env.Cwd() / "phone.dat");
  TDriver drv(&res::ProgramResources());
  TWindowMakers factory;
  app::AddProgramWindows(factory);
  const Message texts;

  drv.ExpectBox(texts.GetText(msg::kTextSetupStart));
  drv.ExpectModal(owl::TTemplateRef(81), [&](owl::TDialog& d) { drv.Click(d, owl::IDOK); });
  drv.ExpectModal(owl::TTemplateRef(82), [&](owl::TDialog& d) {
    drv.Type(d, 101, "山田太郎");
    drv.Type(d, 102, "ABC01234");
    drv.Type(d, 103, "himitsu");
    drv.Type(d, 104, "06");
    drv.Click(d, 61);  // a 0 for the outside line
    drv.Click(d, owl::IDOK);
  });
  drv.ExpectBox(texts.GetText(msg::kTextRegisterFromLog), owl::IDNO);
  drv.ExpectBox(texts.GetText(msg::kTextFirstAllForums), owl::IDYES);
  drv.ExpectBox(texts.GetText(msg::kTextFirstMyForums), owl::IDYES);
  drv.ExpectBox(texts.GetText(msg::kTextFirstPatrol));
  auto main = std::make_unique<TMainWindow>(nullptr, "DIALOG_1", "", &factory);
  ASSERT_TRUE(main->Create());
  drv.RunUntilIdle();

  // The first patrol file of the built-in engine: only the one-shot fetches of the forum lists.
  const std::filesystem::path patrolFile = env.Cwd() / "mok" / "ttlmok";
  EXPECT_EQ(ReadBytes(patrolFile), "*ALLFORUM\r\n*MYFORUM\r\n");
  EXPECT_EQ(Mode(patrolFile), 0600);
  EXPECT_TRUE(main->ComSettings().Busy);  // the engine's window has the patrol
  EXPECT_EQ(TDriver::Text(*main, 115).rfind("設定モード", 0), 0u);

  // The member's data are in the settings and communication files, both private.
  const std::filesystem::path settings = env.Windows() / "MOKTUR.INI";
  const std::string saved = ReadBytes(settings);
  EXPECT_NE(saved.find("user_name=山田太郎\r\n"), std::string::npos);
  EXPECT_NE(saved.find("user_id=ABC01234\r\n"), std::string::npos);
  EXPECT_NE(saved.find("terminal=TRUE\r\n"), std::string::npos);
  const std::string com = ReadBytes(env.Windows() / "MOKTUR.TUR");
  EXPECT_NE(com.find("Password=himitsu\r\n"), std::string::npos);
  EXPECT_NE(com.find("MidDialNo=06-5555-0511\r\n"), std::string::npos);
  EXPECT_NE(com.find("ModemInit=X3\r\n"), std::string::npos);
  EXPECT_NE(com.find("OutsideLine=TRUE\r\n"), std::string::npos);
  EXPECT_EQ(Mode(settings), 0600);
  EXPECT_EQ(Mode(env.Windows() / "MOKTUR.TUR"), 0600);

  // Closing keeps all of it, and the next start opens in setup mode without the set-up.
  main->CloseWindow(owl::IDCANCEL);
  main.reset();
  EXPECT_NE(ReadBytes(settings).find("mainmode=2\r\n"), std::string::npos);
  auto again = std::make_unique<TMainWindow>(nullptr, "DIALOG_1", "", &factory);
  ASSERT_TRUE(again->Create());
  EXPECT_FALSE(again->FirstRunPending);
  EXPECT_EQ(TDriver::Text(*again, 115).rfind("設定モード", 0), 0u);
}

}  // namespace
