// The log archive dialogs: the transfer target's rows and what each returns, and the archive's
// run-now refusing an empty folder after taking the other settings.
#include <gtest/gtest.h>

#include <string>

#include "platform/owl/controls.h"
#include "resources/log_archive_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "setup/log_archive_dialogs.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

// These tests open the two log archive dialogs on a settings object that is filled in memory and
// never loaded from a file. The constructor gives twelve archive slots distinct labels and
// folders, so a wrong row or an index off by one shows in the result. The transfer dialog hands
// its choice back through a string that it refers to, while the archive dialog writes straight
// into the settings.
struct TLogArchiveDialogs : ::testing::Test {
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TLogArchiveDialogs() {
    res::AddLogArchiveTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    settings.logpath = "/log";
    // Slot n gets the label "&n+1:label" and the folder "/old/n+1": slot 0 is "&1:label" with
    // "/old/1", slot 11 has "/old/12".
    for (int n = 0; n < 12; ++n) {
      settings.oldlogname[static_cast<std::size_t>(n)] = "&" + std::to_string(n + 1) + ":label";
      settings.oldlogpath[static_cast<std::size_t>(n)] = "/old/" + std::to_string(n + 1);
    }
    settings.oldlogname[11] = "&C:12月";
  }
  // Runs the transfer dialog; `act` picks or stops. Returns the output.
  std::string Transfer(const std::function<void(owl::TDialog&)>& act) {
    // A value no row can return, so the empty result of stopping is known to have been written by
    // the dialog.
    std::string out = "untouched";
    drv->ExpectModal(owl::TTemplateRef(80), [&](owl::TDialog& d) { act(d); });
    TLogTransDialog dialog(nullptr, 80, settings, out);
    dialog.Execute();
    return out;
  }
};

TEST_F(TLogArchiveDialogs, TransferTargetRowsReturnTheirFolders) {
  std::vector<std::string> rows;
  EXPECT_EQ(Transfer([&](owl::TDialog& d) {
              rows = driver::TDriver::Rows(d, res::kLogTransList);
              // Row 0 is the current log, so row 12 stands for slot 11 and returns "/old/12". No
              // button follows: picking a row ends the dialog.
              drv->SelectRow(d, res::kLogTransList, 12);
            }),
            "/old/12");
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "最新ログ");
  EXPECT_EQ(rows[12], "&C:12月");
  EXPECT_EQ(Transfer([&](owl::TDialog& d) { drv->SelectRow(d, res::kLogTransList, 0); }), "/log");
  EXPECT_EQ(Transfer([&](owl::TDialog& d) { drv->Click(d, owl::IDOK); }), "");  // 中止
}

TEST_F(TLogArchiveDialogs, RunNowWithoutAFolderWarnsAndKeepsTheOtherSettings) {
  testsupport::TTempDir dir;
  // The folder is named but not created, so the last check can tell whether the refused run made
  // it.
  settings.oldlogcommon = (dir.path() / "old").string();
  drv->ExpectModal(owl::TTemplateRef(78), [&](owl::TDialog& d) {
    EXPECT_EQ(driver::TDriver::Text(d, res::kAutoLogDay), "10");
    owl::TEdit(&d, res::kAutoLogFolder).SetText("");
    owl::TEdit(&d, res::kAutoLogDay).SetText("15");
    drv->Click(d, res::kAutoLogRuns);
    drv->Click(d, res::kAutoLogDelete);
    drv->ExpectBox("ディレクトリを入力して下さい");
    drv->Click(d, res::kAutoLogRunNow);
    EXPECT_TRUE(d.IsWindow());
    // Run-now had already taken the fields when it refused, and Cancel does not put the old values
    // back.
    drv->Click(d, owl::IDCANCEL);
  });
  TAutoLogDialog dialog(nullptr, 78, settings);
  dialog.Execute();
  EXPECT_EQ(settings.divide_period, 15);
  EXPECT_TRUE(settings.dividerun);
  EXPECT_TRUE(settings.oldlogdel);
  EXPECT_TRUE(settings.oldlogcommon.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "old"));
}

}  // namespace
