// Message, the library's text table: error texts, captions and texts (questions, notices and the
// page lines that captured pages are compared with), all CP932.
#pragma once

#include <string>

class Message {
 public:
  // The text of that number; a number without a text gives a short line naming the number, so a
  // missing entry never shows an empty box.
  std::string GetError(int n) const;
  std::string GetCaption(int n) const;
  std::string GetText(int n) const;

  // Numbers the library itself uses.
  enum : int {
    kErrorWindowListFull = 200,  // error text: the owner's window list has no free entry
  };
  // The program's own texts, which no numbered library text covers; they sit from 900 on so that
  // they never meet a library number.
  enum : int {
    kErrorEngineTimer = 900,       // error: the engine window's tick cannot be set
    kErrorTerminalStart = 901,     // error: the outside terminal did not start (its path follows)
    kErrorTerminalNotGiven = 902,  // error detail: no terminal program is set
    kErrorTerminalNotFound = 903,  // error detail: the terminal program is not there
    kErrorProgramStart = 904,      // error: an editor or viewer did not start (the program precedes it)
    kErrorSettingsSave = 905,      // error: the settings file cannot be written (its path precedes it)
    kCaptionEngine = 900,          // caption of the engine window's boxes
    kTextPatrolStarting = 900,     // engine window status: about to start
    kTextPatrolRunning = 901,      // engine window status: patrolling
    kTextEngineUnreachable = 902,  // the engine cannot reach the service; the patrol ended
    // Steps this version does not have yet; the member is told instead of nothing happening.
    kTextFirstRunNotBuilt = 910,      // the first-run set-up
    kTextArchiveNotBuilt = 911,       // the monthly log archive
    kTextDividedForumNotBuilt = 912,  // the registration of a divided forum the engine asked for
  };
  // Whether the table has an entry (tests and callers that offer a fallback).
  static bool HasError(int n);
  static bool HasCaption(int n);
  static bool HasText(int n);
};
