// The templates of the forum registration dialogs: new forum (DIALOG_18), schedule (DIALOG_16),
// forum options (family 32), registration from a log (family 88 and DIALOG_29) and the library's
// joined-forum list (DIALOG_24).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Families opened by number.
enum : int {
  kForumOptionsTemplate = 32,
  kAutoSetupTemplate = 88,
};
inline constexpr const char* kNewForumTemplate = "DIALOG_18";
inline constexpr const char* kPeriodTemplate = "DIALOG_16";
inline constexpr const char* kSetForumLogTemplate = "DIALOG_29";
inline constexpr const char* kMyForumTemplate = "DIALOG_24";

// Controls of DIALOG_18, the new forum registration.
enum : int {
  kNewForumCode = 238,         // edit: forum, Home Party or Patio code
  kNewForumHandle = 239,       // edit: the handle
  kNewForumJoined = 240,       // button: the joined forums
  kNewForumAll = 241,          // button: all forums
  kNewForumKindHp = 242,       // radio
  kNewForumKindForum = 243,    // radio
  kNewForumKindPatio = 244,    // radio
  kNewForumOwner = 245,        // edit: owner ID of a Home Party or Patio
  kNewForumPassword = 246,     // edit (masked): area password
  kNewForumChangeHandle = 247, // button: reserve a handle change
  kNewForumDivided = 58,       // button: register the sub-forums of a divided forum
};

// Controls of DIALOG_16, the schedule of one entry.
enum : int {
  kPeriodIntervalBar = 144,   // scroll bar 0-30: every N days
  kPeriodLibraryBar = 145,    // scroll bar 0-30: library list every N days
  kPeriodWithdraw = 146,      // check: withdraw (Home Party and Patio)
  kPeriodPost = 147,          // button: post into the area
  kPeriodWednesday = 213,
  kPeriodTuesday = 214,
  kPeriodDailyLimit = 215,    // edit: patrols a day
  kPeriodThursday = 216,
  kPeriodSunday = 217,
  kPeriodWeekdayMode = 218,   // radio
  kPeriodIntervalMode = 219,  // radio
  kPeriodDailyBar = 220,      // scroll bar 0-20: patrols a day
  kPeriodSaturday = 221,
  kPeriodLibraryDays = 222,   // edit: library interval
  kPeriodMonday = 223,
  kPeriodHelp = 224,
  kPeriodFriday = 225,
  kPeriodIntervalDays = 226,  // edit: every N days
  kPeriodBulkRead = 230,      // check: a Patio's bodies read in bulk
};

// Controls of family 32, the forum options.
enum : int {
  kOptionsArticleLimit = 57,     // edit: artlimit
  kOptionsArticleLimitOn = 58,   // check: articlelmt
  kOptionsYear = 263,            // edits: the date first library lists are searched from
  kOptionsMonth = 264,
  kOptionsDay = 265,
  kOptionsTitleLimit = 266,      // edit: limit
  kOptionsTitleLimitOn = 267,    // check: titlelmt
  kOptionsTemporaryDate = 268,   // check: libscan
  kOptionsMailForum = 269,       // edit: mailforum
  kOptionsNewLibrariesOnly = 270,  // check: newlib
};

// Controls of family 88, the registration from a log with options.
enum : int {
  kAutoSetupSearch = 11,       // button: rebuild the room registration from the store
  kAutoSetupPath = 14,         // edit: the log file
  kAutoSetupBrowse = 15,       // button: file dialog
  kAutoSetupThreshold = 16,    // edit: min_mes
  kAutoSetupSkipRooms = 17,    // check
  kAutoSetupSkipLibraries = 18,  // check
  kAutoSetupHelp = 10,
};

// Controls of DIALOG_29, the outside terminal's registration template that the set-up's last step
// relabels for the registration from a log.
enum : int {
  kSetForumLogPrompt = 50,  // static
  kSetForumLogPath = 101,   // edit
  kSetForumLogBrowse = 102, // button
};

// Controls of DIALOG_24, the joined forums, and of DIALOG_40 when it lists all forums.
enum : int {
  kForumListRows = 101,  // list box (several rows may be chosen)
};

void AddForumRegistrationTemplates(TTemplateRegistry& registry);

}  // namespace res
