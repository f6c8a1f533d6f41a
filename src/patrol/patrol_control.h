// TPatrolControl, the main window's patrol control: it holds the patrol state and carries out the
// steps that plan, start and time patrols (the course buttons, the patrol file, the patrol start,
// the start-up patrol, the timer and the private requests). The main window owns it and routes its
// timer and WM_USER to it.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "mok/patrol_file.h"
#include "patrol/patrol_file_writer.h"
#include "patrol/patrol_host.h"
#include "patrol/patrol_members.h"
#include "patrol/patrol_start.h"
#include "platform/owl/types.h"
#include "platform/owl/window.h"

class TInitial;

// A patrol the member asks for (a course button, the fifth button, a window's request): the
// settings say whether the MOK file is processed, the terminal runs minimized and *RTC is written.
TPatrolOptions MemberPatrol(const TInitial& settings);

class TPatrolControl {
 public:
  // `window` is the main window: main list 101, the mode buttons, status line 115, its timer and its
  // requests; its parent, when it has one, is the frame. `writer` null takes the patrol file
  // generator. `window`, `sources` and `view` outlive the control.
  TPatrolControl(owl::TWindow& window, TPatrolSources& sources, TPatrolView& view,
                 std::unique_ptr<TPatrolFileWriter> writer = nullptr);

  TPatrolMembers& Members() { return members_; }
  const TPatrolMembers& Members() const { return members_; }

  // The handler of course button 1-4 in patrol mode. The caller sets Course afterwards.
  void SelectCourse(int course);
  // Writes ttlmok. for course 1-5 from the selected rows, then clears the selection and
  // ManualSelection (course 5 also restores the caption of Course) and saves; false when it was not
  // written.
  bool WriteCourseMok(int course, const TPatrolOptions& options);
  // The member's patrol of the selected rows: the patrol file, then the patrol-list check or the
  // start; clears the selection and ManualSelection, restores the caption of Course and saves,
  // written or not.
  void WriteSelectionMok();
  // The one step every patrol goes through. Nothing is touched when it refuses; the fetch dates are
  // stamped only once the patrol has really started.
  TStartOutcome StartPatrol(const TPatrolOptions& options);
  // The patrol-list check (modal TCheckMokDialog, DIALOG_33 family by size class), whose OK asks for
  // the start with request 12; when the size class has no variant nothing opens and nothing starts.
  void RunPatrolListCheck();
  // The patrol of course 1 when the program starts inside enableauto's window (minute of the day).
  void StartUpPatrol(int minuteOfDay);

  // Starts the ten-second timer at set-up and asks for the caption; a refusal shows error 56 and
  // switches the timer off.
  void StartTimer();
  // One WM_TIMER of the main window.
  void EvTimer(unsigned timerId);
  // The private request `code` with `argument`; codes and arguments outside the table are ignored.
  owl::LRESULT EvUserCommand(owl::WPARAM code, owl::LPARAM argument);

 private:
  owl::TWindow& Frame();
  const win::TClock& Clock() const { return sources_.Clock(); }

  // Patrol file and course patrols (patrol_control.cpp).
  TPatrolResult WritePatrolFile(int course, const TPatrolOptions& options);
  void FinishPatrolFile(bool restoreCaption);
  // mainmode 1, Course, the payment check (shareauto, when the patrol takes the MOK file along), the
  // patrol mode shown: the start of every patrol the program starts itself.
  void EnterPatrolMode(int course, const TPatrolOptions& options);
  void RunCoursePatrol(int course, const TPatrolOptions& options);

  // Patrol start (patrol_start.cpp).
  bool StartEngineWindow();
  bool StartOutsideTerminal(const TPatrolOptions& options);
  void ReportTerminalFailure(const std::string& detail);

  // Timer (patrol_timer.cpp).
  bool WatchEnginePatrol();
  void RefreshBrowseList();
  void UpdateMailIcon();
  // True when the end action ended the program or the session.
  bool TimedPatrols(const std::tm& local, std::int64_t absMinute);
  bool EndAction(int hour, int minute, std::int64_t absMinute);
  void MailCheckPatrol(int minuteOfDay, std::int64_t absMinute);
  void ScheduledPatrol(int minuteOfDay, std::int64_t absMinute);

  // Private requests (private_requests.cpp).
  void TimerRefused();
  void PatrolStateChanged(owl::LPARAM argument);
  void ReshowMode(bool libraryList);
  void OfferPatrol();

  owl::TWindow& window_;
  TPatrolSources& sources_;
  TPatrolView& view_;
  std::unique_ptr<TPatrolFileWriter> writer_;
  TPatrolMembers members_;
};
