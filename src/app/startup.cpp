// Start-up choices made before the main window exists.
#include "app/startup.h"

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "app/command_line.h"
#include "mainwindow/command_switches.h"
#include "platform/dosfs/file.h"
#include "dll/message_text.h"
#include "settings/id_set_exchange.h"
#include "settings/id_sets.h"
#include "settings/member_id.h"
#include "settings/settings_location.h"
#include "settings/settings_values.h"
#include "settings/tables.h"

namespace {

// Makes the choices that must stand before the main window exists, reading the settings file
// directly. PrepareStartup takes the file name from the command line, swaps the member's terminal
// files when an ID is given, then derives the size class and from it the template. The readers
// share OpenSettingsFile, which tries the name as given and then the place FindSettingsFile
// reports. Notices are only collected on the way; ReportStartup shows them.
dosfs::TFile OpenSettingsFile(std::string_view iniName) {
  dosfs::TFile file = dosfs::TFile::Open(iniName, "rt");
  if (file) return file;
  if (std::optional<std::string> found = FindSettingsFile(iniName)) return dosfs::TFile::Open(*found, "rt");
  return {};
}

// The value of `key` in [MOKTUR] of the settings file, "" when there is none.
std::string MokturValueFromFile(std::string_view iniName, std::string_view key) {
  dosfs::TFile file = OpenSettingsFile(iniName);
  if (!file) return {};
  std::string line;
  // Without the section this loop uses up the file, so the next one reads nothing and the value
  // stays empty.
  while (ReadLine(file, line)) {
    if (line == "[MOKTUR]") break;
  }
  std::string value;
  while (ReadLine(file, line)) {
    // An empty line ends the section, so a key below it is not seen.
    if (line.empty()) break;
    // There is no break after a match: of duplicate keys the last one wins.
    if (GetIniKey(line) == key) value = std::string(GetIniValue(line));
  }
  return value;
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
  // Starts just below the [FONT] line; if that was not found, the file is at its end and class 12
  // stands.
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

std::optional<std::string> TerminalFolderAtStart(std::string_view iniName) {
  const std::string termpath = MokturValueFromFile(iniName, "termpath");
  // A termpath decides alone: whether VARIABLE.TXT is really in that folder is not checked here.
  if (!termpath.empty()) return dosfs::FolderOf(termpath);
  if (std::optional<std::string> variable = dosfs::SearchPath("VARIABLE.TXT")) return dosfs::FolderOf(*variable);
  return std::nullopt;
}

std::vector<TIdSetNotice> SwapMemberTerminalFiles(std::string_view memberId, std::string_view iniName) {
  std::vector<TIdSetNotice> notices;
  if (!IsValidMemberId(memberId)) return notices;
  idset::TExchangeRequest request;
  request.chosen = std::string(memberId);
  request.inUse = "";  // before the start, the standard set's files are live
  request.keepBackup = true;
  std::vector<idset::TLiveFile> files;
  // Without a folder only the terminal's INI file takes part in the exchange.
  if (std::optional<std::string> folder = TerminalFolderAtStart(iniName)) files.push_back(idset::TerminalVariableFile(*folder));
  files.push_back(idset::TerminalIniFile(dosfs::WindowsDirectory()));
  for (const idset::TLiveFile& file : files) {
    // Each file is exchanged on its own, so a notice about the first does not keep the second from
    // being tried.
    if (std::optional<TIdSetNotice> n = ExchangeNotice(idset::ExchangeLiveFile(file, request), idset::LivePath(file))) {
      notices.push_back(*n);
    }
  }
  return notices;
}

TStartupChoice PrepareStartup(std::string_view commandLine) {
  TStartupChoice choice;
  choice.iniName = SettingsFileName(commandLine);
  std::string id = MemberIdOf(commandLine);
  // Needs the settings file name from the step above, because the terminal's folder is looked up
  // in that file.
  if (!id.empty()) choice.notices = SwapMemberTerminalFiles(id, choice.iniName);
  choice.sizeClass = DialogSizeClassFromFile(choice.iniName);
  choice.mainTemplate = MainWindowTemplate(choice.sizeClass);
  choice.icon = IconNumber(commandLine);
  return choice;
}

void ReportStartup(const TStartupChoice& choice) {
  TIdSetResult result;
  // The notices are wrapped in a result because ShowIdSetNotices takes one; its other fields keep
  // their defaults.
  result.notices = choice.notices;
  ShowIdSetNotices(result, Message());
}
