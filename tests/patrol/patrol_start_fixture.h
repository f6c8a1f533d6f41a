// A stand-in main window for the patrol tests: a window with the main list, the mode buttons and the
// status line that routes its timer and WM_USER to the patrol code, records what the patrol code
// asks of the main window, and runs in the headless driver with the test clock.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dll/communication_settings.h"
#include "dll/engine/engine_window.h"
#include "dll/message_text.h"
#include "dll/window_list.h"
#include "patrol/patrol_host.h"
#include "patrol/patrol_timer.h"
#include "patrol/private_requests.h"
#include "platform/owl/controls.h"
#include "platform/owl/window.h"
#include "resources/check_mok_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace testsupport {

// Builds a time_t from calendar values as people write them: the year loses 1900 and the month 1,
// so 1996, 1, 16 becomes tm_year 96 and tm_mon 0. mktime reads the fields in the local time zone.
inline std::time_t PatrolLocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime work out whether summer time applies. The zero left by the initializer would
  // claim standard time and could shift a summer date by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// An engine the test steers: each Poll runs the next scripted step on TCominit; the patrol ends
// when the script is used up (or at once when `refuse` is set, Start fails).
class TScriptedEngine : public TPatrolEngine {
 public:
  using TStep = std::function<void(TCominit&)>;
  // The counts live outside the engine, which is handed over through a unique_ptr. The engine
  // keeps only a reference, so the log must outlive it.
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
  // A script of n steps gives n polls that return true and then one that returns false, so the
  // caller can act on the last step's changes before the patrol ends. The closing poll is counted
  // too: one step run to its end makes polls 2.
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

// Notes the patrol code's requests by name in calls, in order, and passes timer and WM_USER
// messages back to the patrol code. Settings and communication state are held by reference, so
// both must outlive the window.
class TFakeMain : public owl::TWindow, public TPatrolHost {
 public:
  TFakeMain(TInitial& settings, TCominit& com) : owl::TWindow(nullptr, "MOKTUR"), settings_(settings), com_(com) {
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

  // ---- TPatrolHost ----
  TInitial& Settings() override { return settings_; }
  TCominit& ComSettings() override { return com_; }
  const Message& Messages() const override { return messages_; }
  TWindowRegist& ChildWindows() override { return children_; }
  TPatrolMembers& Members() override { return members; }
  // Window and Frame are the same object here, so a caption set through either one is what the
  // tests read.
  owl::TWindow& Window() override { return *this; }
  owl::TWindow& Frame() override { return *this; }
  const win::TClock& Clock() const override { return App()->Clock(); }
  // Each call asks the test's factory for an engine; with no factory set the result is null.
  std::unique_ptr<TPatrolEngine> MakeEngine() override { return makeEngine ? makeEngine() : nullptr; }

  void ShowBrowseMode() override { calls.push_back("ShowBrowseMode"); }
  void ShowPatrolMode() override {
    calls.push_back("ShowPatrolMode");
    // Refilling clears the list and its selection with it, so rows must be selected after the
    // switch to patrol mode, not before.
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
  bool WriteCourseMok(int course) override {
    calls.push_back("WriteCourseMok " + std::to_string(course));
    // The selection is copied first because the next line deselects every row (index -1 means
    // all). Tests can then see what was marked at the moment of writing.
    selectedAtWrite = owl::TListBox(this, 101).GetSelIndexes();
    owl::TListBox(this, 101).SetSel(-1, false);
    return writeSucceeds;
  }
  void WriteSelectionMok() override { calls.push_back("WriteSelectionMok"); }
  void AppendCheckShare() override { calls.push_back("AppendCheckShare"); }
  void UpdateMonthMenu() override { calls.push_back("UpdateMonthMenu"); }
  void AnimationStep() override { ++animationSteps; }
  void ShowIdlePicture() override { calls.push_back("ShowIdlePicture"); }
  void ShowMailIcon(bool newMail) override { calls.push_back(newMail ? "MailIcon on" : "MailIcon off"); }
  void RunTitleAgent(const std::string& code) override { calls.push_back("RunTitleAgent " + code); }
  void OpenDividedForumDialog() override { calls.push_back("OpenDividedForumDialog"); }
  void CloseProgram() override { calls.push_back("CloseProgram"); }
  void ExitSession() override { calls.push_back("ExitSession"); }

  // ---- the window ----
  void EvTimer(unsigned id) {
    if (id == 1) PatrolTimerTick(*this);
  }
  owl::LRESULT EvUser(owl::WPARAM code, owl::LPARAM argument) { return EvUserCommand(*this, code, argument); }

  void FillAccessList() {
    owl::TListBox list(this, 101);
    list.ClearList();
    // Stops at the first empty code, so row numbers equal slot numbers: codes FA and FB become
    // rows 0 and 1, and a title after a gap is not shown.
    for (const TAccessTitle& t : settings_.accessTitles) {
      if (t.code.empty()) break;
      list.AddString(t.label);
    }
  }
  // Compares the whole text, argument included: "WriteCourseMok 2" does not count a write of
  // course 5.
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  TPatrolMembers members;
  std::vector<std::string> calls;
  std::vector<int> selectedAtWrite;
  bool writeSucceeds = true;
  int animationSteps = 0;
  std::function<std::unique_ptr<TPatrolEngine>()> makeEngine;

  DECLARE_RESPONSE_TABLE(TFakeMain);

 private:
  TInitial& settings_;
  TCominit& com_;
  Message messages_;
  TWindowRegist children_;
};

// The sandbox: current directory with mok/ and log/, the driver with the engine's templates, the
// settings and the stand-in main window created on the desktop.
class TPatrolTest : public ::testing::Test {
 protected:
  // The folders and paths are ready before the window exists, and the driver comes before the
  // window, which takes its clock from the application. Time starts at noon on 16 January 1996.
  TPatrolTest() {
    res::AddCheckMokTemplates(registry_);
    std::filesystem::create_directories(env_.Cwd() / "mok");
    std::filesystem::create_directories(env_.Cwd() / "log");
    settings_.mokpath = (env_.Cwd() / "mok").string();
    settings_.logpath = (env_.Cwd() / "log").string();
    settings_.inipath = (env_.Cwd() / "MOKTUR.INI").string();
    settings_.dialogSize = 12;
    drv_ = std::make_unique<driver::TDriver>(&registry_, PatrolLocalTime(1996, 1, 16, 12, 0));
    main_ = std::make_unique<TFakeMain>(settings_, com_);
    EXPECT_TRUE(main_->Create());
  }
  // The window goes first, while the driver it was created on is still there.
  ~TPatrolTest() override {
    main_.reset();
    drv_.reset();
  }

  // Access titles "＜label＞" with these codes, and the main list filled in patrol mode.
  void AccessTitles(const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      settings_.accessTitles[i].code = codes[i];
      settings_.accessTitles[i].label = "＜" + codes[i] + "＞";
    }
    main_->FillAccessList();
  }
  // Courses count from 1, the array from 0: course 1 is index 0. All slots are emptied first, so a
  // shorter list leaves no old codes behind; codes must not outnumber the course's slots.
  void Course(int course, const std::vector<std::string>& codes) {
    auto& c = settings_.accessList.courses[static_cast<std::size_t>(course - 1)];
    for (std::string& code : c) code.clear();
    for (std::size_t i = 0; i < codes.size(); ++i) c[i] = codes[i];
  }
  // The first empty slot ends a course, so codes after a gap are not returned.
  std::vector<std::string> CourseCodes(int course) {
    std::vector<std::string> out;
    for (const std::string& code : settings_.accessList.courses[static_cast<std::size_t>(course - 1)]) {
      if (code.empty()) break;
      out.push_back(code);
    }
    return out;
  }
  std::filesystem::path Mok(const std::string& name) { return env_.Cwd() / "mok" / name; }
  // Sends the timer message straight to the window, so a tick needs neither a running timer nor a
  // moving clock.
  void Tick() { main_->SendMessage(owl::WM_TIMER, 1, 0); }
  std::string Caption() { return main_->Caption(); }

  TSettingsEnv env_;
  res::TTemplateRegistry registry_;
  TInitial settings_;
  // Built from settings_, so it must be declared after it.
  TCominit com_{settings_};
  std::unique_ptr<driver::TDriver> drv_;
  std::unique_ptr<TFakeMain> main_;
};

}  // namespace testsupport
