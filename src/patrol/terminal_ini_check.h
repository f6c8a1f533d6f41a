// The outside terminal's part of the main window's set-up: which engine is set up, the terminal's
// INI file SARFUNDO.INI read into TCominit and completed with the system's three host entries
// (ReadTerminalSection, SetupTerminalIni), the set-up patrol file that follows a completion, and the
// check that refreshes the three scripts in the MOK folder when their version line is not "3.33".
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/owl/window.h"
#include "resources/message_ids.h"

class TInitial;
class TCominit;
class Message;

// The INI file as the check reads it: whole lines (never cut at 511 bytes) and a read position.
struct TIniLines {
  std::vector<std::string> lines;
  std::size_t next = 0;
  bool Read(std::string& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
  }
  void Rewind() { next = 0; }
};
// The lines of a file without their line ends; false when it cannot be read.
bool ReadWholeLines(const std::string& dosPath, TIniLines& ini);

// What the check asks of the main window.
struct TTerminalCheckHooks {
  owl::TWindow* parent = nullptr;      // the dialogs' parent
  std::function<void()> runFirstSetup; // the first-run set-up
  std::function<void()> startPatrol;   // the patrol start, for the set-up patrol
  // Whether the built-in engine is set up (its INI file exists where the set-up writes it); unset,
  // LEMBRAK.INI is looked for in the configuration folder, the current directory and along PATH.
  std::function<bool()> engineIsSetUp;
};

class TTerminalIniCheck {
 public:
  // The objects belong to the main window and outlive the check.
  TTerminalIniCheck(TInitial& settings, TCominit& com, const Message& texts, TTerminalCheckHooks hooks);

  // The terminal step of the main window's set-up. `startDirectory` is where the program was
  // started: the fresh scripts come from there.
  void Run(const std::string& startDirectory);

  // Reads the [SarFundo] section from the line after its header; 1 when a "[HostList]" line follows.
  int ReadTerminalSection(TIniLines& in);
  // Reads the INI into TCominit and completes it with the missing host entries.
  void SetupTerminalIni(TIniLines& in, const std::string& iniPath);
  // Refreshes MOKTUR.SCR, MOKTUR1.SCR and INET_CIS.SCR in `mokpath` from `sourceDirectory` when the
  // version line of MOKTUR.SCR there is not "3.33".
  void CheckTerminalScripts(const std::string& sourceDirectory);
  // The patrol file of the set-up patrol after a completion: the member's IDs and passwords, the
  // Home Party and Patio lists and the options; false (error 55 shown) when it cannot be written.
  bool WriteSetupPatrolFile();

  // The three host names without the settings' quotes: low, high, mid.
  std::array<std::string, 3> HostNames() const;

 private:
  void RunFirstSetup();
  int Ask(msg::Text text, msg::Caption caption) const;
  void Notice(msg::Text text, msg::Caption caption) const;
  void ErrorBox(msg::Error error, msg::Caption caption, unsigned icon) const;
  // ScriptPath / LogPath: adopted (upper-cased, text 85 / 86) only when they name a folder of the
  // member's; otherwise the old path stays and the member is told.
  void AdoptPath(const std::string& value, std::string& path, msg::Text text);
  void ReadHostSection(TIniLines& in, int host);
  void ReadSoundEvents();
  bool RewriteIni(const TIniLines& in, const std::string& iniPath, std::size_t hostListCount, int largestNumber,
                  const std::array<bool, 3>& present);

  TInitial& s_;
  TCominit& com_;
  const Message& texts_;
  TTerminalCheckHooks hooks_;
  bool firstSetupRan_ = false;
};
