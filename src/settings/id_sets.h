// The ID sets of a member with several member IDs: where each set's files are, which sets exist,
// moving a deleted set's files aside, and the set a start without a member ID resumes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TInitial;

namespace idset {

// A set name: "" (the standard set) or a member ID of 8 letters or digits. Nothing else ever
// names a file.
bool IsSetName(std::string_view name);

// The settings directory: the folder of `inipath`, where the sets' N.INI and N.TUR files are.
std::string SettingsDirectory(const TInitial& settings);
// The outside terminal's folder: the folder of `termpath`, where VARIABLE.TXT and the N.VAR copies are.
std::string TerminalDirectory(const TInitial& settings);
// The settings file of a set: <settings directory>/N.INI, MOKTUR.INI for the standard set.
std::string SettingsFilePath(const TInitial& settings, std::string_view set);
// The engine's communication settings of a set: <settings directory>/N.TUR.
std::string CommunicationFilePath(const TInitial& settings, std::string_view set);
// True when `inipath` is the standard set's settings file (its name is MOKTUR.INI).
bool UsesStandardSettingsFile(const TInitial& settings);

// The named sets, as their files show them: with the built-in engine (`terminal`) the N.TUR files of
// the settings directory, with the outside terminal the N.VAR copies of its folder. Only member IDs
// are listed (never MOKTUR's own files), each once.
std::vector<std::string> ListIdSets(const TInitial& settings);
// True when any file of the set exists: N.INI, N.TUR, N.VAR or N.SFU.
bool IdSetExists(const TInitial& settings, std::string_view name);

// Moves every existing file of the named set to its name with ".BAK" added (an older ".BAK" is
// replaced; the file is removed only once its ".BAK" copy is complete). Returns the files that
// could not be moved (they stay as they were).
std::vector<std::string> MoveIdSetToBackup(const TInitial& settings, std::string_view name);

// The set that a start without a member ID resumes is `previd` of the standard settings file.
// Writes `name` there (load and save of that file). Nothing is done when the file does not exist,
// or when it is the file in use: `settings` itself then holds `previd` and saves it. False when the
// file exists but could not be written.
bool StorePreviousSet(const TInitial& settings, std::string_view name);
// Clears it there when it names `name`. False when the file exists but could not be written.
bool ForgetPreviousSet(const TInitial& settings, std::string_view name);

}  // namespace idset
