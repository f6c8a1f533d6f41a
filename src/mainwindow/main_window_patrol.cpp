// TMainWindow: course selection, the patrol start, the timer and the private requests, through the
// patrol code's view of the main window.
#include "dll/engine/engine_window.h"
#include "patrol/course_selection.h"
#include "mainwindow/main_window.h"
#include "patrol/patrol_start.h"
#include "patrol/patrol_timer.h"
#include "patrol/private_requests.h"
#include "platform/owl/application.h"

namespace {

class TMainPatrolHost final : public TPatrolHost {
 public:
  explicit TMainPatrolHost(TMainWindow& window) : w_(window) {}

  TInitial& Settings() override { return w_.Settings(); }
  TCominit& ComSettings() override { return w_.ComSettings(); }
  const Message& Messages() const override { return w_.Messages(); }
  TWindowRegist& ChildWindows() override { return w_.ChildWindows(); }
  TPatrolMembers& Members() override { return w_; }
  owl::TWindow& Window() override { return w_; }
  owl::TWindow& Frame() override { return w_.Frame() ? *w_.Frame() : static_cast<owl::TWindow&>(w_); }
  const win::TClock& Clock() const override { return w_.App() ? w_.App()->Clock() : fallback_; }
  std::unique_ptr<TPatrolEngine> MakeEngine() override { return w_.EngineFactory ? w_.EngineFactory() : nullptr; }

  void ShowBrowseMode() override { w_.ShowBrowseMode(); }
  void ShowPatrolMode() override { w_.ShowPatrolMode(); }
  void ShowSetupMode() override { w_.ShowSetupMode(); }
  void ShowUpdatedList() override { w_.ShowUpdatedList(); }
  void ShowPatrolledList() override { w_.ShowPatrolledList(); }
  void ShowNewestList() override { w_.ShowNewestList(); }
  void ShowUnreadList() override { w_.ShowUnreadList(); }
  void ShowLibraryList() override { w_.ShowLibraryList(); }
  void ShowAccessList() override { w_.ShowAccessList(); }
  void PressModeButton(int button) override { w_.PressModeButton(button); }
  void CheckOptionRadios() override { w_.CheckOptionRadios(); }

  bool WriteCourseMok(int course) override { return w_.WriteCourseMok(course); }
  void WriteSelectionMok() override { w_.WriteSelectionMok(); }
  void AppendCheckShare() override { w_.AppendCheckShare(); }
  void UpdateMonthMenu() override { w_.UpdateMonthMenu(); }

  void AnimationStep() override { w_.AnimationStep(); }
  void ShowIdlePicture() override { w_.ShowIdlePicture(); }
  void ShowMailIcon(bool newMail) override {
    owl::TApplication* app = w_.App();
    const owl::TIcon icon = newMail ? w_.NewMailIcon : static_cast<owl::TIcon>(w_.Settings().classIcon);
    if (app && icon != 0) app->SetClassIcon(icon);
    owl::TWindow& frame = Frame();
    frame.Show(owl::SW_HIDE);
    frame.Show(owl::SW_MINIMIZE);  // minimized, not activated
  }

  void RunTitleAgent(const std::string& forumCode) override { w_.RunTitleAgent(forumCode); }
  void OpenDividedForumDialog() override { w_.OpenDividedForumDialog(); }
  void CloseProgram() override { w_.CloseProgram(); }
  void ExitSession() override {
    if (owl::TApplication* app = w_.App()) app->ExitWindows();
  }

 private:
  TMainWindow& w_;
  win::TClock fallback_;
};

}  // namespace

static_assert(TMainWindow::TimerId == kMainTimerId);

void TMainWindow::SelectCourse(int course) {
  TMainPatrolHost host(*this);
  ::SelectCourse(host, course);
}

void TMainWindow::StartPatrol() {
  TMainPatrolHost host(*this);
  ::StartPatrol(host);
}

void TMainWindow::RunPatrolListCheck() {
  TMainPatrolHost host(*this);
  ::RunPatrolListCheck(host);
}

void TMainWindow::EvTimer(unsigned timerId) {
  if (timerId != TimerId) return;
  TMainPatrolHost host(*this);
  PatrolTimerTick(host);
}

owl::LRESULT TMainWindow::EvUserCommand(owl::WPARAM request, owl::LPARAM argument) {
  TMainPatrolHost host(*this);
  return ::EvUserCommand(host, request, argument);
}

// Arrives with the title agent: the new titles stay in the store until then.
void TMainWindow::RunTitleAgent(const std::string&) {}

// Arrives with the menu commands' dialogs.
void TMainWindow::OpenDividedForumDialog() {}
