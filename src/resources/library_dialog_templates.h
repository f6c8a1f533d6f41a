// The templates of the library's dialogs that the main menu and the timer open, in the library's
// own resource range (7000 + the number the opener gives), with their control ids.
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids shared by the library dialogs: 1 OK, 2 cancel, 10 the help button "&?".
namespace libdlg {
enum : int {
  kList = 101,    // the dialog's main list
  kField = 102,   // its main edit field (or second list, as each dialog says)
  kField2 = 103,
  kField3 = 104,
  kOption = 105,  // check boxes and further buttons
  kOption2 = 106,
  kOption3 = 107,
  kPrompt = 110,  // a static the dialog words itself
  kStatus = 111,  // a static the dialog fills (results, dates)
};
}  // namespace libdlg

inline constexpr int kLibraryBase = 7000;  // the library's resources: 7000 + the opener's number

// The library template families by the number the menu gives (their resources are 7000 + N).
enum : int {
  kTemplateConvert = 20,
  kTemplateProfile = 21,
  kTemplateListAndField = 23,  // shareware remittance and forum withdrawal
  kTemplateScript = 35,
  kTemplateWeekNews = 38,
  kTemplateFileFinder = 41,
  kTemplateIdSearch = 45,
  kTemplateTopic = 48,
  kTemplateTelnet = 50,
  kTemplateLibSearch = 52,
  kTemplateOldLog = 57,
  kTemplateHandle = 58,
  kTemplateCheckShare = 60,
  kTemplateMerge = 62,
  kTemplateDividedForum = 68,
  kTemplateBookmark = 71,
  kTemplateForumAnn = 72,
  kTemplateCutMail = 73,
  kTemplatePhoneLog = 74,
  kTemplateForumGroup = 77,
  kTemplateMacroList = 83,
};
// The two families the menu opens by name.
inline constexpr const char* kTemplateAbout = "DIALOG_6";
inline constexpr const char* kTemplateArchive = "DIALOG_15";

void AddLibraryDialogTemplates(TTemplateRegistry& registry);

}  // namespace res
