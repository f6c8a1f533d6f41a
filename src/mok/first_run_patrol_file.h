// The patrol file ttlmok. of a first patrol, in its two forms: the set-up patrol of the built-in
// engine (only the one-shot fetches of the forum lists) and the set-up patrol of the outside
// terminal (the log folder, the member's logins, the Home Party and Patio lists and the options).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"

class TInitial;

// The built-in engine's first patrol: "*ALLFORUM" and "*MYFORUM", each when asked for; both may be
// missing (an empty file: the engine then only logs in).
// (true, false) gives "*ALLFORUM\n".
std::string EngineFirstPatrolText(bool allForums, bool myForums);

// The passwords of the two member IDs, which live in the communication object.
struct TFirstPatrolLogins {
  std::string password1;
  std::string password2;
};

// The outside terminal's first patrol. With logpath "/m/log", user_id "ABC01234", no user_id2 and
// only `newmail` of the options on:
//   "/m/log\n*SETUP\n*ID1 ABC01234\n*PASSWORD pw\n*ID2 \n*PASSWORD \n*END\n*HPLIST\n*END\n"
//   "*PATIOLIST\n*END\n*NEWMAIL\n*ID1\n" and the one-shot fetches asked for.
// nullopt when a member ID is neither empty nor 8 letters or digits: such a text is never written
// into a patrol line.
std::optional<std::string> TerminalFirstPatrolText(const TInitial& settings, const TFirstPatrolLogins& logins,
                                                   bool allForums, bool myForums);

// ttlmok. in the MOK folder, replaced whole: created with mode 0600 (the terminal's form holds the
// passwords), in text mode, and only once Commit succeeds; until then an older file stays as it was.
class TFirstPatrolFile {
 public:
  explicit TFirstPatrolFile(std::string_view mokDirectory);
  TFirstPatrolFile(const TFirstPatrolFile&) = delete;
  TFirstPatrolFile& operator=(const TFirstPatrolFile&) = delete;

  // False when ttlmok. cannot be created (error text 55 for the caller).
  bool IsOpen() const { return file_.IsOpen(); }
  // Writes `text` and puts the file in place; false when that failed.
  bool Commit(std::string_view text);

 private:
  dosfs::TReplaceFile file_;
};
