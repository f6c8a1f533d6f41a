// Names of the numbers of the library's text table (Message, in dll/): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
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
  kErrorLogFolder = 1150,        // the log folder cannot be used; the forum table is kept (path and cause follow)
  kErrorSettingsSaveNow = 1151,  // a save during the session failed (the path and the cause follow)
  kErrorMokRecovery = 1152,      // an interrupted split of the MOK file cannot be completed (the file follows)
  kErrorEditNotSaved = 1153,     // edited text Shift-JIS cannot hold: the file is kept (it follows, then the edit)
  kErrorEditWriteBack = 1154,    // the edited text could not replace the file (it follows, then the edit)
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
  kCaptionForumRegistration = 34,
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
  // Why a file or folder could not be used, said after its path.
  kTextCauseFolderMissing = 1160,   // the folder does not exist
  kTextCauseDenied = 1161,          // writing is not allowed
  kTextCauseUnmappedDrive = 1162,   // the drive letter has no mapping ("%s": the variable)
  kTextCauseWriteFailed = 1163,     // the disk refused the write
  kTextDriveMapping = 1164,         // the drive mapping in use, followed by VARIABLE=folder
  kTextEditKeptAt = 1165,           // where the member's edited text was kept (the path follows)
  kTextIdSelNotBuilt = 1170,        // the member-ID sets (ID SEL)
};

}  // namespace msg
