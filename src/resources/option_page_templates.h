// The templates of the option pages of the settings notebook: the three pages of on/off options
// (families 55, 66, 22), the basic files (87), the directories (3), the outside terminal (86), the
// engine's window sizes (89), and the library's page of what happens during a patrol (19).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Template families, by their 12-point member.
enum : int {
  kLogFetchingFamily = 55,
  kLineConnectionFamily = 66,
  kBuiltInFunctionsFamily = 22,
  kBasicFilesFamily = 87,
  kDirectoriesFamily = 3,
  kTerminalFamily = 86,
  kWindowSizesFamily = 89,
  kDuringPatrolFamily = 19,
};

// The help button of every option page.
inline constexpr int kOptionPageHelp = 10;

// Check boxes of the log-fetching page (family 55).
enum : int {
  kFetchNewMailOnly = 273,
  kFetchKeepMail = 272,
  kFetchBulkRead = 271,
  kFetchSplitByDate = 270,
  kFetchOverwriteGlobal = 59,
  kFetchSplitGlobal = 61,
  kFetchAutoArchive = 11,
  kFetchDlmOn = 12,
  kFetchCommentHead = 278,
};

// Check boxes of the line-connection page (family 66).
enum : int {
  kLineSkipFenics = 279,
  kLineExpert = 268,
  kLineModemHangUp = 266,
  kLineNoLoginCheck = 285,
  kLineNoComment = 278,
  kLineMaskNull = 64,
};

// Check boxes of the built-in-functions page (family 22).
enum : int {
  kUseBrowser = 275,
  kUseEngine = 288,
  kCheckMokFirst = 280,
  kNoDailyLimit = 283,
  kUseMailingLists = 55,
  kAlwaysMonitor = 56,
  kCloseInsteadOfShutdown = 65,
  kKeepBrowseState = 11,
  kShareSettingsFile = 12,
};

// Check boxes of the basic-files page (family 87).
enum : int {
  kFetchJoinedForums = 267,
  kFetchAllForums = 284,
};

// Edits of the directories page (family 3).
enum : int {
  kDirLog = 106,
  kDirOldLog = 51,
  kDirMerge = 52,
  kDirDownload = 65,
  kDirMok = 107,
  kDirViewer = 108,
  kDirEditor = 109,
  kDirEndCommand = 114,
  kDirBookmark = 63,
};

// Controls of the outside terminal's page (family 86).
enum : int {
  kTerminalProgram = 228,
  kTerminalHighHost = 111,
  kTerminalMidHost = 113,
  kTerminalLowHost = 229,
  kTerminalNoIniCheck = 58,
};

// Edits of the window-size page (family 89): width and height of each of the engine's four windows.
enum : int {
  kWindowWidth1 = 11,
  kWindowHeight1 = 12,
};

// Check boxes of the page of what happens during a patrol (family 19).
enum : int {
  kDuringMokFirst = 101,
  kDuringDeleteArchives = 102,
  kDuringResumeTransfers = 103,
  kDuringCloseAfterStartPatrol = 104,
};

void AddOptionPageTemplates(TTemplateRegistry& registry);

}  // namespace res
