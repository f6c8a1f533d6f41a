// The start-up choices made before the main window exists: the settings file name, the member's
// terminal files swapped in, the dialog size class from [FONT], the main template and the icon.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dll/id_set_switch.h"

// Dialog size class from the [FONT] section of the settings file `iniName`, opened in the current
// directory or found along PATH or in the Windows directory: font1_point -13 or more gives 10, -16 to -14 gives 12, below -16
// gives 14; 12 when there is no file, no [FONT] or no font1_point.
std::int16_t DialogSizeClassFromFile(std::string_view iniName);

// Template of the main window for a size class: "DIALOG_101" (10), "DIALOG_201" (14), else "DIALOG_1".
const char* MainWindowTemplate(std::int16_t sizeClass);

// The folder of the outside terminal's VARIABLE.TXT for the settings file `iniName` (found as for
// the size class): the folder of its `termpath`; without one, where VARIABLE.TXT is found in the
// current directory or along PATH; nullopt when neither names a folder.
std::optional<std::string> TerminalFolderAtStart(std::string_view iniName);

// Swaps in the member's copies of the outside terminal's files: VARIABLE.TXT (in the folder
// TerminalFolderAtStart gives) for <ID>.VAR, and SARFUNDO.INI of the Windows directory for
// <ID>.SFU. Each live file first goes to the copy of the set it belongs to (its marker; the
// standard set without one) and to its ".BAK" name; a live file that already belongs to the member
// ID, or whose member copy is missing, stays. Nothing happens unless `memberId` is a valid member
// ID. Returns what the member must be told.
std::vector<TIdSetNotice> SwapMemberTerminalFiles(std::string_view memberId, std::string_view iniName);

struct TStartupChoice {
  std::string iniName;          // settings file name
  std::int16_t sizeClass = 12;  // dialog size class
  std::string mainTemplate;     // template of the main window
  std::int16_t icon = 1;        // frame icon (the line as typed)
  std::vector<TIdSetNotice> notices;  // about the member's terminal files, for the member
};

// InitMainWindow's choices for the command line as typed; swaps the member's terminal files in
// when the first word is a member ID.
TStartupChoice PrepareStartup(std::string_view commandLine);
// Shows the start-up's notices in message boxes.
void ReportStartup(const TStartupChoice& choice);
