// The templates of the settings notebook (family 84) and of its user page (family 85).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Template families, by their 12-point member.
enum : int {
  kNotebookFamily = 84,
  kUserPageFamily = 85,
};

// Control ids of the notebook: each button opens one group of settings.
enum : int {
  kNotebookUserPage = 101,
  kNotebookDirectories = 102,
  kNotebookEngineSettings = 103,
  kNotebookInternet = 104,
  kNotebookTimer = 105,
  kNotebookBasicFiles = 106,
  kNotebookDuringPatrol = 107,
  kNotebookForumOptions = 108,
  kNotebookEngineOptions = 109,
  kNotebookFont = 110,
  kNotebookBackground = 111,
  kNotebookCustomizeGroup = 112,
  kNotebookLogFetching = 113,
  kNotebookLineConnection = 114,
  kNotebookBuiltInFunctions = 115,
  kNotebookTerminal = 116,
  kNotebookWindowSizes = 189,
  kNotebookBrowser = 11,
  kNotebookAutoRegistration = 12,
  kNotebookHelp = 10,
};

// Control ids of the user page.
enum : int {
  kUserName = 101,
  kUserId = 102,
  kUserPassword = 103,
  kUserId2 = 104,
  kUserPassword2 = 105,
  kUserDisclose = 106,
};

void AddSettingsNotebookTemplates(TTemplateRegistry& registry);

}  // namespace res
