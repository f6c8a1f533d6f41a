// The patrol control in a stand-in main window for the patrol tests: a window with the main list,
// the mode buttons and the status line that routes its timer and WM_USER to the control, records
// what the control asks the main window to show and which patrol files it asks for, and runs in the
// headless driver with the test clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dll/communication_settings.h"
#include "dll/engine/engine_window.h"
#include "dll/message_text.h"
#include "dll/window_list.h"
#include "patrol/patrol_control.h"
#include "patrol/patrol_host.h"
#include "patrol/patrol_timer.h"
#include "platform/owl/controls.h"
#include "platform/owl/window.h"
#include "resources/check_mok_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/local_time.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace testsupport {

// Waits for the programs started while it watches: each inherits the write end of a pipe, and the
// read end sees its end of file once the last of them has ended.
class TChildWatch {
 public:
  TChildWatch() { EXPECT_EQ(::pipe(fds_), 0); }
  ~TChildWatch() {
    StopWatching();
    if (fds_[0] >= 0) ::close(fds_[0]);
  }
  TChildWatch(const TChildWatch&) = delete;
  TChildWatch& operator=(const TChildWatch&) = delete;
  // Blocks until every program started since the watch began has ended.
  void WaitForChildren() {
    StopWatching();
    char c;
    ssize_t n;
    while ((n = ::read(fds_[0], &c, 1)) != 0) {
      if (n < 0 && errno != EINTR) break;
    }
  }

 private:
  void StopWatching() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  int fds_[2] = {-1, -1};
};

// An engine the test steers: each Poll runs the next scripted step on TCominit; the patrol ends
// when the script is used up (or at once when `refuse` is set, Start fails).
class TScriptedEngine : public TPatrolEngine {
 public:
  using TStep = std::function<void(TCominit&)>;
  struct TLog {
    int starts = 0;
    int polls = 0;
    int aborts = 0;
  };
  TScriptedEngine(std::vector<TStep> steps, TLog& log, bool refuse = false)
      : steps_(std::move(steps)), log_(log), refuse_(refuse) {}
  TStart Start(TCominit&) override {
    ++log_.starts;
    return refuse_ ? TStart{false, "refused"} : TStart{true, ""};
  }
  bool Poll(TCominit& com) override {
    ++log_.polls;
    if (next_ >= steps_.size()) return false;
    steps_[next_++](com);
    return true;
  }
  void Abort(TCominit&) override { ++log_.aborts; }

 private:
  std::vector<TStep> steps_;
  TLog& log_;
  bool refuse_;
  std::size_t next_ = 0;
};

class TFakeMain;

// Records the patrol files the control asks for instead of writing them.
class TRecordingWriter : public TPatrolFileWriter {
 public:
  explicit TRecordingWriter(TFakeMain& main) : main_(main) {}
  TPatrolResult WriteCourse(int course, std::span<const int> rows, const TPatrolOptions& options) override;
  TPatrolResult WriteSelection(std::span<const int> rows, const TPatrolOptions& options) override;

 private:
  TPatrolResult Record(std::string call, std::span<const int> rows, const TPatrolOptions& options);
  TFakeMain& main_;
};

class TFakeMain : public owl::TWindow, public TPatrolView, public TPatrolSources {
 public:
  TFakeMain(TInitial& settings, TCominit& com)
      : owl::TWindow(nullptr, "MOKTUR"),
        settings_(settings),
        com_(com),
        control(*this, *this, *this, std::make_unique<TRecordingWriter>(*this)) {
    owl::TControlState list;
    list.id = 101;
    list.kind = owl::TControlKind::ListBox;
    list.style = owl::CS_MULTIPLE | owl::CS_NOTIFY;
    AddControl(list);
    for (int id : {162, 161, 113, 114, 163}) {
      owl::TControlState b;
      b.id = id;
      b.kind = owl::TControlKind::Button;
      AddControl(b);
    }
    owl::TControlState status;
    status.id = 115;
    AddControl(status);
  }

  // ---- TPatrolSources ----
  TInitial& Settings() override { return settings_; }
  TCominit& ComSettings() override { return com_; }
  const Message& Messages() const override { return messages_; }
  TWindowRegist& ChildWindows() override { return children_; }
  const win::TClock& Clock() const override { return App()->Clock(); }
  std::unique_ptr<TPatrolEngine> MakeEngine() override { return makeEngine ? makeEngine() : nullptr; }
  std::uint16_t GetTitleLimitStart(int, int) const override { return 0; }

  // ---- TPatrolView ----
  void ShowBrowseMode() override { calls.push_back("ShowBrowseMode"); }
  void ShowPatrolMode() override {
    calls.push_back("ShowPatrolMode");
    FillAccessList();
  }
  void ShowSetupMode() override { calls.push_back("ShowSetupMode"); }
  void ShowUpdatedList() override { calls.push_back("ShowUpdatedList"); }
  void ShowPatrolledList() override { calls.push_back("ShowPatrolledList"); }
  void ShowNewestList() override { calls.push_back("ShowNewestList"); }
  void ShowUnreadList() override { calls.push_back("ShowUnreadList"); }
  void ShowLibraryList() override { calls.push_back("ShowLibraryList"); }
  void ShowAccessList() override { calls.push_back("ShowAccessList"); }
  void PressModeButton(int button) override { calls.push_back("PressModeButton " + std::to_string(button)); }
  void CheckOptionRadios() override { calls.push_back("CheckOptionRadios"); }
  void UpdateMonthMenu() override { calls.push_back("UpdateMonthMenu"); }
  void AnimationStep() override { ++animationSteps; }
  void ShowIdlePicture() override { calls.push_back("ShowIdlePicture"); }
  void ShowMailIcon(bool newMail) override { calls.push_back(newMail ? "MailIcon on" : "MailIcon off"); }
  void OpenDividedForumDialog() override { calls.push_back("OpenDividedForumDialog"); }
  void CloseProgram() override { calls.push_back("CloseProgram"); }
  void ExitSession() override { calls.push_back("ExitSession"); }

  // ---- the window ----
  void EvTimer(unsigned id) { control.EvTimer(id); }
  owl::LRESULT EvUser(owl::WPARAM code, owl::LPARAM argument) { return control.EvUserCommand(code, argument); }

  TPatrolMembers& Members() { return control.Members(); }
  void FillAccessList() {
    owl::TListBox list(this, 101);
    list.ClearList();
    for (const TAccessTitle& t : settings_.accessTitles) {
      if (t.code.empty()) break;
      list.AddString(t.label);
    }
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  std::vector<std::string> calls;
  // What the last patrol file was asked for with, and whether the recorder reports it written.
  std::vector<int> selectedAtWrite;
  TPatrolOptions optionsAtWrite;
  bool writeSucceeds = true;
  int animationSteps = 0;
  std::function<std::unique_ptr<TPatrolEngine>()> makeEngine;

  DECLARE_RESPONSE_TABLE(TFakeMain);

 private:
  TInitial& settings_;
  TCominit& com_;
  Message messages_;
  TWindowRegist children_;

 public:
  TPatrolControl control;
};

// The sandbox: current directory with mok/ and log/, the driver with the engine's templates, the
// settings and the stand-in main window created on the desktop.
class TPatrolTest : public ::testing::Test {
 protected:
  TPatrolTest() {
    res::AddCheckMokTemplates(registry_);
    std::filesystem::create_directories(env_.Cwd() / "mok");
    std::filesystem::create_directories(env_.Cwd() / "log");
    settings_.mokpath = (env_.Cwd() / "mok").string();
    settings_.logpath = (env_.Cwd() / "log").string();
    settings_.inipath = (env_.Cwd() / "MOKTUR.INI").string();
    settings_.dialogSize = 12;
    drv_ = std::make_unique<driver::TDriver>(&registry_, LocalTime(1996, 1, 16, 12, 0));
    main_ = std::make_unique<TFakeMain>(settings_, com_);
    EXPECT_TRUE(main_->Create());
  }
  ~TPatrolTest() override {
    main_.reset();
    drv_.reset();
  }

  // A patrol the member asks for, with the settings of the test.
  TPatrolOptions Member() { return MemberPatrol(settings_); }
  // Forums and access titles "＜label＞" with these codes, and the main list filled in patrol mode.
  // (A save rebuilds the access titles from the forums: the rows stay.)
  void AccessTitles(const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      settings_.forums[i].code = codes[i];
      settings_.forums[i].title = "＜" + codes[i] + "＞";
      settings_.accessTitles[i].code = codes[i];
      settings_.accessTitles[i].label = settings_.forums[i].title;
    }
    main_->FillAccessList();
  }
  void Course(int course, const std::vector<std::string>& codes) {
    auto& c = settings_.accessList.courses[static_cast<std::size_t>(course - 1)];
    for (std::string& code : c) code.clear();
    for (std::size_t i = 0; i < codes.size(); ++i) c[i] = codes[i];
  }
  std::vector<std::string> CourseCodes(int course) {
    std::vector<std::string> out;
    for (const std::string& code : settings_.accessList.courses[static_cast<std::size_t>(course - 1)]) {
      if (code.empty()) break;
      out.push_back(code);
    }
    return out;
  }
  std::filesystem::path Mok(const std::string& name) { return env_.Cwd() / "mok" / name; }
  void Tick() { main_->SendMessage(owl::WM_TIMER, 1, 0); }
  std::string Caption() { return main_->Caption(); }

  TSettingsEnv env_;
  res::TTemplateRegistry registry_;
  TInitial settings_;
  TCominit com_{settings_};
  std::unique_ptr<driver::TDriver> drv_;
  std::unique_ptr<TFakeMain> main_;
};

}  // namespace testsupport
