// The patrol control's state: the members of the course buttons, the start wait, the timed marks,
// the engine watch and the browse refresh, which the main window reads and sets as well.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/win/clock.h"

struct TPatrolMembers {
  bool ManualSelection = false;  // the member changed the selection in patrol mode
  int Course = 0;                // course of the last mode button: 1-4, 5 the fifth, 0 none
  int GroupFilter = 0;           // forum group shown: 0 all, else the 1-based group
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
