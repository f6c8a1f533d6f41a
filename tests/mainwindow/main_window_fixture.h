// A started moktur without a screen for the main window's tests: a sandbox home with a settings
// file and a log store, the application with a test clock, scripted message boxes and a factory
// that records every window asked of it.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "app/moktur_application.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "support/local_time.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace testsupport {

class TRecordingFactory : public TWindowFactory {
 public:
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial&, TCominit&) override {
    requests.push_back(request);
    auto dialog = std::make_unique<owl::TDialog>(request.parent, "PLACEHOLDER");
    dialog->SetCaption(request.title);
    return dialog;
  }
  std::vector<TWindowRequest> requests;
};

struct TBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

class TMainWindowTest : public ::testing::Test {
 protected:
  TMainWindowTest() : store_(dosfs::Join(env_.Cwd().string(), "log")) {
    // The built-in engine is set up: no first-run set-up.
    WriteBytes(env_.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
  }

  // The settings file MOKTUR.INI in the current directory: [MOKTUR] with these lines after logpath.
  // The built-in engine patrols unless the lines say terminal=FALSE (the outside terminal's INI
  // check then runs at start).
  void WriteSettings(const std::vector<std::string>& mokturLines, const std::string& moreSections = "") {
    std::string bytes = "[MOKTUR]\r\nlogpath=" + store_.Root() + "\r\nmokpath=" + (env_.Cwd() / "mok").string() +
                        "\r\nterminal=TRUE\r\n";
    for (const std::string& line : mokturLines) bytes += line + "\r\n";
    bytes += "\r\n" + moreSections;
    WriteBytes(env_.Cwd() / "MOKTUR.INI", bytes);
    std::filesystem::create_directories(env_.Cwd() / "mok");
  }

  // Builds the application and creates its main window, as Run does before its loop.
  TMainWindow& Start(std::string commandLine = "") {
    app_.reset();  // one application object at a time
    app_ = std::make_unique<TMokturMainTask>(commandLine, &factory_, &clock_);
    app_->SetDesktopSize(desktop_);
    app_->Services().messageBox = [this](std::string_view text, std::string_view caption, unsigned flags) {
      boxes_.push_back(TBox{std::string(text), std::string(caption), flags});
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << cp932::ToUtf8(text);
        return (flags & 0x0F) == win::MB_YESNO ? int{win::IDNO} : int{win::IDOK};
      }
      int answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
    app_->InitMainWindow();
    EXPECT_TRUE(app_->MainWindow()->Create());
    app_->RunUntilIdle();
    return *app_->MainDialog();
  }

  TMainWindow& Main() { return *app_->MainDialog(); }
  TPatrolMembers& PatrolState() { return Main().Patrol().Members(); }
  owl::TWindow& Frame() { return *app_->MainWindow(); }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const owl::TListItem& item : Main().Control(101)->items) rows.push_back(item.text);
    return rows;
  }
  std::string Status() { return Main().Control(115)->text; }
  void Click(int id) {
    owl::TUserInput::Click(Main(), id);
    app_->RunUntilIdle();
  }
  void SelectRow(int row) {
    owl::TUserInput::SelectRow(Main(), 101, row);
    app_->RunUntilIdle();
  }
  // Closes the program from the menu, as "&X:終了" does.
  void Quit() {
    owl::TUserInput::MenuCommand(Frame(), 306);
    app_->RunUntilIdle();
  }
  std::string SettingsText() { return ReadBytes(env_.Cwd() / "MOKTUR.INI"); }

  TSettingsEnv env_;
  TStoreBuilder store_;
  win::TTestClock clock_{LocalTime(1996, 1, 16, 12, 0)};  // a Tuesday
  owl::TPoint desktop_{1024, 768};
  TRecordingFactory factory_;
  std::deque<int> answers_;
  std::vector<TBox> boxes_;
  std::unique_ptr<TMokturMainTask> app_;
};

}  // namespace testsupport
