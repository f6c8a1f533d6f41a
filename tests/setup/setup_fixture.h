// The set-up pages' tests: a sandbox home with its log and MOK folders, the settings and the
// communication object on it, and the headless driver on the program's resources.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "platform/owl/window.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace testsupport {

// A window that records the private requests it is sent; its answer (7) is not the relay's (0).
class TRequestRecorder : public owl::TWindow {
 public:
  TRequestRecorder() : owl::TWindow(nullptr, "main") {}
  owl::LRESULT EvUser(owl::WPARAM code, owl::LPARAM argument) {
    requests.push_back({code, argument});
    return 7;
  }
  std::vector<std::pair<owl::WPARAM, owl::LPARAM>> requests;
  DECLARE_RESPONSE_TABLE(TRequestRecorder);
};

struct TSetupPageTest : ::testing::Test {
  TSettingsEnv env;
  driver::TDriver drv{&res::ProgramResources()};
  TInitial settings;
  TCominit com{settings};
  TRequestRecorder parent;

  TSetupPageTest() {
    settings.inipath = (env.Cwd() / "MOKTUR.INI").string();
    settings.logpath = (env.Cwd() / "log").string();
    settings.mokpath = (env.Cwd() / "mok").string();
    settings.curLogPath = settings.logpath;
    std::filesystem::create_directories(env.Cwd() / "mok");
    EXPECT_TRUE(parent.Create());
  }

  std::string SettingsText() const { return ReadBytes(env.Cwd() / "MOKTUR.INI"); }
  std::string MokText() const { return ReadBytes(env.Cwd() / "mok" / "mok"); }
  static std::string Text(const owl::TWindow& w, int id) { return driver::TDriver::Text(w, id); }
};

}  // namespace testsupport
