// What the outside terminal's stand-in reads before a patrol: its INI file SARFUNDO.INI ([SarFundo]
// with ScriptPath and LogPath, the host section of the entry it was started with), the script that
// section names with its version line, and its variable file VARIABLE.TXT with the member's IDs and
// passwords (written by a set-up patrol file, mode 0600).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminal {

inline constexpr std::string_view kScriptVersion = "3.33";
inline constexpr std::size_t kVersionOffset = 70;  // the version line's text from its 71st character

struct TProfile {
  std::string iniPath;
  std::string scriptPath;              // [SarFundo] ScriptPath: the MOK folder with ttlmok.
  std::string logPath;                 // [SarFundo] LogPath: the store
  std::string scriptFile = "MOKTUR.SCR";  // the host section's ScriptFile
  std::string dialNo;                  // the host section's DialNo: "host:port" for TCP
};

// SARFUNDO.INI from the current directory, along PATH (only a file of the user's) or in the
// Windows directory; false with the reason when it or the host's section is missing.
bool ReadProfile(const std::string& host, TProfile& profile, std::string& error);

// The script's commands after its version line (comments ';' and empty lines dropped); false with
// the reason when it cannot be read or its version line is not "3.33".
bool ReadScript(const std::string& path, std::vector<std::string>& commands, std::string& error);

struct TMembers {
  std::string id1, password1, id2, password2;
};
// VARIABLE.TXT in `folder` (ID1=, PASSWORD1=, ID2=, PASSWORD2=); missing keys stay empty.
TMembers ReadMembers(const std::string& folder);
bool WriteMembers(const std::string& folder, const TMembers& members);

}  // namespace terminal
