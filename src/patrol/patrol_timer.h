// The main window's timer: the caption with the minutes to the next timed patrol, the ten-second
// housekeeping (browse refresh, new-mail icon, start wait, mail check, scheduled patrols, the end
// action) and the 200 ms watch over a patrol of the built-in engine.
#pragma once

#include <ctime>
#include <string>

#include "patrol/patrol_host.h"

class TInitial;

// The main window's one timer (TMainWindow::TimerId) and its two rates.
inline constexpr unsigned kMainTimerId = 1;
inline constexpr unsigned kTimerMs = 10000;
inline constexpr unsigned kPatrolTimerMs = 200;

// An interval in hours as stored ("2.000", with a leading blank) in whole minutes.
int IntervalMinutes(const std::string& hours);

// The frame's caption for the settings, the timer members and the local time `now`.
std::string BuildCaption(const TInitial& settings, const TPatrolMembers& members, std::time_t now);

// One WM_TIMER of the main window's timer.
void PatrolTimerTick(TPatrolHost& host);
