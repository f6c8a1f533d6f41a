// Reading the outside terminal's INI file, its script and its variable file.
#include "terminal/terminal_profile.h"

#include "dll/engine/patrol_plan.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"

namespace terminal {
namespace {

// Turns line-based text files into the settings, commands and member data that a patrol run needs.
// The profile comes first, since its script folder and file name locate the script whose commands
// are then read. Both of these readers return false with a reason in `error`, and the output may
// be partly filled by then. Member data has its own reader and writer, which share one key=value
// file in the program's folder.
constexpr const char* kVariableFile = "VARIABLE.TXT";

// The key=value lines of `section` (up to an empty line or the next "[" line).
std::vector<std::pair<std::string, std::string>> Section(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<std::pair<std::string, std::string>> keys;
  bool in = false;
  for (const std::string& line : lines) {
    // The header is tested last in the loop, so its own line neither ends the section nor becomes
    // a key. With [A], x=1, an empty line and y=2, only x is returned.
    if (in && (line.empty() || line.starts_with("["))) break;
    if (in) keys.emplace_back(std::string(GetIniKey(line)), std::string(GetIniValue(line)));
    if (line == "[" + name + "]") in = true;
  }
  return keys;
}

// Section gives an empty list both for a missing section and for one without keys; this tells the
// two apart.
bool HasSection(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (line == "[" + name + "]") return true;
  return false;
}

}  // namespace

bool ReadProfile(const std::string& host, TProfile& profile, std::string& error) {
  std::optional<std::string> ini = dosfs::SearchPath("SARFUNDO.INI");
  if (!ini) {
    const std::string windows = dosfs::Join(dosfs::WindowsDirectory(), "SARFUNDO.INI");
    if (dosfs::Exists(windows)) ini = windows;
  }
  std::vector<std::string> lines;
  // The test of `ini` must come first, because the optional is dereferenced right after it.
  if (!ini || !engine::ReadTextLines(*ini, lines)) {
    error = "SARFUNDO.INI not found";
    return false;
  }
  profile.iniPath = *ini;
  for (const auto& [key, value] : Section(lines, "SarFundo")) {
    if (key == "ScriptPath") profile.scriptPath = value;
    if (key == "LogPath") profile.logPath = value;
  }
  if (!HasSection(lines, host)) {
    error = "SARFUNDO.INI has no host section [" + host + "]";
    return false;
  }
  for (const auto& [key, value] : Section(lines, host)) {
    // An empty ScriptFile keeps the default name from TProfile. An empty DialNo is accepted here,
    // as MOKTUR_SERVICE can supply the address later.
    if (key == "ScriptFile" && !value.empty()) profile.scriptFile = value;
    if (key == "DialNo") profile.dialNo = value;
  }
  if (profile.scriptPath.empty() || profile.logPath.empty()) {
    error = "SARFUNDO.INI names no ScriptPath or LogPath";
    return false;
  }
  return true;
}

bool ReadScript(const std::string& path, std::vector<std::string>& commands, std::string& error) {
  std::vector<std::string> lines;
  if (!engine::ReadTextLines(path, lines) || lines.empty()) {
    error = "cannot read the script " + path;
    return false;
  }
  // The length test keeps substr within the line. The rest from offset 70 must equal the version
  // exactly, so a matching line has 74 characters.
  if (lines[0].size() <= kVersionOffset || lines[0].substr(kVersionOffset) != kScriptVersion) {
    error = "the script " + path + " is not of version " + std::string(kScriptVersion);
    return false;
  }
  commands.clear();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty() && line[0] != ';') commands.push_back(line);
  }
  return true;
}

TMembers ReadMembers(const std::string& folder) {
  TMembers m;
  std::vector<std::string> lines;
  // The result is ignored on purpose: with no file there are no lines, and all four fields stay
  // empty.
  engine::ReadTextLines(dosfs::Join(folder, kVariableFile), lines);
  for (const std::string& line : lines) {
    const std::string key(GetIniKey(line));
    const std::string value(GetIniValue(line));
    if (key == "ID1") m.id1 = value;
    if (key == "PASSWORD1") m.password1 = value;
    if (key == "ID2") m.id2 = value;
    if (key == "PASSWORD2") m.password2 = value;
  }
  return m;
}

bool WriteMembers(const std::string& folder, const TMembers& m) {
  dosfs::TReplaceFile out(dosfs::Join(folder, kVariableFile), true, dosfs::Access::Private);
  if (!out.IsOpen()) return false;
  // All four keys are written each time, so a caller changing one password must pass the other
  // values too.
  out.File().Write("ID1=" + m.id1 + "\nPASSWORD1=" + m.password1 + "\nID2=" + m.id2 + "\nPASSWORD2=" + m.password2 + "\n");
  return out.Commit();
}

}  // namespace terminal
