// The main window's timer tick and its caption.
#include "patrol/patrol_timer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "dll/communication_settings.h"
#include "patrol/course_selection.h"
#include "patrol/patrol_start.h"
#include "patrol/request_codes.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/exec.h"
#include "settings/initial.h"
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

// The end action at its minute, at most once in it; it waits while an engine patrol runs. True
// when it ended the program or the session (the tick then stops).
bool EndAction(TPatrolHost& host, int hour, int minute, std::int64_t absMinute) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  if (s.timeshut && !s.set4h.empty() && std::atoi(s.set4h.c_str()) == hour && std::atoi(s.set4m.c_str()) == minute &&
      m.LastEndActionAt != absMinute) {
    m.LastEndActionAt = absMinute;
    m.EndActionPending = true;
  }
  if (!m.EndActionPending) return false;
  if (s.terminal && host.ComSettings().Busy) return false;  // after the running patrol
  m.EndActionPending = false;
  if (s.closeend) {
    host.CloseProgram();
    return true;
  }
  if (!s.endlink) {
    host.ExitSession();
    return true;
  }
  if (s.endcmd) win::WinExec(s.endpath, "", win::SW_SHOWNORMAL);
  return false;
}

void MailCheckPatrol(TPatrolHost& host, int minuteOfDay, std::int64_t absMinute) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  s.mainmode = 1;
  m.Course = 5;
  if (s.shareauto) host.AppendCheckShare();
  host.ShowPatrolMode();
  const bool rtc = s.rtcflag;
  s.rtcflag = false;
  if (host.WriteCourseMok(5)) StartPatrol(host);
  s.rtcflag = rtc;
  m.LastMailCheck = minuteOfDay;
  m.LastMailCheckAt = absMinute;
  s.autoRun = true;
}

void ScheduledPatrol(TPatrolHost& host, int minuteOfDay, std::int64_t absMinute) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  s.mainmode = 1;
  int course = std::atoi(s.autoroot.c_str());
  if (course < 1 || course > 4) course = 1;
  m.Course = course;
  if (s.shareauto) host.AppendCheckShare();
  host.ShowPatrolMode();
  owl::TListBox list(&host.Window(), 101);
  SelectCourseRows(s, list, course);
  const bool rtc = s.rtcflag;
  s.rtcflag = false;
  const bool written = host.WriteCourseMok(course);
  RestoreCourseCaption(host.Window(), course);
  if (written) StartPatrol(host);
  s.rtcflag = rtc;
  m.LastTimedPatrol = minuteOfDay;
  m.LastTimedPatrolAt = absMinute;
  s.autoRun = true;
}

// The 200 ms watch; false when the ten-second steps are not due in this tick.
bool WatchEnginePatrol(TPatrolHost& host) {
  TInitial& s = host.Settings();
  TCominit& com = host.ComSettings();
  TPatrolMembers& m = host.Members();
  const bool fifth = m.AnimationTick % 5 == 0;
  if (com.Online) {
    if (!s.animation) host.AnimationStep();
    if (fifth) {
      if (com.TitleArrived) {
        host.RunTitleAgent(com.TitleForum);
        com.TitleArrived = false;
        if (!s.libraryView && s.listflag && !s.viewer) {
          if (s.mainmode != 0) {
            s.mainmode = 0;
            host.ShowBrowseMode();
          }
          host.ShowPatrolledList();
        }
      }
      if (com.SaveEnable && com.SaveRequest) {
        s.Save();
        com.SaveRequest = false;
      }
    }
  } else if (fifth && !s.animation) {
    host.AnimationStep();
  }
  if (!com.Busy) host.Window().SendMessage(owl::WM_USER, request::UM_PATROL_STATE, request::kPatrolEnded);
  ++m.AnimationTick;
  if (m.AnimationTick < kAnimationTicksPer10s) return false;
  m.AnimationTick = 0;
  return true;
}

void RefreshBrowseList(TPatrolHost& host) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  if (s.mainmode != 0 || host.Frame().IsIconic()) return;
  const int c = m.RefreshCountdown--;
  if (c >= 0) return;
  if (!s.libraryView && s.listflag) {
    if (!s.viewer) {
      owl::TApplication* app = host.Window().App();
      const owl::TCursor saved = app ? app->SetCursor(owl::TCursor::Wait) : owl::TCursor::Arrow;
      host.ShowNewestList();
      if (app) app->SetCursor(saved);
    } else {
      host.ShowUnreadList();
    }
  }
  m.RefreshCountdown = 10;
}

void NewMailIcon(TPatrolHost& host) {
  if (!host.Frame().IsIconic()) return;
  const TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  for (std::size_t i = 0; i < kForumCount; ++i) {
    if (s.forums[i].code != "mail") continue;
    const bool newer = upkeep::CheckTimeStamp(s, static_cast<int>(i)) != 0;
    if (newer && !m.MailIconShown) {
      host.ShowMailIcon(true);
      m.MailIconShown = true;
    } else if (!newer && m.MailIconShown) {
      host.ShowMailIcon(false);
      m.MailIconShown = false;
    }
    return;
  }
}

}  // namespace

void ResetTimedMarks(TPatrolMembers& m, const win::TClock& clock) {
  const std::time_t now = clock.Now();
  std::tm local{};
  localtime_r(&now, &local);
  m.LastMailCheck = m.LastTimedPatrol = local.tm_hour * 60 + local.tm_min;
  m.LastMailCheckAt = m.LastTimedPatrolAt = AbsoluteMinute(now);
}

int IntervalMinutes(const std::string& hours) {
  const double h = std::strtod(hours.c_str(), nullptr);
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

void PatrolTimerTick(TPatrolHost& host) {
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  if (!s.terminal) m.Patrolling = false;
  if (m.Patrolling && !WatchEnginePatrol(host)) return;

  const std::time_t now = host.Clock().Now();
  std::tm local{};
  localtime_r(&now, &local);
  const int hour = local.tm_hour;
  const int minute = local.tm_min;
  const int minuteOfDay = hour * 60 + minute;
  const std::int64_t absMinute = AbsoluteMinute(now);

  host.Window().PostMessage(owl::WM_USER, request::UM_CAPTION, 0);
  RefreshBrowseList(host);
  NewMailIcon(host);

  if (m.StartBlock) {
    --m.StartWait;
    if (m.StartWait > 0) {
      // The end action and the fixed times still count; a fixed time runs when the wait ends.
      if (s.timerauto && !s.timeroff) {
        if (EndAction(host, hour, minute, absMinute)) return;
        if (s.timerfix && m.LastTimedPatrolAt != absMinute && FixedTimeNow(s, hour, minute))
          m.FixedTimePending = true;
      }
      return;
    }
    m.StartBlock = false;
  }

  const bool savedSkip = s.skipmok;
  const bool savedIconic = s.iconic;
  if (!s.timermok) s.skipmok = true;
  s.iconic = true;
  auto restore = [&]() {
    if (!s.timermok) s.skipmok = savedSkip;
    s.iconic = savedIconic;
  };

  // Switched off, the timer runs only for an engine patrol's watch: its ten-second steps go on, but
  // no timed patrol, mail check or end action comes from it.
  const bool timed = !s.timeroff;
  // While an engine patrol runs, a due patrol waits for its end: written now, its patrol file would
  // replace the running one's and use up the one-shot requests of a patrol that cannot start.
  // (Asked again after the mail check, which may have started one.)
  auto engineRuns = [&] { return s.terminal && host.ComSettings().Busy; };
  if (timed && s.timermchk && !engineRuns() && absMinute >= m.LastMailCheckAt + IntervalMinutes(s.mailp))
    MailCheckPatrol(host, minuteOfDay, absMinute);

  if (timed && s.timerauto) {
    if (EndAction(host, hour, minute, absMinute)) {
      restore();
      return;
    }
    bool due = false;
    if (!s.timerfix) {
      due = absMinute >= m.LastTimedPatrolAt + IntervalMinutes(s.setp);
    } else {
      due = m.FixedTimePending || (m.LastTimedPatrolAt != absMinute && FixedTimeNow(s, hour, minute));
    }
    if (engineRuns()) {
      m.FixedTimePending = due && s.timerfix;  // an interval stays due by itself
    } else {
      m.FixedTimePending = false;
      if (due) ScheduledPatrol(host, minuteOfDay, absMinute);
    }
  }

  if (!s.timermok) s.skipmok = savedSkip;
  if (s.dividedForumRequest) {
    s.dividedForumRequest = false;  // one dialog per request of the engine
    host.OpenDividedForumDialog();
  }
  s.iconic = savedIconic;
}
