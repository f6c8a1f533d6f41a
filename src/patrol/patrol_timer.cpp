// The main window's timer tick and its caption.
#include "patrol/patrol_timer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "dll/communication_settings.h"
#include "dll/request_codes.h"
#include "patrol/patrol_control.h"
#include "patrol/title_agent.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/win/exec.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/forum_table_upkeep.h"

namespace {

constexpr int kNoPatrol = 1450;
constexpr int kAnimationTicksPer10s = 50;

struct TFixedTime {
  const std::string& hour;
  const std::string& minute;
};

std::array<TFixedTime, 3> FixedTimes(const TInitial& s) {
  return {TFixedTime{s.set1h, s.set1m}, TFixedTime{s.set2h, s.set2m}, TFixedTime{s.set3h, s.set3m}};
}

bool FixedTimeNow(const TInitial& s, int hour, int minute) {
  for (const TFixedTime& t : FixedTimes(s))
    if (!t.hour.empty() && std::atoi(t.hour.c_str()) == hour && std::atoi(t.minute.c_str()) == minute) return true;
  return false;
}

// Patrols the timer starts run minimized and, unless timermok, without MOK processing; none of them
// writes *RTC.
TPatrolOptions TimedPatrol(const TInitial& s) { return TPatrolOptions{s.timermok ? s.skipmok : true, true, false}; }

}  // namespace

void ResetTimedMarks(TPatrolMembers& m, const win::TClock& clock) {
  const std::time_t now = clock.Now();
  std::tm local{};
  localtime_r(&now, &local);
  m.LastMailCheck = m.LastTimedPatrol = local.tm_hour * 60 + local.tm_min;
  m.LastMailCheckAt = m.LastTimedPatrolAt = AbsoluteMinute(now);
}

int IntervalMinutes(const std::string& hours) {
  const double h = settings::ParseDecimal(hours);  // "1.500" in every locale
  if (!(h > 0)) return 0;
  return static_cast<int>(h * 60.0 + 1e-9);
}

std::string BuildCaption(const TInitial& s, const TPatrolMembers& m, std::time_t now) {
  if (s.timeroff) return "MOKTUR";
  std::string caption = "MOKTUR ";
  if (m.StartWait > 0) {
    caption += " 休止中";
  } else {
    std::tm local{};
    localtime_r(&now, &local);
    const int minuteOfDay = local.tm_hour * 60 + local.tm_min;
    const std::int64_t absMinute = AbsoluteMinute(now);
    std::int64_t best = kNoPatrol;
    if (s.timerauto && s.timerfix) {
      for (const TFixedTime& t : FixedTimes(s)) {
        if (t.hour.empty()) continue;
        int d = std::atoi(t.hour.c_str()) * 60 + std::atoi(t.minute.c_str()) - minuteOfDay;
        if (d < 0) d += 1440;
        best = std::min<std::int64_t>(best, d);
      }
    } else if (s.timerauto) {
      const std::int64_t d = m.LastTimedPatrolAt + IntervalMinutes(s.setp) - absMinute;
      if (d >= 0 && d < best) best = d;
    }
    if (s.timermchk) {
      const std::int64_t d = m.LastMailCheckAt + IntervalMinutes(s.mailp) - absMinute;
      if (d >= 0 && d < best) best = d;
    }
    if (best != kNoPatrol) {
      char text[32];
      std::snprintf(text, sizeof text, " %d分後", static_cast<int>(best));
      caption += text;
    }
  }
  caption += " - ";
  if (s.timermok) caption += " MOK";
  if (s.timermchk) caption += " MAIL";
  if (s.timerauto) caption += " AUTO";
  if (s.endcmd) caption += " SHUT";
  if (s.rasFlag) caption += " RAS";
  caption += " ";
  caption += s.idsel != 0 ? s.user_id2 : s.user_id;
  if (!s.previd.empty()) caption += " " + s.previd;
  return caption;
}


// The end action at its minute, at most once in it; it waits while an engine patrol runs. True
// when it ended the program or the session (the tick then stops).
bool TPatrolControl::EndAction(int hour, int minute, std::int64_t absMinute) {
  TInitial& s = sources_.Settings();
  if (s.timeshut && !s.set4h.empty() && std::atoi(s.set4h.c_str()) == hour && std::atoi(s.set4m.c_str()) == minute &&
      members_.LastEndActionAt != absMinute) {
    members_.LastEndActionAt = absMinute;
    members_.EndActionPending = true;
  }
  if (!members_.EndActionPending) return false;
  if (s.terminal && sources_.ComSettings().Busy) return false;  // after the running patrol
  members_.EndActionPending = false;
  if (s.closeend) {
    view_.CloseProgram();
    return true;
  }
  if (!s.endlink) {
    view_.ExitSession();
    return true;
  }
  if (s.endcmd) win::WinExec(s.endpath, "", win::SW_SHOWNORMAL);
  return false;
}

void TPatrolControl::MailCheckPatrol(int minuteOfDay, std::int64_t absMinute) {
  TInitial& s = sources_.Settings();
  // No rows are selected: the patrol carries no forum sections.
  const TPatrolOptions options = TimedPatrol(s);
  EnterPatrolMode(5, options);
  if (WriteCourseMok(5, options)) StartPatrol(options);
  members_.LastMailCheck = minuteOfDay;
  members_.LastMailCheckAt = absMinute;
  s.autoRun = true;
}

void TPatrolControl::ScheduledPatrol(int minuteOfDay, std::int64_t absMinute) {
  TInitial& s = sources_.Settings();
  int course = std::atoi(s.autoroot.c_str());
  if (course < 1 || course > 4) course = 1;
  const TPatrolOptions options = TimedPatrol(s);
  EnterPatrolMode(course, options);
  RunCoursePatrol(course, options);
  members_.LastTimedPatrol = minuteOfDay;
  members_.LastTimedPatrolAt = absMinute;
  s.autoRun = true;
}

// The 200 ms watch; false when the ten-second steps are not due in this tick.
bool TPatrolControl::WatchEnginePatrol() {
  TInitial& s = sources_.Settings();
  TCominit& com = sources_.ComSettings();
  const bool fifth = members_.AnimationTick % 5 == 0;
  if (com.Online) {
    if (!s.animation) view_.AnimationStep();
    if (fifth) {
      if (com.TitleArrived) {
        RunTitleAgent(s, com.TitleForum);
        com.TitleArrived = false;
        if (!s.libraryView && s.listflag && !s.viewer) {
          if (s.mainmode != 0) {
            s.mainmode = 0;
            view_.ShowBrowseMode();
          }
          view_.ShowPatrolledList();
        }
      }
      if (com.SaveEnable && com.SaveRequest) {
        s.Save();
        com.SaveRequest = false;
      }
    }
  } else if (fifth && !s.animation) {
    view_.AnimationStep();
  }
  if (!com.Busy) window_.SendMessage(owl::WM_USER, request::UM_PATROL_STATE, request::kPatrolEnded);
  ++members_.AnimationTick;
  if (members_.AnimationTick < kAnimationTicksPer10s) return false;
  members_.AnimationTick = 0;
  return true;
}

void TPatrolControl::RefreshBrowseList() {
  const TInitial& s = sources_.Settings();
  if (s.mainmode != 0 || Frame().IsIconic()) return;
  const int c = members_.RefreshCountdown--;
  if (c >= 0) return;
  if (!s.libraryView && s.listflag) {
    if (!s.viewer) {
      TWaitCursor wait;
      view_.ShowNewestList();
    } else {
      view_.ShowUnreadList();
    }
  }
  members_.RefreshCountdown = 10;
}

void TPatrolControl::UpdateMailIcon() {
  if (!Frame().IsIconic()) return;
  const TInitial& s = sources_.Settings();
  for (std::size_t i = 0; i < kForumCount; ++i) {
    if (s.forums[i].code != "mail") continue;
    const bool newer = upkeep::CheckTimeStamp(s, static_cast<int>(i)) != 0;
    if (newer && !members_.MailIconShown) {
      view_.ShowMailIcon(true);
      members_.MailIconShown = true;
    } else if (!newer && members_.MailIconShown) {
      view_.ShowMailIcon(false);
      members_.MailIconShown = false;
    }
    return;
  }
}

// The mail check, the scheduled patrols and the end action; true when the end action ended the
// program or the session.
bool TPatrolControl::TimedPatrols(const std::tm& local, std::int64_t absMinute) {
  const TInitial& s = sources_.Settings();
  // Switched off, the timer runs only for an engine patrol's watch: its ten-second steps go on, but
  // no timed patrol, mail check or end action comes from it.
  if (s.timeroff) return false;
  const int minuteOfDay = local.tm_hour * 60 + local.tm_min;
  // While an engine patrol runs, a due patrol waits for its end: written now, its patrol file would
  // replace the running one's and use up the one-shot requests of a patrol that cannot start.
  // (Asked again after the mail check, which may have started one.)
  auto engineRuns = [&] { return s.terminal && sources_.ComSettings().Busy; };
  if (s.timermchk && !engineRuns() && absMinute >= members_.LastMailCheckAt + IntervalMinutes(s.mailp))
    MailCheckPatrol(minuteOfDay, absMinute);

  if (!s.timerauto) return false;
  if (EndAction(local.tm_hour, local.tm_min, absMinute)) return true;
  bool due = false;
  if (!s.timerfix) {
    due = absMinute >= members_.LastTimedPatrolAt + IntervalMinutes(s.setp);
  } else {
    due = members_.FixedTimePending ||
          (members_.LastTimedPatrolAt != absMinute && FixedTimeNow(s, local.tm_hour, local.tm_min));
  }
  if (engineRuns()) {
    members_.FixedTimePending = due && s.timerfix;  // an interval stays due by itself
  } else {
    members_.FixedTimePending = false;
    if (due) ScheduledPatrol(minuteOfDay, absMinute);
  }
  return false;
}

void TPatrolControl::StartTimer() {
  if (sources_.Settings().timeroff) return;
  if (window_.SetTimer(kMainTimerId, kTimerMs)) {
    window_.PostMessage(owl::WM_USER, request::UM_CAPTION, 0);
  } else {
    TimerRefused();
  }
}

void TPatrolControl::EvTimer(unsigned timerId) {
  if (timerId != kMainTimerId) return;
  TInitial& s = sources_.Settings();
  if (!s.terminal) members_.Patrolling = false;
  if (members_.Patrolling && !WatchEnginePatrol()) return;

  const std::time_t now = Clock().Now();
  std::tm local{};
  localtime_r(&now, &local);
  const std::int64_t absMinute = AbsoluteMinute(now);

  window_.PostMessage(owl::WM_USER, request::UM_CAPTION, 0);
  RefreshBrowseList();
  UpdateMailIcon();

  if (members_.StartBlock) {
    --members_.StartWait;
    if (members_.StartWait > 0) {
      // The end action and the fixed times still count; a fixed time runs when the wait ends.
      if (s.timerauto && !s.timeroff) {
        if (EndAction(local.tm_hour, local.tm_min, absMinute)) return;
        if (s.timerfix && members_.LastTimedPatrolAt != absMinute && FixedTimeNow(s, local.tm_hour, local.tm_min))
          members_.FixedTimePending = true;
      }
      return;
    }
    members_.StartBlock = false;
  }

  if (TimedPatrols(local, absMinute)) return;
  if (s.dividedForumRequest) {
    s.dividedForumRequest = false;  // one dialog per request of the engine
    view_.OpenDividedForumDialog();
  }
}
