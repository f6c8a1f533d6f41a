// The main window's private requests 0-21 (WM_USER, code in wParam, argument in lParam), answered by
// the patrol control.
#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "patrol/patrol_control.h"
#include "patrol/patrol_timer.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

// A refused timer: error text 56 and the timer stays off.
void TPatrolControl::TimerRefused() {
  const Message& texts = sources_.Messages();
  win::MessageBox(texts.GetError(msg::kErrorTimerUnavailable), texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  // Once set, StartTimer returns at once, TimedPatrols starts nothing and the caption shrinks to
  // the bare name, so nothing goes on counting on ticks that may not come.
  sources_.Settings().timeroff = true;
}

void TPatrolControl::ReshowMode(bool libraryList) {
  const TInitial& s = sources_.Settings();
  switch (s.mainmode) {
    case 0:
      // UM_RESHOW_MODE passes true and UM_RESHOW_OPTIONS false, so just the first brings the
      // library list back; the second shows browse mode even while libraryView is set.
      if (libraryList && s.libraryView) {
        view_.ShowLibraryList();
      } else {
        view_.ShowBrowseMode();
      }
      break;
    case 1:
      view_.ShowPatrolMode();
      break;
    default:
      members_.Course = 5;
      view_.ShowSetupMode();
      break;
  }
}

void TPatrolControl::OfferPatrol() {
  TInitial& s = sources_.Settings();
  // The offer counts in mode 2, where SetupTerminalIni leaves the program once it has completed
  // the INI; in another mode the request does nothing.
  if (s.mainmode != 2) return;
  const Message& texts = sources_.Messages();
  members_.Course = 5;
  view_.ShowAccessList();
  if (win::MessageBox(texts.GetText(msg::kTextStartPatrolNow), texts.GetCaption(msg::kCaptionProgram), win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    s.mainmode = 1;
    members_.ManualSelection = false;
    view_.ShowPatrolMode();
    WriteSelectionMok();
    win::MessageBox(texts.GetText(msg::kTextPatrolFileWritten), texts.GetCaption(msg::kCaptionProgram), win::MB_OK | win::MB_ICONEXCLAMATION);
  } else {
    win::MessageBox(texts.GetText(msg::kTextStartPatrolLater), texts.GetCaption(msg::kCaptionProgram), win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

void TPatrolControl::PatrolStateChanged(owl::LPARAM argument) {
  const TInitial& s = sources_.Settings();
  if (argument == request::kPatrolStarted) {
    // EvTimer clears Patrolling at each tick while `terminal` is off, so with the outside terminal
    // no watch begins and the timer keeps its present rate.
    if (!s.terminal) return;
    members_.Patrolling = true;
    // WatchEnginePatrol counts 50 ticks before it lets the ten-second steps run: 50 x 200 ms = 10
    // s. Starting at 0 gives the first round its full length.
    members_.AnimationTick = 0;
    if (!window_.SetTimer(kMainTimerId, kPatrolTimerMs)) TimerRefused();
  } else if (argument == request::kPatrolEnded) {
    // WatchEnginePatrol sends this request when a tick finds the engine no longer busy; clearing
    // the flag is what keeps EvTimer from entering the watch again.
    members_.Patrolling = false;
    if (!s.timeroff) {
      if (!window_.SetTimer(kMainTimerId, kTimerMs)) TimerRefused();
    } else {
      // With timeroff set, the timer was alive for the watch alone, since UM_TIMER_OFF spares it
      // during a patrol; now it has no more work.
      window_.KillTimer(kMainTimerId);
    }
    view_.ShowIdlePicture();
  }
}

owl::LRESULT TPatrolControl::EvUserCommand(owl::WPARAM code, owl::LPARAM argument) {
  TInitial& s = sources_.Settings();
  switch (code) {
    case request::UM_PRESS_BUTTON:
      if (argument >= 1 && argument <= 5) {
        view_.PressModeButton(static_cast<int>(argument));
      } else if (argument == 6) {
        view_.ShowUpdatedList();
      }
      break;
    case request::UM_PATROL_NOW:
      WriteSelectionMok();
      break;
    case request::UM_MONTH_MENU:
      view_.UpdateMonthMenu();
      break;
    case request::UM_OFFER_PATROL:
      OfferPatrol();
      break;
    case request::UM_BROWSE_MODE:
      s.mainmode = 0;
      view_.ShowBrowseMode();
      break;
    case request::UM_START_PATROL:
      // From the patrol-list check, which only the member's own patrols open.
      StartPatrol(MemberPatrol(s));
      break;
    case request::UM_TIMER_ON:
      // During an engine patrol the 200 ms watch goes on; its end then sets the ten-second rate.
      if (members_.Patrolling || window_.SetTimer(kMainTimerId, kTimerMs)) {
        // Fresh marks make both intervals count from now. With the old ones, an interval that ran
        // out while the timer was off would be due at the next tick.
        ResetTimedMarks(members_, Clock());
      } else {
        TimerRefused();
      }
      break;
    case request::UM_TIMER_OFF:
      // The watch of a running engine patrol stays until the patrol ends.
      if (!members_.Patrolling) window_.KillTimer(kMainTimerId);
      break;
    case request::UM_CAPTION:
      Frame().SetCaption(BuildCaption(s, members_, Clock().Now()));
      break;
    case request::UM_CLOSE:
      view_.CloseProgram();
      break;
    case request::UM_RESHOW_MODE:
      members_.GroupFilter = 0;
      ReshowMode(true);
      break;
    case request::UM_RESHOW_OPTIONS:
      ReshowMode(false);
      view_.CheckOptionRadios();
      break;
    case request::UM_PATROL_STATE:
      PatrolStateChanged(argument);
      break;
    case request::UM_REFRESH_LIST:
      s.mainmode = 0;
      view_.ShowBrowseMode();
      view_.ShowUpdatedList();
      break;
    case request::UM_REFRESH_TO_PATROL:
      // Browse mode is just passed through, so that the updated list is shown in it; the request
      // ends in mode 1 with course 0 and no manual selection.
      s.mainmode = 0;
      view_.ShowBrowseMode();
      view_.ShowUpdatedList();
      s.mainmode = 1;
      members_.ManualSelection = false;
      members_.Course = 0;
      view_.ShowPatrolMode();
      break;
    default:
      break;
  }
  return 0;
}
