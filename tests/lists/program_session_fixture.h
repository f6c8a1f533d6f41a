// A member's session without a screen on the whole program: the main window on a settings file in a
// sandbox, the program's window table, message boxes answered OK and kept.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/moktur_application.h"
#include "app/program_windows.h"
#include "mainwindow/main_window.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "support/local_time.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

class TProgramSessionTest : public ::testing::Test {
 protected:
  // Starts the program on the log store at `logRoot`; `settings` are further lines of [MOKTUR].
  void StartProgram(const std::string& logRoot, std::string_view settings = "") {
    testsupport::WriteBytes(env_.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
    testsupport::WriteBytes(env_.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + logRoot + "\r\nmokpath=" +
                                                          (env_.Cwd() / "mok").string() + "\r\n" +
                                                          std::string(settings) + "terminal=TRUE\r\n\r\n");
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
  void Click(owl::TWindow& w, int id) {
    EXPECT_TRUE(owl::TUserInput::Click(w, id));
    app_->RunUntilIdle();
  }
  std::string Mok() { return testsupport::ReadBytes(env_.Cwd() / "mok" / "mok"); }

  testsupport::TSettingsEnv env_;
  win::TTestClock clock_{testsupport::LocalTime(1996, 1, 16, 12, 0)};
  TWindowMakers makers_;
  std::unique_ptr<TMokturMainTask> app_;
  std::vector<std::string> shown_;
};
