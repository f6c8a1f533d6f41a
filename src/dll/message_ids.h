// Names of the numbers of the library's text table (Message): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorCreateFile = 2,          // a file cannot be created (a reader file)
  kErrorOpenFile = 3,            // a file cannot be opened (a body file)
  kErrorReadLog = 4,             // a message of the log cannot be read
  kErrorFileChoice = 5,          // the file dialog failed
  kErrorFolder = 6,              // a folder or file cannot be opened
  kErrorTempFile = 7,            // a work file cannot be created
  kErrorGroupFile = 8,           // a mail group's file cannot be opened
  kErrorReadFile = 9,            // a title or reader file cannot be read
  kErrorTreeTooMany = 10,        // a comment tree takes at most 64 lines
  kErrorTitleFile = 11,          // the title file cannot be made
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
  kErrorTimerUnavailable = 56,   // the timer cannot be set; it stays off
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorMessageNotFound = 67,    // the reader cannot find the message it was asked to show
  kErrorMessageUnreadable = 68,  // the reader cannot read a message's header
  kErrorClipFile = 69,           // the clipping file cannot be opened
  kErrorMokSplit = 70,           // the MOK file could not be split
  kErrorPatrolFileOpen = 71,     // the patrol file cannot be opened
  kErrorTooManyMessages = 106,   // a log holds more than 800 messages: the first 800 are listed
  kErrorWindowListFull = 200,    // the owner's window list has no free entry
  // The program's own.
  kErrorEngineTimer = 900,       // the engine window's tick cannot be set
  kErrorTerminalStart = 901,     // the outside terminal did not start (its path follows)
  kErrorTerminalNotGiven = 902,  // detail: no terminal program is set
  kErrorTerminalNotFound = 903,  // detail: the terminal program is not there
  kErrorProgramStart = 904,      // an editor or viewer did not start (the program precedes it)
  kErrorSettingsSave = 905,      // the settings file cannot be written (its path precedes it)
  // The log browser's own.
  kErrorUnsafeAnswerLine = 1000,   // a line would end an answer block early (the line follows)
  kErrorAnswerForumCode = 1001,    // the forum code cannot head a block (the code follows)
  kErrorAnswerNumber = 1002,       // the message number is no number (it follows)
  kErrorProfileId = 1003,          // the sender is no member ID (it follows)
  kErrorMemorySaveFailed = 1004,   // the memorised messages were not saved (the kept file follows)
  kErrorAddressBookReplace = 1005, // the address book could not be replaced; it is unchanged
  kErrorArchiveFailed = 1006,      // the log could not be rewritten; it is unchanged
};

// Captions (Message::GetCaption), also short labels.
enum Caption : int {
  kCaptionError = 1,
  kCaptionQuestion = 3,       // "確認"
  kCaptionProgram = 5,        // "MOKTUR": notices and questions of the main window
  kCaptionIdRegistration = 6,
  kCaptionCaution = 7,
  kCaptionLogUpdate = 8,
  kCaptionPatrolling = 20,    // boxes about a running patrol
  kCaptionCourseChosen = 22,  // label of a course button waiting for its second press
  kCaptionFirstSetup = 25,
  kCaptionLogArchive = 31,
  kCaptionForumRegistration = 34,
  kCaptionNewTitles = 39,
  // The program's own.
  kCaptionEngine = 900,       // the engine window's boxes
  kCaptionBrowser = 1000,     // the log browser's notices
};

// Texts (Message::GetText): questions, notices and the page lines compared with captured pages.
enum Text : int {
  kTextSaveMemorised = 5,        // save the memorised messages?
  kTextGatewayMail = 6,          // mail from a gateway cannot be registered
  kTextGoOn = 7,                 // go on? (the ID registration)
  kTextMokWritten = 12,          // the reservations are in the MOK file
  kTextRoomListHeader = 15,      // page line: the header of a forum's room list
  kTextCourseEmpty = 24,         // nothing is registered in this course
  kTextMakeCourse = 25,          // make the selected entries this course?
  kTextClipCopyAsk = 30,         // copy the lines to the clipping file?
  kTextClipDeleteAsk = 31,       // delete the clipping file?
  kTextMokLinesAsk = 35,         // write these instructions into the MOK file?
  kTextLinkRegisterAsk = 36,     // register the message in the link file?
  kTextLinkRegistered = 37,
  kTextLinksInsertAsk = 38,      // quote the registered links?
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
  // The log browser's own.
  kTextTreeNotBuilt = 1000,       // the comment tree
  kTextRouteNotBuilt = 1001,      // the route search
  kTextLogEditNotBuilt = 1002,    // keeping, deleting, rewriting and moving messages, cancellations
  kTextSendersRefused = 1003,     // senders without a member ID were not registered
  kTextScanNotFound = 1004,       // the body search found nothing
  kTextScanFound = 1005,          // the body search found messages (their count precedes)
  kTextArchiveKeepAsk = 1006,     // delete the old messages of the log?
  kTextArchiveDeleteAsk = 1007,   // delete the whole log?
  kTextArchiveDone = 1008,        // the log was rewritten
  kTextArchiveCount = 1009,       // the log's message count (the count precedes)
};

}  // namespace msg
