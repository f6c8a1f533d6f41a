// Start-up choices made before the main window exists.
#include "app/startup.h"

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "helpers/file_ops.h"
#include "app/command_line.h"
#include "mainwindow/command_switches.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"
#include "settings/settings_location.h"
#include "settings/settings_values.h"
#include "settings/tables.h"

namespace {

// The folder part of a path with its separator ("dir/" of "dir/variable.txt"), "" when none.
std::string_view FolderWithSeparator(std::string_view path) {
  std::size_t slash = cp932::FindLastChar(path, '/');
  std::size_t back = cp932::FindLastChar(path, '\\');
  std::size_t cut = slash == std::string_view::npos ? back
                    : back == std::string_view::npos ? slash
                                                     : (slash > back ? slash : back);
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1);
}

dosfs::TFile OpenSettingsFile(std::string_view iniName) {
  dosfs::TFile file = dosfs::TFile::Open(iniName, "rt");
  if (file) return file;
  if (std::optional<std::string> found = FindSettingsFile(iniName)) return dosfs::TFile::Open(*found, "rt");
  return {};
}

}  // namespace

std::int16_t DialogSizeClassFromFile(std::string_view iniName) {
  std::int16_t sizeClass = 12;
  dosfs::TFile file = OpenSettingsFile(iniName);
  if (!file) return sizeClass;
  std::string line;
  while (ReadLine(file, line)) {
    if (line == "[FONT]") break;
  }
  while (ReadLine(file, line)) {
    if (line.empty()) break;
    // The 16-bit height the settings object keeps, so that both readers choose the same class.
    if (GetIniKey(line) == "font1_point") sizeClass = SizeClassOfHeight(settings::ParseShort(GetIniValue(line)));
  }
  return sizeClass;
}

const char* MainWindowTemplate(std::int16_t sizeClass) {
  if (sizeClass == 10) return "DIALOG_101";
  if (sizeClass == 14) return "DIALOG_201";
  return "DIALOG_1";
}

void SwapMemberTerminalFiles(std::string_view memberId) {
  if (!IsValidMemberId(memberId)) return;
  const std::string id(memberId);
  if (std::optional<std::string> variable = dosfs::SearchPath("variable.txt")) {
    std::string backup = variable->substr(0, variable->size() >= 3 ? variable->size() - 3 : 0) + "bak";
    dosfs::Remove(backup);
    dosfs::Rename(*variable, backup);
    CopyFileTo(std::string(FolderWithSeparator(*variable)) + id + ".var", *variable);
  }
  const std::string windows = dosfs::WindowsDirectory();
  const std::string ini = dosfs::Join(windows, "SARFUNDO.INI");
  const std::string bak = dosfs::Join(windows, "SARFUNDO.BAK");
  dosfs::Remove(bak);
  dosfs::Rename(ini, bak);
  CopyFileTo(dosfs::Join(windows, id + ".sfu"), ini);
}

TStartupChoice PrepareStartup(std::string_view commandLine) {
  TStartupChoice choice;
  choice.iniName = SettingsFileName(commandLine);
  std::string id = MemberIdOf(commandLine);
  if (!id.empty()) SwapMemberTerminalFiles(id);
  choice.sizeClass = DialogSizeClassFromFile(choice.iniName);
  choice.mainTemplate = MainWindowTemplate(choice.sizeClass);
  choice.icon = IconNumber(commandLine);
  return choice;
}
