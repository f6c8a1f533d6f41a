// The records a patrol leaves beside the store: the retry list crowded.log (codes of the areas that
// could not be entered), checkmok.log (what the engine did not understand or could not do),
// error.log (why a patrol ended early), the session transcript (what the service sent, as a
// terminal captures it; never a password), the session record and the engine's INI file.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/file.h"

namespace engine {

class TPatrolRecords {
 public:
  // `folder` holds crowded.log, checkmok.log and error.log ("" = the current directory).
  // `transcript` empty: no transcript; `fresh` starts it anew instead of appending.
  // `errorLog` empty: error.log in `folder`.
  TPatrolRecords(std::string folder, std::string transcript, bool fresh, std::string sessionRecord,
                 std::string errorLog = {});

  // Starts crowded.log and checkmok.log anew and opens the transcript.
  void Begin(std::time_t now);
  void Crowded(const std::string& code);
  void CheckMok(const std::string& line);
  void Error(std::time_t now, const std::string& text);
  // What came from the service; every occurrence of a secret is masked first.
  void Transcript(std::string_view bytes);
  void AddSecret(const std::string& secret);
  // The session record: start, end, where, who, bytes and outcome, one line.
  void Session(std::time_t start, std::time_t end, const std::string& address, const std::string& member,
               std::uint64_t bytes, const std::string& outcome);
  // Closes the transcript.
  void End();

  const std::vector<std::string>& CheckMokLines() const { return checkMok_; }
  std::string Path(std::string_view name) const;

 private:
  void AppendLine(const std::string& name, const std::string& line);

  std::string folder_;
  std::string transcriptPath_;
  bool fresh_;
  std::string sessionPath_;
  std::string errorPath_;
  dosfs::TFile transcript_;
  std::vector<std::string> secrets_;
  std::string held_;  // the transcript's last bytes, kept back until a secret cut in two is whole
  std::vector<std::string> checkMok_;
};

// Updates the engine's INI file lembrak.ini (found in the current directory or along PATH, else
// made in the current directory): the keys LastPatrol and LastResult of its [LEMBRAK] section;
// every other line stays.
bool UpdateEngineIni(std::time_t now, const std::string& result);

// "YYYY/MM/DD HH:MM:SS" of a local time.
std::string StampText(std::time_t t);

}  // namespace engine
