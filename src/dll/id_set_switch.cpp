// The switch to another ID set and the notices about ID sets.
#include "dll/id_set_switch.h"

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"
#include "settings/forum_table.h"
#include "settings/id_sets.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"

namespace {

bool IsFile(const std::string& path) { return dosfs::Exists(path) && !dosfs::IsDirectory(path); }

// Saves the set in use and notes the chosen one for the next start. False (nothing switched) when
// the set in use could not be saved.
bool SaveSetInUse(TCominit& com, const std::string& name, TIdSetResult& result) {
  TInitial& s = *com.ini;
  if (!com.Save()) {
    result.notices.push_back({msg::kErrorIdSetSaveFirst, com.TurPath()});
    return false;
  }
  const std::string kept = s.previd;
  s.previd = name;
  if (!s.Save()) {
    s.previd = kept;
    result.notices.push_back({msg::kErrorIdSetSaveFirst, s.inipath});
    return false;
  }
  if (!idset::StorePreviousSet(s, name)) {
    result.notices.push_back({msg::kErrorIdSetPrevious, idset::SettingsFilePath(s, "")});
  }
  return true;
}

// Loads the set's settings file in place of the current one. False (settings and `inipath` as
// they were) when it cannot be read.
bool LoadSetSettings(TInitial& s, const std::string& name) {
  const std::string path = idset::SettingsFilePath(s, name);
  const std::string keptPath = s.inipath;
  const std::string keptName = s.iniName;
  // Load would look for a file it cannot open elsewhere, or make an empty one.
  if (!dosfs::TFile::Open(path, "rt")) return false;
  s.inipath = path;
  s.iniName = idset::CopyStem(name) + ".INI";
  if (!s.Load()) {
    s.inipath = keptPath;
    s.iniName = keptName;
    return false;
  }
  s.inipath = path;  // the file may name another path
  s.libraryView = false;
  if (!s.browsekeep) s.viewer = false;
  return true;
}

void ExchangeTerminalFiles(const TInitial& s, const std::string& inUse, const std::string& name,
                           TIdSetResult& result) {
  idset::TExchangeRequest request;
  request.chosen = name;
  request.inUse = inUse;
  request.legacyStandardStem = s.user_id;
  for (const idset::TLiveFile& file : {idset::TerminalVariableFile(idset::TerminalDirectory(s)),
                                       idset::TerminalIniFile(dosfs::WindowsDirectory())}) {
    const idset::TExchangeStatus status = idset::ExchangeLiveFile(file, request);
    if (std::optional<TIdSetNotice> notice = ExchangeNotice(status, idset::LivePath(file))) {
      result.notices.push_back(*notice);
    }
  }
}

}  // namespace

TIdSetResult SwitchUserId(TCominit& com, std::string_view nameView, bool saveFirst) {
  TIdSetResult result;
  TInitial& s = *com.ini;
  const std::string name(nameView);
  if (!idset::IsSetName(name)) {
    result.notices.push_back({msg::kErrorIdSetStoredName, name});
    return result;
  }
  const std::string inUse = saveFirst ? s.previd : std::string();
  const std::string path = idset::SettingsFilePath(s, name);
  // A set without a settings file is not switched to; at start-up the standard set then stays, and
  // the next start does not try again.
  auto refuse = [&]() {
    if (saveFirst) {
      s.previd = inUse;
      result.notices.push_back({msg::kErrorIdSetNoSettings, path});
    } else {
      s.previd.clear();
      com.Load();
      result.notices.push_back({msg::kErrorIdSetStoredMissing, path});
    }
    return result;
  };
  if (!s.inishare && !IsFile(path)) return refuse();
  if (saveFirst && !SaveSetInUse(com, name, result)) return result;
  if (!s.inishare) {
    if (!LoadSetSettings(s, name)) return refuse();
    result.forumTableFull = !upkeep::GetForum(s);
  }
  s.previd = name;
  result.done = true;
  if (s.terminal) {
    s.engineId = name;
    com.Load();
    return result;
  }
  s.engineId.clear();
  com.Load();
  ExchangeTerminalFiles(s, inUse, name, result);
  return result;
}

std::optional<TIdSetNotice> ExchangeNotice(idset::TExchangeStatus status, const std::string& livePath) {
  switch (status) {
    case idset::TExchangeStatus::MissingCopy: return TIdSetNotice{msg::kErrorIdSetCopyMissing, livePath};
    case idset::TExchangeStatus::Failed: return TIdSetNotice{msg::kErrorIdSetExchange, livePath};
    default: return std::nullopt;
  }
}

void ShowIdSetNotices(const TIdSetResult& result, const Message& texts) {
  for (const TIdSetNotice& n : result.notices) {
    win::MessageBox(texts.GetError(n.error) + n.detail, texts.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  if (result.forumTableFull) {
    win::MessageBox(upkeep::kTableFullText, upkeep::kTableFullCaption, win::MB_OK | win::MB_ICONSTOP);
  }
}
