// Dispatch of the main window's private requests 0-21.
#include "patrol/private_requests.h"

#include "dll/message_text.h"
#include "patrol/patrol_start.h"
#include "patrol/patrol_timer.h"
#include "patrol/request_codes.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace {

// A refused timer: error text 56 and the timer stays off.
void TimerRefused(TPatrolHost& host) {
  const Message& texts = host.Messages();
  win::MessageBox(texts.GetError(56), texts.GetCaption(1), win::MB_OK | win::MB_ICONSTOP);
  host.Settings().timeroff = true;
}

void ReshowMode(TPatrolHost& host, bool libraryList) {
  TInitial& s = host.Settings();
  switch (s.mainmode) {
    case 0:
      if (libraryList && s.libraryView) {
        host.ShowLibraryList();
      } else {
        host.ShowBrowseMode();
      }
      break;
    case 1:
      host.ShowPatrolMode();
      break;
    default:
      host.Members().Course = 5;
      host.ShowSetupMode();
      break;
  }
}

void OfferPatrol(TPatrolHost& host) {
  TInitial& s = host.Settings();
  if (s.mainmode != 2) return;
  TPatrolMembers& m = host.Members();
  const Message& texts = host.Messages();
  m.Course = 5;
  host.ShowAccessList();
  if (win::MessageBox(texts.GetText(103), texts.GetCaption(5), win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    s.mainmode = 1;
    m.ManualSelection = false;
    host.ShowPatrolMode();
    host.WriteSelectionMok();
    win::MessageBox(texts.GetText(105), texts.GetCaption(5), win::MB_OK | win::MB_ICONEXCLAMATION);
  } else {
    win::MessageBox(texts.GetText(104), texts.GetCaption(5), win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

}  // namespace

void PatrolStateChanged(TPatrolHost& host, owl::LPARAM argument) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  owl::TWindow& window = host.Window();
  if (argument == request::kPatrolStarted) {
    if (!s.terminal) return;
    m.Patrolling = true;
    m.AnimationTick = 0;
    if (!window.SetTimer(kMainTimerId, kPatrolTimerMs)) TimerRefused(host);
  } else if (argument == request::kPatrolEnded) {
    m.Patrolling = false;
    if (!s.timeroff) {
      if (!window.SetTimer(kMainTimerId, kTimerMs)) TimerRefused(host);
    } else {
      window.KillTimer(kMainTimerId);
    }
    host.ShowIdlePicture();
  }
}

owl::LRESULT EvUserCommand(TPatrolHost& host, owl::WPARAM code, owl::LPARAM argument) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  owl::TWindow& window = host.Window();
  switch (code) {
    case request::UM_PRESS_BUTTON:
      if (argument >= 1 && argument <= 5) {
        host.PressModeButton(static_cast<int>(argument));
      } else if (argument == 6) {
        host.ShowUpdatedList();
      }
      break;
    case request::UM_PATROL_NOW:
      host.WriteSelectionMok();
      break;
    case request::UM_MONTH_MENU:
      host.UpdateMonthMenu();
      break;
    case request::UM_OFFER_PATROL:
      OfferPatrol(host);
      break;
    case request::UM_BROWSE_MODE:
      s.mainmode = 0;
      host.ShowBrowseMode();
      break;
    case request::UM_START_PATROL:
      StartPatrol(host);
      break;
    case request::UM_TIMER_ON:
      // During an engine patrol the 200 ms watch goes on; its end then sets the ten-second rate.
      if (m.Patrolling || window.SetTimer(kMainTimerId, kTimerMs)) {
        ResetTimedMarks(m, host.Clock());
      } else {
        TimerRefused(host);
      }
      break;
    case request::UM_TIMER_OFF:
      // The watch of a running engine patrol stays until the patrol ends.
      if (!m.Patrolling) window.KillTimer(kMainTimerId);
      break;
    case request::UM_CAPTION:
      host.Frame().SetCaption(BuildCaption(s, m, host.Clock().Now()));
      break;
    case request::UM_CLOSE:
      host.CloseProgram();
      break;
    case request::UM_RESHOW_MODE:
      m.GroupFilter = 0;
      ReshowMode(host, true);
      break;
    case request::UM_RESHOW_OPTIONS:
      ReshowMode(host, false);
      host.CheckOptionRadios();
      break;
    case request::UM_PATROL_STATE:
      PatrolStateChanged(host, argument);
      break;
    case request::UM_REFRESH_LIST:
      s.mainmode = 0;
      host.ShowBrowseMode();
      host.ShowUpdatedList();
      break;
    case request::UM_REFRESH_TO_PATROL:
      s.mainmode = 0;
      host.ShowBrowseMode();
      host.ShowUpdatedList();
      s.mainmode = 1;
      m.ManualSelection = false;
      m.Course = 0;
      host.ShowPatrolMode();
      break;
    default:
      break;
  }
  return 0;
}
