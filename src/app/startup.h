// The start-up choices made before the main window exists: the settings file name, the member's
// terminal files swapped in, the dialog size class from [FONT], the main template and the icon.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Dialog size class from the [FONT] section of the settings file `iniName`, opened in the current
// directory or found along PATH or in the Windows directory: font1_point -13 or more gives 10, -16 to -14 gives 12, below -16
// gives 14; 12 when there is no file, no [FONT] or no font1_point.
std::int16_t DialogSizeClassFromFile(std::string_view iniName);

// Template of the main window for a size class: "DIALOG_101" (10), "DIALOG_201" (14), else "DIALOG_1".
const char* MainWindowTemplate(std::int16_t sizeClass);

// Swaps in the member's copies of the outside terminal's files: "variable.txt" (found in the current
// directory or along PATH) goes to its ".bak" name and "<dir><ID>.var" is copied over it; in the
// Windows directory "SARFUNDO.INI" goes to "SARFUNDO.BAK" and "<ID>.sfu" is copied over it. Does
// nothing unless `memberId` is a valid member ID. A missing source leaves the target missing.
void SwapMemberTerminalFiles(std::string_view memberId);

struct TStartupChoice {
  std::string iniName;          // settings file name
  std::int16_t sizeClass = 12;  // dialog size class
  std::string mainTemplate;     // template of the main window
  std::int16_t icon = 1;        // frame icon (the line as typed)
};

// InitMainWindow's choices for the command line as typed; swaps the member's terminal files in
// when the first word is a member ID.
TStartupChoice PrepareStartup(std::string_view commandLine);
