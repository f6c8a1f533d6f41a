// The command line as the program receives it: the arguments joined, and the settings file that
// its first word chooses.
#include "app/command_line.h"

#include "mainwindow/command_switches.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return std::string(cp932::SafeCut(line, kCommandLineMax));
}

std::string MemberIdOf(std::string_view commandLine) {
  std::string_view word = FirstCommandWord(commandLine);
  return IsValidMemberId(word) ? std::string(word) : std::string();
}

std::string SettingsFileName(std::string_view commandLine) {
  std::string id = MemberIdOf(commandLine);
  return id.empty() ? std::string("MOKTUR.INI") : id + ".INI";
}
