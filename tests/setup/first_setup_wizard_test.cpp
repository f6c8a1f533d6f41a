// The first-run set-up on a first start: the opening text, the Back chains of both branches, the
// abandoned set-up, the registration from a log and the first patrol.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "mainwindow/main_window.h"
#include "resources/template_registry.h"
#include "setup/setup_windows.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

struct TFirstSetupTest : ::testing::Test {
  testsupport::TSettingsEnv env;
  TDriver drv{&res::ProgramResources()};
  TWindowMakers makers;
  std::vector<TWindowKind> otherPages;  // the pages of other parts the set-up asked for
  std::vector<owl::TTemplateRef> otherTemplates;
  TInitial* settings = nullptr;
  std::unique_ptr<TMainWindow> main;

  TFirstSetupTest() {
    AddSetupWindows(makers);
    makers.SetFallback([this](const TWindowRequest& r, TInitial& s, TCominit&) {
      otherPages.push_back(r.kind);
      otherTemplates.push_back(r.templateRef);
      settings = &s;
      return std::make_unique<owl::TDialog>(r.parent, "PLACEHOLDER");
    });
    std::string line = "03   東京        03-0001 * 03-0003 03-0004 *";
    line.resize(51, ' ');
    WriteBytes(env.Cwd() / "phone.dat", "[FENICS-ROAD 1,2]\r\n" + line + "\r\n");
  }

  // Starts the main window: the set-up runs inside its set-up, driven by the script given before.
  TMainWindow& Start() {
    main = std::make_unique<TMainWindow>(nullptr, "DIALOG_1", "", &makers);
    EXPECT_TRUE(main->Create());
    drv.RunUntilIdle();
    return *main;
  }

  void ExpectPage(owl::TTemplateRef page, int button, std::function<void(owl::TDialog&)> fill = {}) {
    drv.ExpectModal(page, [this, button, fill](owl::TDialog& d) {
      if (fill) fill(d);
      drv.Click(d, button);
    });
  }
  // The communication page of the engine: "back" when asked, else it closes as a page that is done.
  void ExpectComPage(bool back) {
    drv.ExpectModal(std::nullopt, [this, back](owl::TDialog& d) {
      if (back) settings->setupResult = 2;
      drv.Click(d, owl::IDCANCEL);
    });
  }
  void FillQuick(owl::TDialog& d) {
    drv.Type(d, 101, "山田太郎");
    drv.Type(d, 102, "ABC01234");
    drv.Type(d, 103, "secret");
    drv.Type(d, 104, "03");
  }
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    for (const auto& r : drv.ModalRuns()) runs.push_back(r.templateText);
    return runs;
  }
  std::filesystem::path SettingsFile() const { return env.Windows() / "MOKTUR.INI"; }
};

TEST_F(TFirstSetupTest, CancellingTheMethodPageEndsTheProgramAndTheNextStartAsksAgain) {
  for (int start = 0; start < 2; ++start) {
    drv.ExpectBox(Message().GetText(msg::kTextSetupStart));
    ExpectPage(81, owl::IDOK);      // quick
    ExpectPage(82, owl::IDCANCEL);  // back: the method page again, without the opening text
    ExpectPage(81, owl::IDCANCEL);
    TMainWindow& m = Start();
    EXPECT_TRUE(m.FirstRunPending);
    EXPECT_FALSE(m.IsWindow());  // closed by the request the set-up posted
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "log"));  // no folders either
    main.reset();
  }
  EXPECT_EQ(drv.Boxes().size(), 2u);
}

TEST_F(TFirstSetupTest, CustomBranchGoesBackPageByPageAndEndsWithAnEmptyFirstPatrolFile) {
  const Message texts;
  drv.ExpectBox(texts.GetText(msg::kTextSetupStart));
  ExpectPage(81, owl::IDOK, [&](owl::TDialog& d) { drv.Click(d, 102); });
  ExpectPage(85, owl::IDOK, [&](owl::TDialog& d) { drv.Type(d, 102, "ABC01234"); });
  drv.ExpectBox(texts.GetText(msg::kTextUserPageDone));
  ExpectComPage(false);
  drv.ExpectBox(texts.GetText(msg::kTextComPageDone));
  ExpectPage("DIALOG_3", owl::IDCANCEL);  // back to the communication page
  ExpectComPage(true);                    // back to the user page
  ExpectPage(85, owl::IDCANCEL);          // back to the method page
  ExpectPage(81, owl::IDOK, [&](owl::TDialog& d) { drv.Click(d, 102); });
  ExpectPage(85, owl::IDOK);
  drv.ExpectBox(texts.GetText(msg::kTextUserPageDone));
  ExpectComPage(false);
  drv.ExpectBox(texts.GetText(msg::kTextComPageDone));
  ExpectPage("DIALOG_3", owl::IDOK);
  drv.ExpectBox(texts.GetText(msg::kTextSetupDone));
  drv.ExpectBox(texts.GetText(msg::kTextRegisterFromLog), owl::IDNO);
  drv.ExpectBox(texts.GetText(msg::kTextFirstAllForums), owl::IDNO);
  drv.ExpectBox(texts.GetText(msg::kTextFirstMyForums), owl::IDNO);
  drv.ExpectBox(texts.GetText(msg::kTextFirstPatrol));
  TMainWindow& m = Start();

  EXPECT_EQ(Runs(), (std::vector<std::string>{"#81", "#85", "PLACEHOLDER", "DIALOG_3", "PLACEHOLDER", "#85", "#81",
                                              "#85", "PLACEHOLDER", "DIALOG_3"}));
  EXPECT_EQ(otherPages, (std::vector<TWindowKind>(3, TWindowKind::ComSettings)));
  EXPECT_EQ(otherTemplates, (std::vector<owl::TTemplateRef>(3, 7053)));
  EXPECT_FALSE(m.FirstRunPending);
  EXPECT_TRUE(m.Settings().terminal);
  EXPECT_EQ(m.Settings().user_id, "ABC01234");
  // An empty patrol file, and the patrol started all the same.
  const std::filesystem::path patrolFile = env.Cwd() / "mok" / "ttlmok";
  EXPECT_EQ(ReadBytes(patrolFile), "");
  struct stat st {};
  ASSERT_EQ(stat(patrolFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(m.ComSettings().Busy);
  EXPECT_EQ(m.Settings().mainmode, 2);
  EXPECT_EQ(TDriver::Text(m, 115).rfind("設定モード", 0), 0u) << driver::Show(TDriver::Text(m, 115));
  EXPECT_TRUE(std::filesystem::exists(env.Windows() / "lembrak.ini"));
  for (const char* folder : {"log/download", "log/hosoku", "mok", "oldlog", "archive", "download"}) {
    EXPECT_TRUE(std::filesystem::is_directory(env.Cwd() / folder)) << folder;
  }
}

TEST_F(TFirstSetupTest, RegistrationFromALogEndsTheQuickSetupWithoutAPatrol) {
  const Message texts;
  drv.ExpectBox(texts.GetText(msg::kTextSetupStart));
  ExpectPage(81, owl::IDOK);
  ExpectPage(82, owl::IDOK, [&](owl::TDialog& d) { FillQuick(d); });
  drv.ExpectBox(texts.GetText(msg::kTextRegisterFromLog), owl::IDYES);
  // The registration from a log, the set-up's own last step, on the terminal's relabelled template.
  std::string caption;
  drv.ExpectModal(owl::TTemplateRef("DIALOG_29"), [&](owl::TDialog& d) {
    caption = d.Caption();
    drv.Click(d, owl::IDCANCEL);
  });
  drv.ExpectBox(texts.GetText(msg::kTextForumsRegistered));
  TMainWindow& m = Start();
  EXPECT_TRUE(otherPages.empty());
  EXPECT_EQ(caption, "フォーラム自動登録");
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "mok" / "ttlmok"));
  EXPECT_FALSE(m.ComSettings().Busy);
  EXPECT_EQ(m.ComSettings().LowDialNo, "03-0004");
  EXPECT_NE(ReadBytes(SettingsFile()).find("user_name=山田太郎"), std::string::npos);

  // The next start finds the engine set up and asks nothing.
  main.reset();
  TMainWindow& again = Start();
  EXPECT_FALSE(again.FirstRunPending);
  EXPECT_EQ(again.Settings().user_id, "ABC01234");
  EXPECT_EQ(again.ComSettings().Password, "secret");
}

TEST_F(TFirstSetupTest, APatrolFileThatCannotBeWrittenEndsTheSetupWithoutAPatrol) {
  const Message texts;
  WriteBytes(env.Cwd() / "mok", "a file where the MOK folder should be");
  drv.ExpectBox(texts.GetText(msg::kTextSetupStart));
  ExpectPage(81, owl::IDOK);
  ExpectPage(82, owl::IDOK, [&](owl::TDialog& d) { FillQuick(d); });
  drv.ExpectBox(texts.GetError(msg::kErrorFolderCreate));
  drv.ExpectBox(texts.GetText(msg::kTextRegisterFromLog), owl::IDNO);
  drv.ExpectBox(texts.GetError(msg::kErrorPatrolFileCreate));
  TMainWindow& m = Start();
  EXPECT_FALSE(m.ComSettings().Busy);
  EXPECT_FALSE(m.FirstRunPending);  // the set-up counts as done
  EXPECT_TRUE(std::filesystem::exists(env.Windows() / "lembrak.ini"));
}

}  // namespace
