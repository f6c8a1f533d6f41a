// What the course selection, the patrol start, the timer and the private requests need of the main
// window: its patrol members and the steps that other code of the main window carries out.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "dll/engine/engine_window.h"
#include "platform/owl/window.h"
#include "platform/win/clock.h"

class TInitial;
class TCominit;
class Message;
class TWindowRegist;

// The main window's members of the patrol and the timer.
struct TPatrolMembers {
  bool ManualSelection = false;  // the member changed the selection in patrol mode
  int Course = 0;                // course of the last mode button: 1-4, 5 the fifth, 0 none
  int GroupFilter = 0;
  bool StartBlock = false;       // a patrol started; the timed checks wait StartWait ticks
  bool MailIconShown = false;
  bool Patrolling = false;       // a patrol of the built-in engine runs
  int StartWait = 0;
  int LastMailCheck = 0;         // minute of the day of the last mail-check patrol
  int LastTimedPatrol = 0;       // minute of the day of the last timed patrol
  int RefreshCountdown = 10;
  int AnimationTick = 0;
  // The same two marks as absolute minutes (seconds since 1970 / 60), so that intervals hold
  // across midnight and up to 24 hours.
  std::int64_t LastMailCheckAt = 0;
  std::int64_t LastTimedPatrolAt = 0;
  std::int64_t LastEndActionAt = -1;  // minute the end action last came due
  bool FixedTimePending = false;      // a fixed patrol time fell into the start wait
  bool EndActionPending = false;      // the end action came due during an engine patrol
};

// Absolute minute of a time (seconds since 1970 / 60).
inline std::int64_t AbsoluteMinute(std::time_t t) { return static_cast<std::int64_t>(t) / 60; }
// Sets both timed marks (minute of the day and absolute) to now.
void ResetTimedMarks(TPatrolMembers& members, const win::TClock& clock);

class TPatrolHost {
 public:
  virtual ~TPatrolHost() = default;

  virtual TInitial& Settings() = 0;
  virtual TCominit& ComSettings() = 0;
  virtual const Message& Messages() const = 0;
  virtual TWindowRegist& ChildWindows() = 0;
  virtual TPatrolMembers& Members() = 0;
  // The main window: main list 101, the mode buttons, status line 115, its timer and requests.
  virtual owl::TWindow& Window() = 0;
  // The frame window (caption, minimized state, icon); the main window itself when it stands alone.
  virtual owl::TWindow& Frame() = 0;
  virtual const win::TClock& Clock() const = 0;
  // The engine for the next patrol of the built-in engine; null takes the default engine.
  virtual std::unique_ptr<TPatrolEngine> MakeEngine() { return nullptr; }

  // Modes and list views.
  virtual void ShowBrowseMode() = 0;
  virtual void ShowPatrolMode() = 0;
  virtual void ShowSetupMode() = 0;
  virtual void ShowUpdatedList() = 0;
  virtual void ShowPatrolledList() = 0;
  virtual void ShowNewestList() = 0;
  virtual void ShowUnreadList() = 0;
  virtual void ShowLibraryList() = 0;
  virtual void ShowAccessList() = 0;
  // Acts as mode button 1-5 in the current mode (and sets Course).
  virtual void PressModeButton(int button) = 0;
  // Re-checks the login and line radios and the MOK toggle from the settings.
  virtual void CheckOptionRadios() = 0;

  // Patrol file (the caller selected the rows). WriteCourseMok clears the selection and saves.
  virtual bool WriteCourseMok(int course) = 0;
  virtual void WriteSelectionMok() = 0;
  virtual void AppendCheckShare() = 0;
  virtual void UpdateMonthMenu() = 0;

  // Picture and icon.
  virtual void AnimationStep() = 0;
  virtual void ShowIdlePicture() = 0;
  // Shows the new-mail icon (true) or the settings' icon (false) on the minimized frame.
  virtual void ShowMailIcon(bool newMail) = 0;

  // Steps whose windows come with later work.
  virtual void RunTitleAgent(const std::string& forumCode) = 0;
  virtual void OpenDividedForumDialog() = 0;
  // Closes the main window with end code 2 (the program ends, CanClose first).
  virtual void CloseProgram() = 0;
  // Ends the session as ExitWindows does for this program.
  virtual void ExitSession() = 0;
};
