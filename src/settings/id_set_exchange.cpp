// The exchange of a live terminal file with the ID sets' copies, and its owner marker.
#include "settings/id_set_exchange.h"

#include <memory>

#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"

namespace idset {

namespace {

constexpr char kMoveMark = '>';  // "OWNER>CHOSEN": an exchange that had not finished

// The marker names a set by its stem; anything else is no marker.
std::optional<std::string> SetOfStem(std::string_view stem) {
  if (cp932::EqualsNoCase(stem, kStandardStem)) return std::string();
  if (IsValidMemberId(stem)) return std::string(stem);
  return std::nullopt;
}

std::string MarkerPath(const TLiveFile& f) { return dosfs::Join(f.folder, f.markerName); }

bool IsFile(const std::string& path) { return dosfs::Exists(path) && !dosfs::IsDirectory(path); }

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadAll(const std::string& path) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (std::size_t n = in.Read(buffer, sizeof buffer)) bytes.append(buffer, n);
  if (std::ferror(in.Stream())) return std::nullopt;
  return bytes;
}

// The marker's line without its line end: "ABCD1234" or "MOKTUR>ABCD1234".
std::optional<std::string> ReadMarker(const TLiveFile& f) {
  std::optional<std::string> bytes = ReadAll(MarkerPath(f));
  if (!bytes) return std::nullopt;
  std::string line = bytes->substr(0, bytes->find_first_of("\r\n"));
  return line;
}

bool WriteMarker(const TLiveFile& f, const std::string& line) {
  dosfs::TReplaceFile out(MarkerPath(f), true);
  if (!out.IsOpen()) return false;
  out.File().Write(line + "\n");
  return out.Commit();
}

// Writes `from`'s bytes to a temporary beside `to`, which the caller commits (or drops).
std::unique_ptr<dosfs::TReplaceFile> Stage(const std::string& from, const std::string& to) {
  dosfs::TFile in = dosfs::TFile::Open(from, "rb");
  if (!in) return nullptr;
  auto out = std::make_unique<dosfs::TReplaceFile>(to, false, dosfs::Access::Private);
  if (!out->IsOpen()) return nullptr;
  char buffer[65536];
  while (std::size_t n = in.Read(buffer, sizeof buffer)) {
    if (!out->File().Write(std::string_view(buffer, n))) return nullptr;
  }
  if (std::ferror(in.Stream())) return nullptr;
  return out;
}

}  // namespace

bool CopySetFile(const std::string& from, const std::string& to) {
  std::unique_ptr<dosfs::TReplaceFile> staged = Stage(from, to);
  return staged && staged->Commit();
}

std::string CopyStem(std::string_view set) { return set.empty() ? std::string(kStandardStem) : std::string(set); }

bool SameSet(std::string_view a, std::string_view b) { return cp932::EqualsNoCase(a, b); }

TLiveFile TerminalVariableFile(std::string_view folder) {
  // The start-up has always kept the replaced file as "variable.bak".
  return TLiveFile{std::string(folder), "VARIABLE.TXT", ".VAR", "VARIABLE.OWN", "variable.bak"};
}

TLiveFile TerminalIniFile(std::string_view folder) {
  return TLiveFile{std::string(folder), "SARFUNDO.INI", ".SFU", "SARFUNDO.OWN", "SARFUNDO.BAK"};
}

std::string LivePath(const TLiveFile& f) { return dosfs::Join(f.folder, f.liveName); }

std::string CopyPath(const TLiveFile& f, std::string_view set) {
  return dosfs::Join(f.folder, CopyStem(set) + f.copyExtension);
}

// "ABCD1234" -> ABCD1234; "MOKTUR" -> the standard set; "MOKTUR>ABCD1234" -> MOKTUR when the live
// file equals MOKTUR's copy, else ABCD1234.
std::optional<std::string> LiveFileOwner(const TLiveFile& f) {
  std::optional<std::string> line = ReadMarker(f);
  if (!line) return std::nullopt;
  const std::size_t mark = line->find(kMoveMark);
  if (mark == std::string::npos) return SetOfStem(*line);
  std::optional<std::string> from = SetOfStem(std::string_view(*line).substr(0, mark));
  std::optional<std::string> to = SetOfStem(std::string_view(*line).substr(mark + 1));
  if (!from || !to) return std::nullopt;
  std::optional<std::string> live = ReadAll(LivePath(f));
  std::optional<std::string> saved = ReadAll(CopyPath(f, *from));
  return (live && saved && *live == *saved) ? from : to;
}

TExchangeStatus ExchangeLiveFile(const TLiveFile& f, const TExchangeRequest& request) {
  const std::string live = LivePath(f);
  const bool liveExists = IsFile(live);
  const std::optional<std::string> marked = LiveFileOwner(f);
  const std::string owner = marked.value_or(request.inUse);
  if (SameSet(owner, request.chosen)) {
    // Record the owner of an unmarked file, so that a later exchange knows it too.
    if (liveExists && ReadMarker(f) != CopyStem(owner)) WriteMarker(f, CopyStem(owner));
    return TExchangeStatus::AlreadyLive;
  }

  std::string incoming = CopyPath(f, request.chosen);
  if (!IsFile(incoming) && request.chosen.empty() && IsValidMemberId(request.legacyStandardStem)) {
    const std::string legacy = dosfs::Join(f.folder, request.legacyStandardStem + f.copyExtension);
    if (IsFile(legacy)) incoming = legacy;
  }
  if (!IsFile(incoming)) return liveExists ? TExchangeStatus::MissingCopy : TExchangeStatus::NothingThere;

  std::unique_ptr<dosfs::TReplaceFile> staged = Stage(incoming, live);
  if (!staged) return TExchangeStatus::Failed;
  if (liveExists) {
    if (request.keepBackup && !CopySetFile(live, dosfs::Join(f.folder, f.backupName))) return TExchangeStatus::Failed;
    if (!CopySetFile(live, CopyPath(f, owner))) return TExchangeStatus::Failed;
  }
  if (!WriteMarker(f, CopyStem(owner) + kMoveMark + CopyStem(request.chosen))) return TExchangeStatus::Failed;
  // Should the rename fail, the live file still equals the owner's copy, and the marker says so.
  if (!staged->Commit()) return TExchangeStatus::Failed;
  // Should this fail, the unfinished marker already resolves to the chosen set.
  WriteMarker(f, CopyStem(request.chosen));
  return TExchangeStatus::Exchanged;
}

}  // namespace idset
