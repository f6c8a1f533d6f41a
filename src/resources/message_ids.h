// Names of the numbers of the library's text table (Message, in dll/): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorCannotOpenFile = 3,      // a file cannot be opened
  kErrorCannotOpenFolder = 6,    // a folder or file cannot be opened (also: the current folder cannot be restored)
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
  kErrorTimerUnavailable = 56,   // the timer cannot be set; it stays off
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorCannotWriteFile = 69,    // a file cannot be written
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
  kErrorArchiveNameTaken = 950,  // a file has the name of a folder the archive needs
  kErrorNumberRequired = 951,    // a number field is empty or out of range
  kErrorForumCode = 952,         // not a forum code (1-8 letters, digits or '_')
  kErrorUnsafeText = 953,        // a line that would read as an instruction of the MOK file
  kErrorHostName = 954,          // a telnet host or port that cannot be used
  kErrorArchiverMissing = 955,   // the zip program is not installed
  kErrorArchiverFailed = 956,    // zip failed: the logs stay as they were
  kErrorHandleEmpty = 957,       // no handle typed
  // The built-in engine's patrol (a detail may follow on a line of its own).
  kErrorNoPatrolFile = 1100,     // the patrol file cannot be read
  kErrorNoMemberLogin = 1101,    // no member ID or password for the ID the patrol uses
  kErrorConnectFailed = 1102,    // the service cannot be reached
  kErrorLoginRefused = 1103,     // the service refused the member ID or the password
  kErrorLineDropped = 1104,      // the line dropped in the middle of the patrol
  kErrorNoAnswer = 1105,         // the service stopped answering
  kErrorUnexpectedPage = 1106,   // an answer of the service that does not read as its page
  kErrorStoreWrite = 1107,       // a log file cannot be written (a full disk)
  kErrorNoServiceHost = 1108,    // no host of the service is set
  kErrorPortNumber = 1109,       // the port is not a number from 1 to 65535
  kErrorPasswordMismatch = 1110, // the new password and its repetition differ
  kErrorPasswordText = 1111,     // a password that cannot be sent (empty, blanks, too long)
};

// Captions (Message::GetCaption), also short labels.
enum Caption : int {
  kCaptionError = 1,
  kCaptionProgram = 5,        // "MOKTUR": notices and questions of the main window
  kCaptionCaution = 7,
  kCaptionPatrolling = 20,    // boxes about a running patrol
  kCaptionCourseChosen = 22,  // label of a course button waiting for its second press
  kCaptionFirstSetup = 25,
  kCaptionLogArchive = 31,
  kCaptionMacro = 32,         // the macro reservation
  kCaptionForumRegistration = 34,
  kCaptionNewTitles = 39,
  // The program's own.
  kCaptionEngine = 900,       // the engine window's boxes
  kCaptionWarning = 950,      // warnings of the log archive
};

// Texts (Message::GetText): questions, notices and the page lines compared with captured pages.
enum Text : int {
  kTextMokWritten = 12,          // the reservations are in the MOK file
  kTextRoomListHeader = 15,      // page line: the header of a forum's room list
  kTextCourseEmpty = 24,         // nothing is registered in this course
  kTextMakeCourse = 25,          // make the selected entries this course?
  kTextEnginePatrolling = 81,    // a patrol of the built-in engine runs
  kTextStartPatrolNow = 103,     // patrol with these settings?
  kTextStartPatrolLater = 104,   // start the patrol later
  kTextPatrolFileWritten = 105,  // the patrol file was written
  kTextArchiveOffer = 126,       // archive the logs by month?
  kTextTerminalPatrolling = 136, // a patrol of the outside terminal runs
  kTextNewTitlesWhileOnline = 142,  // the new-title list cannot open during a patrol
  kTextNoNewTitles = 144,
  // The program's own.
  kTextPatrolStarting = 900,     // engine window status: about to start
  kTextPatrolRunning = 901,      // engine window status: patrolling
  // Steps this version does not have yet; the member is told instead of nothing happening.
  kTextFirstRunNotBuilt = 910,      // the first-run set-up
  kTextArchiveNotBuilt = 911,       // the monthly log archive
  kTextDividedForumNotBuilt = 912,  // the registration of a divided forum the engine asked for
  // The log archive's outcome; a path or a list of files follows the text.
  kTextArchiveFailed = 950,      // stopped: every log is where it was
  kTextArchivePartly = 951,      // some month files could not be put in place; the logs are kept
  kTextArchiveSkipped = 952,     // logs left for lack of room
  kTextArchiveKeptText = 953,    // logs kept although oldlogdel: text before their first message
  kTextArchiveNotRemoved = 954,  // archived logs that could not be removed
  kTextConfirmQuit = 956,        // reserve the withdrawal from this forum?
  kTextMailSplit = 958,          // the mail log was split (the count follows)
  kTextMerged = 959,             // logs merged
  kTextConverted = 960,          // a foreign log converted (the count follows)
  kTextArchived = 961,           // logs compressed
  kTextNothingFound = 962,
  kTextFoundCount = 963,         // a search's count of lines (the count follows)
  kTextNewsNever = 965,          // the weekly news was never fetched
  kTextNewsLast = 966,           // the date of the last weekly news follows
  kTextForumsRegistered = 967,   // divided forums registered (the codes follow)
  kTextCallTotal = 968,          // the total of the call record follows
  kTextNoCallRecord = 969,
  kTextAboutVersion = 970,       // the program's name and version
  kTextNoMacros = 971,           // no macro file in the MOK directory
  kTextNothingChosen = 972,      // nothing selected in the list
  // The built-in engine's patrol.
  kTextPatrolDone = 1100,        // the patrol ended well
  kTextPatrolStopped = 1101,     // the member stopped the patrol
  kTextConnecting = 1102,        // status: connecting (the address follows)
  kTextPatrolEnded = 1103,       // box: the patrol ended early (the reason follows)
  kTextPasswordReserved = 1104,  // the password change is reserved for the next patrol
  kTextTerminalPathKept = 1105,  // the terminal's ScriptPath or LogPath names no folder of the member's (the path follows)
};

}  // namespace msg
