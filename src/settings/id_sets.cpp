// Where the ID sets' files are, which sets exist, and the set a start resumes.
#include "settings/id_sets.h"

#include <memory>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "settings/id_set_exchange.h"
#include "settings/initial.h"
#include "settings/member_id.h"

namespace idset {

namespace {

// Added after the whole name, extension included: ABCD1234.INI becomes ABCD1234.INI.BAK. Replacing
// the extension would give the .INI and .TUR files of one set the same backup name.
constexpr std::string_view kBackupSuffix = ".BAK";

// Cuts off as many characters as FolderOf returns, plus one separator if it stands there, so it
// works whether or not the folder ends in one. Relies on the folder being a leading part of
// `path`.
std::string BaseName(std::string_view path) {
  const std::string folder = dosfs::FolderOf(path);
  std::size_t skip = folder.size();
  if (skip < path.size() && (path[skip] == '/' || path[skip] == '\\')) ++skip;
  return std::string(path.substr(skip));
}

// The file name without its extension ("ABCD1234" of "ABCD1234.TUR").
std::string_view Stem(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// The one list of a set's files. IdSetExists and MoveIdSetToBackup both go through it, so a file
// kind added here is covered by both.
std::vector<std::string> SetFiles(const TInitial& s, std::string_view name) {
  return {SettingsFilePath(s, name), CommunicationFilePath(s, name),
          CopyPath(TerminalVariableFile(TerminalDirectory(s)), name),
          CopyPath(TerminalIniFile(dosfs::WindowsDirectory()), name)};
}

bool IsFile(const std::string& path) { return dosfs::Exists(path) && !dosfs::IsDirectory(path); }

// Loads the standard settings file into an object of its own, lets `change` alter it and saves it
// when `change` says so.
template <class TChange>
bool RewriteStandardFile(const TInitial& s, TChange change) {
  if (UsesStandardSettingsFile(s)) return true;
  const std::string path = SettingsFilePath(s, "");
  // Must come before Load: for a missing path, TInitial::Open would search other folders or create
  // a new file.
  if (!IsFile(path)) return true;
  // The tables, 300 forums among them, lie inside the object itself, so it goes on the heap rather
  // than the stack.
  auto standard = std::make_unique<TInitial>();
  standard->inipath = path;
  standard->iniName = std::string(kStandardStem) + ".INI";
  if (!standard->Load()) return false;
  // A refusal by `change` means there is nothing to write, which counts as success and leaves the
  // file and its backup untouched.
  if (!change(*standard)) return true;
  return standard->Save();
}

}  // namespace

bool IsSetName(std::string_view name) { return name.empty() || IsValidMemberId(name); }

std::string SettingsDirectory(const TInitial& s) { return dosfs::FolderOf(s.inipath); }

std::string TerminalDirectory(const TInitial& s) { return dosfs::FolderOf(s.termpath); }

std::string SettingsFilePath(const TInitial& s, std::string_view set) {
  return dosfs::Join(SettingsDirectory(s), CopyStem(set) + ".INI");
}

std::string CommunicationFilePath(const TInitial& s, std::string_view set) {
  return dosfs::Join(SettingsDirectory(s), CopyStem(set) + ".TUR");
}

bool UsesStandardSettingsFile(const TInitial& s) {
  return cp932::EqualsNoCase(BaseName(s.inipath), std::string(kStandardStem) + ".INI");
}

std::vector<std::string> ListIdSets(const TInitial& s) {
  // A path without a folder part yields an empty directory, which is listed as the current one.
  const std::vector<dosfs::DirEntry> entries =
      s.terminal ? dosfs::List(SettingsDirectory(s).empty() ? "." : SettingsDirectory(s), "*.TUR")
                 : dosfs::List(TerminalDirectory(s).empty() ? "." : TerminalDirectory(s), "*.VAR");
  std::vector<std::string> names;
  for (const dosfs::DirEntry& e : entries) {
    if (e.isDirectory) continue;
    const std::string_view stem = Stem(e.name);
    if (!IsValidMemberId(stem)) continue;
    bool listed = false;
    // The first spelling found is kept; later files that SameSet takes for the same set are
    // dropped.
    for (const std::string& n : names) listed = listed || SameSet(n, stem);
    if (!listed) names.emplace_back(stem);
  }
  return names;
}

bool IdSetExists(const TInitial& s, std::string_view name) {
  for (const std::string& path : SetFiles(s, name)) {
    if (dosfs::Exists(path)) return true;
  }
  return false;
}

std::vector<std::string> MoveIdSetToBackup(const TInitial& s, std::string_view name) {
  std::vector<std::string> failed;
  // The empty name of the standard set stops here too, so its files are not moved. The empty
  // result then means that nothing was done.
  if (!IsValidMemberId(name)) return failed;
  for (const std::string& path : SetFiles(s, name)) {
    if (!IsFile(path)) continue;
    const std::string backup = path + std::string(kBackupSuffix);
    // Remove runs only after a complete copy. If the removal fails, both files remain and the path
    // is reported; the loop goes on with the other files either way.
    if (!CopySetFile(path, backup) || dosfs::Remove(path) != dosfs::Error::None) {
      failed.push_back(path);
    }
  }
  return failed;
}

bool StorePreviousSet(const TInitial& s, std::string_view name) {
  return RewriteStandardFile(s, [&](TInitial& standard) {
    // Compared exactly, unlike in ForgetPreviousSet, so a changed spelling of the same set is
    // still written.
    if (standard.previd == name) return false;
    standard.previd = std::string(name);
    return true;
  });
}

bool ForgetPreviousSet(const TInitial& s, std::string_view name) {
  return RewriteStandardFile(s, [&](TInitial& standard) {
    if (!SameSet(standard.previd, name)) return false;
    standard.previd.clear();
    return true;
  });
}

}  // namespace idset
