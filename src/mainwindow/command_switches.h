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

// Switches to the stored ID set `previd` without saving first (the ID selector's SwitchUserId).
using TSwitchUserIdHook = std::function<void(const std::string& previd)>;

// What ApplyCommandLine left for the main window to report.
struct TApplyResult {
  bool loaded = false;          // a settings file was read
  bool forumTableFull = false;  // the forum-table rebuild stopped at a full table
};

// Loads the settings, switches to the stored ID set (through `switchUserId`, or TCominit::Load when
// `previd` is empty or no hook is given), upper-cases `commandLine` in place and applies its
// switches in table order, sets `icon_no`, and rebuilds the forum table when it is empty.
TApplyResult ApplyCommandLine(TInitial& settings, TCominit& com, std::string& commandLine,
                              const TSwitchUserIdHook& switchUserId);
// Only the switch table and the icon rule, on a line already upper-cased.
void ApplySwitches(TInitial& settings, TCominit& com, std::string_view upperLine);
