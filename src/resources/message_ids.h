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
  kErrorNoIdChosen = 59,         // no ID chosen in the list
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorCannotWriteFile = 69,    // a file cannot be written
  kErrorMokSplit = 70,           // the MOK file could not be split
  kErrorPatrolFileOpen = 71,     // the patrol file cannot be opened
  kErrorIdSetName = 116,         // a set name that is not a member ID (8 letters or digits)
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
  // ID sets; a path or name follows the text where the comment says so.
  kErrorIdSetExists = 1180,        // Add: a set of that name already has files
  kErrorIdSetNoSettings = 1181,    // the chosen set has no settings file: not switched (path)
  kErrorIdSetInUse = 1182,         // the set in use and the standard set are not deleted
  kErrorIdSetNotMade = 1183,       // Add: a file of the new set could not be written; nothing added (path)
  kErrorIdSetCopyMissing = 1184,   // the chosen set has no copy of a terminal file: the live one stays (path)
  kErrorIdSetExchange = 1185,      // a terminal file could not be exchanged: all stay as they were (path)
  kErrorIdSetStoredName = 1186,    // the stored set name is no member ID: the standard set is used (name)
  kErrorIdSetStoredMissing = 1187, // the stored set has no settings file: the standard set is used (path)
  kErrorIdSetSaveFirst = 1188,     // the settings in use could not be saved: not switched (path)
  kErrorIdSetNotMoved = 1189,      // Delete: files that could not be moved to their .BAK names (paths)
  kErrorIdSetPrevious = 1190,      // the chosen set could not be noted in the standard settings file (path)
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
  kTextEngineUnreachable = 902,  // the engine cannot reach the service; the patrol ended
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
  kTextIdSetDeleted = 1180,      // an ID set was deleted: its files are kept under .BAK names
};

}  // namespace msg
