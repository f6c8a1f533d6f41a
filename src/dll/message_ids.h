// Names of the numbers of the library's text table (Message): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
  kErrorPatrolFileCreate = 55,   // the patrol file cannot be created
  kErrorTimerUnavailable = 56,   // the timer cannot be set; it stays off
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorMokSplit = 70,           // the MOK file could not be split
  kErrorPatrolFileOpen = 71,     // the patrol file cannot be opened
  kErrorWindowListFull = 200,    // the owner's window list has no free entry
  // The program's own.
  kErrorEngineTimer = 900,       // the engine window's tick cannot be set
  kErrorTerminalStart = 901,     // the outside terminal did not start (its path follows)
  kErrorTerminalNotGiven = 902,  // detail: no terminal program is set
  kErrorTerminalNotFound = 903,  // detail: the terminal program is not there
  kErrorProgramStart = 904,      // an editor or viewer did not start (the program precedes it)
  kErrorSettingsSave = 905,      // the settings file cannot be written (its path precedes it)
  kErrorMemberIdForm = 920,      // a member ID is 8 letters or digits
  kErrorPathTooLong = 921,       // a path is longer than its setting holds (the field's label precedes it)
  kErrorFolderCreate = 922,      // folders that cannot be created (their paths follow, one a line)
  kErrorHostNameEmpty = 923,     // a host entry of the outside terminal needs a name
  kErrorHostNameTooLong = 924,   // a host entry's name is longer than its setting holds
  kErrorModemCommandFull = 925,  // X3 does not fit into the modem command
  kErrorEngineIniWrite = 926,    // the engine's INI file cannot be written (its path precedes it)
};

// Captions (Message::GetCaption), also short labels.
enum Caption : int {
  kCaptionError = 1,
  kCaptionFirstPatrol = 2,    // the first-run patrol
  kCaptionConfirm = 3,
  kCaptionProgram = 5,        // "MOKTUR": notices and questions of the main window
  kCaptionCaution = 7,
  kCaptionPassword1 = 15,     // the password of the personal member ID
  kCaptionPassword2 = 16,     // the password of the business member ID
  kCaptionPatrolling = 20,    // boxes about a running patrol
  kCaptionCourseChosen = 22,  // label of a course button waiting for its second press
  kCaptionTerminalFirstPatrol = 23,  // the first patrol in the outside terminal
  kCaptionFirstSetup = 25,
  kCaptionFirstSetupStep = 26,   // a step of the custom set-up is done
  kCaptionFirstSetupDone = 27,
  kCaptionLogArchive = 31,
  kCaptionForumRegistration = 34,
  kCaptionForumsRegistered = 35,
  kCaptionNewTitles = 39,
  // The program's own.
  kCaptionEngine = 900,       // the engine window's boxes
};

// Texts (Message::GetText): questions, notices and the page lines compared with captured pages.
enum Text : int {
  kTextMokWritten = 12,          // the reservations are in the MOK file
  kTextRoomListHeader = 15,      // page line: the header of a forum's room list
  kTextCourseEmpty = 24,         // nothing is registered in this course
  kTextMakeCourse = 25,          // make the selected entries this course?
  kTextReplacePassword = 51,     // a password is stored: replace it?
  kTextEnginePatrolling = 81,    // a patrol of the built-in engine runs
  kTextTerminalAllForums = 88,   // the outside terminal's first patrol: fetch the list of all forums?
  kTextTerminalMyForums = 89,    // ... and the list of the joined forums?
  kTextTerminalFirstPatrol = 90, // the first patrol in the outside terminal starts
  kTextSetupStart = 93,          // the first-run set-up begins
  kTextUserPageDone = 96,        // custom set-up: the user data are done, the line comes next
  kTextComPageDone = 98,         // custom set-up: the line is done, the folders come next
  kTextSetupDone = 99,
  kTextFirstAllForums = 100,     // the first patrol: fetch the list of all forums?
  kTextFirstMyForums = 101,      // ... and the list of the joined forums?
  kTextFirstPatrol = 102,        // the first patrol starts
  kTextStartPatrolNow = 103,     // patrol with these settings?
  kTextStartPatrolLater = 104,   // start the patrol later
  kTextPatrolFileWritten = 105,  // the patrol file was written
  kTextArchiveOffer = 126,       // archive the logs by month?
  kTextRegisterFromLog = 133,    // register the forums from a captured log?
  kTextForumsRegistered = 134,
  kTextTerminalPatrolling = 136, // a patrol of the outside terminal runs
  kTextNewTitlesWhileOnline = 142,  // the new-title list cannot open during a patrol
  kTextNoNewTitles = 144,
  // The program's own.
  kTextPatrolStarting = 900,     // engine window status: about to start
  kTextPatrolRunning = 901,      // engine window status: patrolling
  kTextEngineUnreachable = 902,  // the engine cannot reach the service; the patrol ended
  // Steps this version does not have yet; the member is told instead of nothing happening.
  kTextArchiveNotBuilt = 911,       // the monthly log archive
  kTextDividedForumNotBuilt = 912,  // the registration of a divided forum the engine asked for
};

}  // namespace msg
