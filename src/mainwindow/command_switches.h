// The command-line switches: the icon switch and the switch table that the main window applies to
// the settings once they are loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TInitial;
class TCominit;

inline constexpr std::size_t kCommandLineMax = 511;

// Icon number of "/SELICON<n>": the digits after it up to the next blank, 1..20, else 1 (also when
// the switch is absent). The test is case-sensitive: the frame tests the line as typed, the
// settings the upper-cased line.
std::int16_t IconNumber(std::string_view line);

// Switches to the stored ID set `previd` without saving first (the ID selector's SwitchUserId); it
// loads the communication settings and tells the member what went wrong.
using TSwitchUserIdHook = std::function<void(const std::string& previd)>;

// What ApplyCommandLine left for the main window to report.
struct TApplyResult {
  bool loaded = false;          // a settings file was read
  bool forumTableFull = false;  // the forum-table rebuild stopped at a full table
  std::string refusedSet;       // a stored `previd` that is no member ID (it was cleared)
};

// Loads the settings and chooses the ID set: a member ID on the command line wins (its settings
// file is the one loaded; `previd` becomes that ID, the set in use); else a stored `previd` that is
// a member ID is switched to through `switchUserId`; otherwise (or without a hook) the standard
// communication settings are loaded with TCominit::Load, and a `previd` that is no member ID is
// cleared. Then upper-cases `commandLine` in place and applies its switches in table order, sets
// `icon_no`, and rebuilds the forum table when it is empty.
TApplyResult ApplyCommandLine(TInitial& settings, TCominit& com, std::string& commandLine,
                              const TSwitchUserIdHook& switchUserId);
// Only the switch table and the icon rule, on a line already upper-cased.
void ApplySwitches(TInitial& settings, TCominit& com, std::string_view upperLine);
