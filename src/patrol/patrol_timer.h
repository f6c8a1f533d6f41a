// The main window's timer (TPatrolControl::EvTimer): the caption with the minutes to the next timed
// patrol, the ten-second housekeeping (browse refresh, new-mail icon, start wait, mail check,
// scheduled patrols, the end action) and the 200 ms watch over a patrol of the built-in engine. This
// header holds its identifier, its two rates and the caption.
#pragma once

#include <ctime>
#include <string>

#include "patrol/patrol_members.h"

class TInitial;

// The main window's one timer and its two rates.
inline constexpr unsigned kMainTimerId = 1;
inline constexpr unsigned kTimerMs = 10000;
inline constexpr unsigned kPatrolTimerMs = 200;

// An interval in hours as stored ("2.000", with a leading blank) in whole minutes.
int IntervalMinutes(const std::string& hours);

// The frame's caption for the settings, the timer members and the local time `now`.
std::string BuildCaption(const TInitial& settings, const TPatrolMembers& members, std::time_t now);
