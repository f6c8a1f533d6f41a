// The command line as the program receives it: its form on Linux and the settings file it chooses.
#pragma once

#include <string>
#include <string_view>

// The program's arguments (without the program name) joined with single blanks, at most 511 bytes.
std::string JoinArguments(int argc, const char* const* argv);

// "<ID>.INI" when the first word of the line is a valid member ID (8 letters or digits), else
// "MOKTUR.INI". A line that begins with "/" has no member ID.
std::string SettingsFileName(std::string_view commandLine);
// The member ID of the first word, or "" when there is none.
std::string MemberIdOf(std::string_view commandLine);
