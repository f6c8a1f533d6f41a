// The main window's template family DIALOG_1, the main menu "MAINMENU" and the placeholder template
// of windows that are not built yet.
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_1.
enum : int {
  kMainList = 101,
  kMokToggle = 102,
  kMailButton = 103,
  kBrowseButton = 104,
  kPatrolButton = 105,
  kSetupModeButton = 106,
  kSupplementButton = 107,
  kMokButton = 108,
  kMidSpeedRadio = 109,
  kTcpIpRadio = 110,
  kTopButton = 111,
  kPersonalIdRadio = 112,
  kModeButton3 = 113,
  kModeButton4 = 114,
  kStatusLine = 115,
  kBusinessIdRadio = 116,
  kModeButton2 = 161,
  kModeButton1 = 162,
  kModeButton5 = 163,
  kHighSpeedRadio = 276,
  kLowSpeedRadio = 277,
  kNormalRadio = 278,
  kNoLogoutRadio = 279,
  kLoginOnlyRadio = 280,
  kSetupButton = 301,
  kIdSelButton = 358,
};

// Commands of "MAINMENU" that the main window itself refers to.
enum : int {
  kCmExit = 306,
  kCmFirstMonth = 343,  // 343..354: months 1..12
  kCmLastMonth = 354,
  kCmLatestLog = 355,
  kCmTitleAgent = 377,
};

// The template of a window whose own layout is not built yet: an empty window with a close button.
inline constexpr const char* kPlaceholderTemplate = "PLACEHOLDER";

void AddMainWindowTemplates(TTemplateRegistry& registry);
void AddMainMenu(TTemplateRegistry& registry);

}  // namespace res
