// The patrol start (TPatrolControl::StartPatrol): the one step every patrol goes through. It refuses
// while a patrol of the built-in engine runs, splits the MOK file, rotates the retry list, starts the
// engine's window or the outside terminal, stamps the fetch dates and starts the timed checks' wait.
// This header holds what the start decides on its own.
#pragma once

#include <string>
#include <string_view>

class TInitial;

// The outside terminal's host entry for the line kind: `midscript` for `highspeed` 1, `highscript`
// for 2 and 3, `script` otherwise; one pair of enclosing double quotes is removed (the entry is
// passed as one argument word).
std::string HostEntryFor(const TInitial& settings);

// Whether `program` names a program that can be started (a path with a folder part that is an
// executable file, or a bare name found executable along PATH).
bool ProgramExists(std::string_view program);

enum class TStartOutcome {
  Started,
  Busy,           // a patrol of the built-in engine still runs: text 81 or 136 was shown
  StartFailed,    // the engine window or the outside terminal did not start (reported)
};
