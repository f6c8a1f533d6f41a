// Names of the numbers of the library's text table (Message, in dll/): error texts, captions and texts. The
// numbers are the library's; the program's own texts sit from 900 on so they never meet one.
#pragma once

namespace msg {

// Error texts (Message::GetError).
enum Error : int {
  kErrorMokFile = 1,             // the MOK file cannot be opened or written
  kErrorCannotCreate = 2,        // a file cannot be created
  kErrorCannotOpenFile = 3,      // a file cannot be opened
  kErrorReadLog = 4,             // a message of the log cannot be read
  kErrorFileChoice = 5,          // the file dialog failed
  kErrorCannotOpenFolder = 6,    // a folder or file cannot be opened (also: the current folder cannot be restored)
  kErrorTempFile = 7,            // a work file cannot be created
  kErrorGroupFile = 8,           // a mail group's file cannot be opened
  kErrorReadFile = 9,            // a title or reader file cannot be read
  kErrorTreeTooMany = 10,        // a comment tree takes at most 64 lines
  kErrorTitleFileCreate = 11,    // a title file cannot be created or replaced
  kErrorForumTableFull = 53,     // more than 300 forums: some are not shown
  kErrorPatrolFileCreate = 55,   // the patrol file cannot be created
  kErrorTimerUnavailable = 56,   // the timer cannot be set; it stays off
  kErrorChooseId = 59,           // no ID chosen (an ID search needs a selected line)
  kErrorTooManyLines = 62,       // at most 799 lines at a time
  kErrorOthersNotCancelled = 63, // other members' messages were left out of a cancellation
  kErrorTitleFileOpen = 64,      // a title file cannot be opened
  kErrorSaveFileOpen = 65,       // the file chosen to save into cannot be opened
  kErrorTooManyRooms = 66,       // a forum's stamp table has no free slot
  kErrorMessageNotFound = 67,    // the reader cannot find the message it was asked to show
  kErrorMessageUnreadable = 68,  // the reader cannot read a message's header
  kErrorCannotWriteFile = 69,    // a file cannot be written
  kErrorMokSplit = 70,           // the MOK file could not be split
  kErrorPatrolFileOpen = 71,     // the patrol file cannot be opened
  kErrorLinkFile = 75,           // the link file cannot be opened or written
  kErrorRegistrationFull = 83,   // the forum (Home Party, Patio) table has no free slot
  kErrorForumNotGiven = 96,      // choose a forum first
  kErrorTooManyMessages = 106,   // a log holds more than 800 messages: the first 800 are listed
  kErrorIdSetName = 116,         // a set name that is not a member ID (8 letters or digits)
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
  kErrorArchiveNameTaken = 950,  // a file has the name of a folder the archive needs
  kErrorNumberRequired = 951,    // a number field is empty or out of range
  kErrorForumCode = 952,         // not a forum code (1-8 letters, digits or '_')
  kErrorUnsafeText = 953,        // a line that would read as an instruction of the MOK file
  kErrorHostName = 954,          // a telnet host or port that cannot be used
  kErrorArchiverMissing = 955,   // the zip program is not installed
  kErrorArchiverFailed = 956,    // zip failed: the logs stay as they were
  kErrorHandleEmpty = 957,       // no handle typed
  kErrorUnsafeAnswerLine = 1000,   // a line would end an answer block early (the line follows)
  kErrorAnswerForumCode = 1001,    // the forum code cannot head a block (the code follows)
  kErrorAnswerNumber = 1002,       // the message number is no number (it follows)
  kErrorProfileId = 1003,          // the sender is no member ID (it follows)
  kErrorMemorySaveFailed = 1004,   // the memorised messages were not saved (the kept file follows)
  kErrorAddressBookReplace = 1005, // the address book could not be replaced; it is unchanged
  kErrorArchiveFailed = 1006,      // the log could not be rewritten; it is unchanged
  kErrorPostNoForum = 1030,      // a post names a forum that is not among the patrol entries
  kErrorRoomNumber = 1031,       // a room or board number outside 1-21 (or the board area's range)
  kErrorFileNumber = 1032,       // a download needs a file number
  kErrorBareFileName = 1033,     // a download name must be a bare file name
  kErrorKeywordUnstorable = 1060,  // a keyword beginning with "*" or "[" would break the keyword file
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
  // Links and board notices.
  kErrorLinkRefused = 1320,        // a link whose parts cannot name a forum, a room and messages
  kErrorJoinNoHandle = 1321,       // no handle in use: joining a forum cannot be reserved
  kErrorBoardMokOpen = 1322,       // the board notices' own "MOK file cannot be opened"
  kErrorBoardForumMissing = 1323,  // the board area "bbs" is not in the forum table: no post reserved
};

// Captions (Message::GetCaption), also short labels.
enum Caption : int {
  kCaptionError = 1,
  kCaptionFirstPatrol = 2,    // the first-run patrol
  kCaptionConfirm = 3,
  kCaptionProgram = 5,        // "MOKTUR": notices and questions of the main window
  kCaptionIdRegistration = 6,
  kCaptionCaution = 7,
  kCaptionLogUpdate = 8,
  kCaptionUpdateTitleList = 10,
  kCaptionNewForumHead = 12,  // the head of the title of a forum registered before its first patrol
  kCaptionPassword1 = 15,     // the password of the personal member ID
  kCaptionPassword2 = 16,     // the password of the business member ID
  kCaptionPatrolling = 20,    // boxes about a running patrol
  kCaptionCourseChosen = 22,  // label of a course button waiting for its second press
  kCaptionTerminalFirstPatrol = 23,  // the first patrol in the outside terminal
  kCaptionFirstSetup = 25,
  kCaptionFirstSetupStep = 26,   // a step of the custom set-up is done
  kCaptionFirstSetupDone = 27,
  kCaptionLogArchive = 31,
  kCaptionMacro = 32,         // the macro reservation
  kCaptionForumRegistration = 34,
  kCaptionForumsRegistered = 35,
  kCaptionKeywordsSaved = 36,    // shown as the message, with the forum code as caption
  kCaptionChooseRoom = 37,       // shown as the message: a room or the whole forum must be chosen
  kCaptionKeywordsCleared = 38,  // shown as the message, with the forum code as caption
  kCaptionNewTitles = 39,
  // The program's own.
  kCaptionEngine = 900,       // the engine window's boxes
  kCaptionWarning = 950,      // warnings of the log archive
  kCaptionBrowser = 1000,     // the log browser's notices
  kCaptionPatrolNow = 1320,   // the board notices' patrol offer
};

// Texts (Message::GetText): questions, notices and the page lines compared with captured pages.
enum Text : int {
  kTextSaveMemorised = 5,        // save the memorised messages?
  kTextGatewayMail = 6,          // mail from a gateway cannot be registered
  kTextGoOn = 7,                 // go on? (the ID registration)
  kTextUpdateFile = 8,           // write the list back into its file?
  kTextCancelOwnMessages = 9,    // reserve the cancellation of one's own messages?
  kTextMokWritten = 12,          // the reservations are in the MOK file
  kTextRoomListHeader = 15,      // page line: the header of a forum's room list
  kTextCourseEmpty = 24,         // nothing is registered in this course
  kTextMakeCourse = 25,          // make the selected entries this course?
  kTextMakeCsv = 29,             // save the list as a CSV file?
  kTextClipCopyAsk = 30,         // copy the lines to the clipping file?
  kTextClipDeleteAsk = 31,       // delete the clipping file?
  kTextMokLinesAsk = 35,         // write these instructions into the MOK file?
  kTextLinkRegisterAsk = 36,     // register the message in the link file?
  kTextLinkWritten = 37,         // the link is in the link file
  kTextLinksInsertAsk = 38,      // quote the registered links?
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
  kTextTerminalPatrolling = 136, // a patrol of the outside terminal runs
  kTextEnterKeyword = 139,       // an empty keyword
  kTextNewTitlesWhileOnline = 142,  // the new-title list cannot open during a patrol
  kTextPutAsideNewTitles = 143,  // put the new-title log aside?
  kTextNoNewTitles = 144,
  // The program's own.
  kTextPatrolStarting = 900,     // engine window status: about to start
  kTextPatrolRunning = 901,      // engine window status: patrolling
  kTextEngineUnreachable = 902,  // the engine cannot reach the service; the patrol ended
  // Steps this version does not have yet; the member is told instead of nothing happening.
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
  kTextTreeNotBuilt = 1000,       // the comment tree
  kTextRouteNotBuilt = 1001,      // the route search
  kTextLogEditNotBuilt = 1002,    // keeping, deleting, rewriting and moving messages, cancellations
  kTextSendersRefused = 1003,     // senders without a member ID were not registered
  kTextScanFound = 1005,          // the body search found messages (their count precedes)
  kTextArchiveKeepAsk = 1006,     // delete the old messages of the log?
  kTextArchiveDeleteAsk = 1007,   // delete the whole log?
  kTextArchiveDone = 1008,        // the log was rewritten
  kTextArchiveCount = 1009,       // the log's message count (the count precedes)
  kTextScanNotFound = 1041,      // the text search found no line
  kTextNothingToCancel = 1061,      // no own message among the selected lines: nothing reserved
  kTextTextSearchNotBuilt = 1062,   // the text search of a title list
  kTextIdSetDeleted = 1180,      // an ID set was deleted: its files are kept under .BAK names
  // Links and board notices.
  kTextBoardListFetch = 1320,    // no board menu yet: the next patrol fetches it
  kTextBoardListAgain = 1321,    // patrol now, then open the board notices again?
  kTextBoardMokWritten = 1322,   // the board titles are in the MOK file
  kTextNothingMissing = 1323,    // every message of the link is in the log store: nothing to fetch
};

}  // namespace msg
