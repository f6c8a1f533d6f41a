// Names of the numbers of the library's text table (Message): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorFileCreate = 2,          // a work file cannot be created
  kErrorFileOpen = 3,            // a file to read cannot be opened
  kErrorTitleFileCreate = 11,    // a title file cannot be created or replaced
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
  kErrorTimerUnavailable = 56,   // the timer cannot be set; it stays off
  kErrorChooseId = 59,           // an ID search needs a selected line
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorForeignSkipped = 63,     // other members' messages were not reserved for cancellation
  kErrorTitleFileOpen = 64,      // a title file cannot be opened
  kErrorSaveFileOpen = 65,       // the file chosen to save into cannot be opened
  kErrorTooManyRooms = 66,       // a forum's stamp table has no free slot
  kErrorFileWrite = 69,          // a file cannot be written (it is left as it was)
  kErrorMokSplit = 70,           // the MOK file could not be split
  kErrorPatrolFileOpen = 71,     // the patrol file cannot be opened
  kErrorLinkFile = 75,           // the link file cannot be opened
  kErrorWindowListFull = 200,    // the owner's window list has no free entry
  // The program's own.
  kErrorEngineTimer = 900,       // the engine window's tick cannot be set
  kErrorTerminalStart = 901,     // the outside terminal did not start (its path follows)
  kErrorTerminalNotGiven = 902,  // detail: no terminal program is set
  kErrorTerminalNotFound = 903,  // detail: the terminal program is not there
  kErrorProgramStart = 904,      // an editor or viewer did not start (the program precedes it)
  kErrorSettingsSave = 905,      // the settings file cannot be written (its path precedes it)
  kErrorPostNoForum = 1030,      // a post names a forum that is not among the patrol entries
  kErrorRoomNumber = 1031,       // a room or board number outside 1-21 (or the board area's range)
  kErrorFileNumber = 1032,       // a download needs a file number
  kErrorBareFileName = 1033,     // a download name must be a bare file name
};

// Captions (Message::GetCaption), also short labels.
enum Caption : int {
  kCaptionError = 1,
  kCaptionProgram = 5,        // "MOKTUR": notices and questions of the main window
  kCaptionCaution = 7,
  kCaptionUpdateTitleList = 10,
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
  kTextUpdateFile = 8,           // write the list back into its file?
  kTextReserveCancel = 9,        // reserve the cancellation of the member's own messages?
  kTextMokWritten = 12,          // the reservations are in the MOK file
  kTextRoomListHeader = 15,      // page line: the header of a forum's room list
  kTextCourseEmpty = 24,         // nothing is registered in this course
  kTextMakeCourse = 25,          // make the selected entries this course?
  kTextMakeCsv = 29,             // save the list as a CSV file?
  kTextLinkWritten = 37,         // the link blocks are in the link file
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
  kTextNothingToCancel = 1040,   // a cancellation needs the member's messages selected
  kTextScanNotFound = 1041,      // the text search found no line
};

}  // namespace msg
