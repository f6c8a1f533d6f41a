// Fetch-date stamping: records in the forum table which forums and areas the patrol file sends the
// engine to (title fetch day, patrols today, library fetch day).
#pragma once

#include <ctime>

class TInitial;

// Reads ttlmok. in the MOK directory back and stamps today's day number on the forums it visits,
// then saves the settings. False (nothing saved) when the patrol file cannot be opened.
bool StampFetchDates(TInitial& settings, std::time_t now);
