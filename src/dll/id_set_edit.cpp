// Adding and deleting ID sets.
#include "dll/id_set_edit.h"

#include <vector>

#include "dll/communication_settings.h"
#include "platform/dosfs/dosfs.h"
#include "settings/id_set_exchange.h"
#include "settings/id_sets.h"
#include "settings/initial.h"
#include "settings/member_id.h"

namespace {

// The files an Add has made, removed again unless it completes.
class TMadeFiles {
 public:
  // Runs on every way out of AddIdSet, so an early return after a failure needs no cleanup of its
  // own.
  ~TMadeFiles() {
    if (keep_) return;
    for (const std::string& path : made_) dosfs::Remove(path);
  }
  void Add(std::string path) { made_.push_back(std::move(path)); }
  void Keep() { keep_ = true; }

 private:
  std::vector<std::string> made_;
  bool keep_ = false;
};

// Save works on the live settings, so path and name are swapped for the call and put back whether
// it succeeded or not.
bool SaveSettingsAs(TInitial& s, const std::string& path, const std::string& name) {
  const std::string keptPath = s.inipath;
  const std::string keptName = s.iniName;
  s.inipath = path;
  s.iniName = name + ".INI";
  // Save puts a file it cannot write where Open finds or creates one: that is no copy here.
  const bool saved = s.Save() && s.inipath == path;
  s.inipath = keptPath;
  s.iniName = keptName;
  return saved;
}

bool SaveCommunicationAs(TCominit& com, const std::string& name) {
  TInitial& s = *com.ini;
  // engineId stands for the new set only while com.Save runs; the set in use gets its own value
  // back in either case.
  const std::string kept = s.engineId;
  s.engineId = name;
  const bool saved = com.Save();
  s.engineId = kept;
  return saved;
}

}  // namespace

TIdSetResult AddIdSet(TCominit& com, std::string_view nameView) {
  TIdSetResult result;
  TInitial& s = *com.ini;
  const std::string name(nameView);
  if (!IsValidMemberId(name)) {
    result.notices.push_back({msg::kErrorIdSetName, ""});
    return result;
  }
  // Both refusals come before the first write, so there is nothing to undo yet.
  if (idset::IdSetExists(s, name)) {
    result.notices.push_back({msg::kErrorIdSetExists, ""});
    return result;
  }
  TMadeFiles made;
  auto fail = [&](const std::string& path) {
    result.notices.push_back({msg::kErrorIdSetNotMade, path});
    return result;
  };
  const std::string ini = idset::SettingsFilePath(s, name);
  if (!SaveSettingsAs(s, ini, name)) return fail(ini);
  // A file is noted only after it has been written; on a later failure the destructor of `made`
  // removes the ones noted so far.
  made.Add(ini);
  if (s.terminal) {
    const std::string tur = idset::CommunicationFilePath(s, name);
    if (!SaveCommunicationAs(com, name)) return fail(tur);
    made.Add(tur);
  } else {
    for (const idset::TLiveFile& file : {idset::TerminalVariableFile(idset::TerminalDirectory(s)),
                                         idset::TerminalIniFile(dosfs::WindowsDirectory())}) {
      const std::string live = idset::LivePath(file);
      // A live file that does not exist is no failure: the new set is simply made without that
      // copy.
      if (!dosfs::Exists(live)) continue;
      const std::string copy = idset::CopyPath(file, name);
      if (!idset::CopySetFile(live, copy)) return fail(copy);
      made.Add(copy);
    }
  }
  // Must stay after the last step that can fail, as from here on nothing is removed.
  made.Keep();
  result.done = true;
  return result;
}

TIdSetResult DeleteIdSet(TCominit& com, std::string_view nameView) {
  TIdSetResult result;
  const TInitial& s = *com.ini;
  const std::string name(nameView);
  // The set in use is refused first, before any of its files could be moved.
  if (!IsValidMemberId(name) || idset::SameSet(name, s.previd)) {
    result.notices.push_back({msg::kErrorIdSetInUse, ""});
    return result;
  }
  std::string notMoved;
  // The call returns the files it could not move. Even one ends the deletion with `done` false and
  // `previd` in the standard file untouched; the notice lists each on its own line.
  for (const std::string& path : idset::MoveIdSetToBackup(s, name)) notMoved += "\n" + path;
  if (!notMoved.empty()) {
    result.notices.push_back({msg::kErrorIdSetNotMoved, notMoved});
    return result;
  }
  // The files have been moved by now, so a failure here adds a notice but the deletion still
  // counts as done.
  if (!idset::ForgetPreviousSet(s, name)) {
    result.notices.push_back({msg::kErrorIdSetPrevious, idset::SettingsFilePath(s, "")});
  }
  result.done = true;
  return result;
}
