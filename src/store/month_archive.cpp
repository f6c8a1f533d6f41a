// The monthly archive run: forums, Home Parties, Patios and the area logs of the source staged into
// the month folders, put in place together, and only then the sources removed.
#include "store/month_archive.h"

#include <map>
#include <set>

#include "helpers/text_routines.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/archive_stage.h"
#include "store/log_store.h"

namespace archive {

namespace {

// The length of the longest end of `target` that `source` begins with: the part of a growing log
// that an earlier archive already holds.
std::size_t Overlap(std::string_view target, std::string_view source) {
  if (source.empty() || target.empty()) return 0;
  // An overlap cannot be longer than the source, so only that many bytes at the end of the target
  // need matching.
  if (target.size() > source.size()) target = target.substr(target.size() - source.size());
  // The failure table of Knuth-Morris-Pratt matching: fail[n] is the length of the longest proper
  // beginning of the first n source bytes that also ends them. It keeps the search linear for
  // large logs.
  std::vector<std::size_t> fail(source.size() + 1, 0);
  for (std::size_t i = 1, k = 0; i < source.size(); ++i) {
    while (k > 0 && source[i] != source[k]) k = fail[k];
    if (source[i] == source[k]) ++k;
    fail[i + 1] = k;
  }
  // k is how much of the source's beginning matches the target's end so far. Target "xxabc" and
  // source "bcd" end with k = 2, so only "d" is left to append. After a full match k equals the
  // source's size, and the loop falls back before source[k] is read.
  std::size_t k = 0;
  for (char c : target) {
    while (k > 0 && (k == source.size() || c != source[k])) k = fail[k];
    if (c == source[k]) ++k;
  }
  return k;
}

std::string Upper(std::string_view s) { return cp932::ToUpperAscii(s); }

// One archive run, used once. The Archive methods only stage content and queue sources for
// removal, and problems gather in result_. Run commits the stage when there are none and touches
// the sources last, so a failure before the commit leaves them as they were.
class TArchiveRun {
 public:
  TArchiveRun(TInitial& settings, const TArchiveRequest& request)
      : s_(settings), request_(request), target_(MonthFolder(settings.oldlogcommon, request.today)) {}

  TArchiveResult Run();

 private:
  // Any recorded problem fails the run, so something that should merely be skipped must not go
  // through Problem.
  bool Failed() const { return !result_.problems.empty(); }
  void Problem(TArchiveProblem::What what, std::string path, dosfs::Error error = dosfs::Error::None) {
    result_.problems.push_back({what, std::move(path), error});
  }
  bool Folder(const std::string& folder) {
    dosfs::Error error = dosfs::Error::None;
    if (stage_.MakeFolder(folder, error)) return true;
    Problem(TArchiveProblem::What::NameTaken, folder, error);
    return false;
  }
  // Only hands the content to the stage; targets are put in place by the Commit in Run. An Exists
  // error is reported as a taken name, every other one as a write failure.
  bool StageFile(const std::string& target, std::string_view content) {
    dosfs::Error error = dosfs::Error::None;
    if (stage_.Stage(target, content, error)) return true;
    Problem(error == dosfs::Error::Exists ? TArchiveProblem::What::NameTaken : TArchiveProblem::What::CannotWrite,
            target, error);
    return false;
  }
  // A failed read is already reported here, so callers just give up on the file.
  std::optional<std::string> ReadSource(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) Problem(TArchiveProblem::What::CannotRead, path);
    return bytes;
  }
  // Run-now: the progress line and the free-space test; false skips the file.
  bool Begin(const std::string& source, std::string_view name, const std::string& destination);

  // Appends the source to target, from where an earlier archive of it ends.
  bool Append(const std::string& source, const std::string& target);
  // Replaces the target by the source (title files and menu files, rewritten as a whole).
  bool Copy(const std::string& source, const std::string& target);
  // Splits a log message by message into "<month folder>[/<folder>]/<name>"; false when it failed.
  // `complete` tells whether every line was archived.
  bool Split(const std::string& source, std::string_view folderName, std::string_view name, TLogKind kind,
             bool ownFolder, bool& complete);
  // Queues the source and deletes nothing yet; call it only after the file's content was staged or
  // found in the archive.
  void Remove(const std::string& path) { removals_.push_back({path, false}); }
  // Like Remove, but the file is created again with no bytes.
  void Empty(const std::string& path) { removals_.push_back({path, true}); }

  void ArchiveForum(const std::string& code);
  void ArchiveHomeParty(const std::string& code);
  void ArchivePatio(const std::string& code);
  void ArchiveAreaLogs();
  void RemoveSources();

  TInitial& s_;
  // Held by reference, so the request has to outlive the run.
  const TArchiveRequest& request_;
  const std::string target_;
  TArchiveStage stage_;
  TArchiveResult result_;
  struct TRemoval {
    std::string path;
    bool recreateEmpty;
  };
  // Its size is also the number of archived files that Run reports.
  std::vector<TRemoval> removals_;
};

bool TArchiveRun::Begin(const std::string& source, std::string_view name, const std::string& destination) {
  // The other forms archive without progress calls and without a space test.
  if (request_.form != TArchiveForm::RunNow) return true;
  if (request_.progress) request_.progress(name);
  const bool room = request_.hasFreeSpace ? request_.hasFreeSpace(source, destination) : HasFreeSpace(source, destination);
  // Lack of space is not a problem in the sense of Failed: the run goes on, and the skipped source
  // is never queued for removal.
  if (!room) result_.skippedForSpace.push_back(source);
  return room;
}

bool TArchiveRun::Append(const std::string& source, const std::string& target) {
  std::optional<std::string> bytes = ReadSource(source);
  if (!bytes) return false;
  std::optional<std::string> current = stage_.Current(target);
  if (!current) {
    Problem(TArchiveProblem::What::CannotRead, target);
    return false;
  }
  // Returns true without staging anything, so the caller still queues the source for removal. An
  // empty source is kept out because find matches empty text everywhere.
  if (current->find(*bytes) != std::string::npos && !bytes->empty()) return true;  // archived already
  // Only the part behind the overlap is added: "abc" in the archive and "bcd" in the source give
  // "abcd".
  current->append(bytes->substr(Overlap(*current, *bytes)));
  return StageFile(target, *current);
}

bool TArchiveRun::Copy(const std::string& source, const std::string& target) {
  std::optional<std::string> bytes = ReadSource(source);
  return bytes && StageFile(target, *bytes);
}

bool TArchiveRun::Split(const std::string& source, std::string_view folderName, std::string_view name,
                        TLogKind kind, bool ownFolder, bool& complete) {
  complete = true;
  std::optional<std::string> bytes = ReadSource(source);
  if (!bytes) return false;
  const std::vector<TTextLine> lines = SplitLinesWithEnds(*bytes);
  std::size_t i = 0;
  while (i < lines.size() && !IsLogHeaderLine(lines[i].text, kind)) ++i;
  // An incomplete source must stay, as these leading lines exist nowhere else; the callers check
  // `complete` before they queue a removal.
  if (i > 0) complete = false;  // text before the first message is not archived

  // Messages by month, in file order. A message without a readable date goes with the one before it
  // (the current month when it is the first).
  std::map<TYearMonth, std::vector<std::pair<std::string_view, std::string>>> months;  // header, bytes
  // The month carries over from message to message: an undated message after one of 96/05 lands in
  // 96/05 too.
  TYearMonth month = request_.today;
  while (i < lines.size()) {
    const std::string_view next = i + 1 < lines.size() ? lines[i + 1].text : std::string_view{};
    if (std::optional<TYearMonth> m = MessageMonth(lines[i].text, next, kind)) month = *m;
    std::string message(lines[i].whole);
    const std::string_view header = lines[i].text;
    // Everything up to the next header belongs to this message. The lines are taken with their own
    // ends, so the archive gets the bytes as they stand in the log.
    for (++i; i < lines.size() && !IsLogHeaderLine(lines[i].text, kind); ++i) message += lines[i].whole;
    months[month].emplace_back(header, std::move(message));
  }

  // One log can touch several month folders. A failure in any of them returns false, and the
  // problem behind it fails the whole run.
  for (auto& [ym, messages] : months) {
    std::string folder = MonthFolder(s_.oldlogcommon, ym);
    if (!Folder(folder)) return false;
    // With ownFolder the file lies directly in the month folder and folderName is not used.
    if (!ownFolder) {
      folder = dosfs::Join(folder, folderName);
      if (!Folder(folder)) return false;
    }
    const std::string target = dosfs::Join(folder, name);
    std::optional<std::string> current = stage_.Current(target);
    if (!current) {
      Problem(TArchiveProblem::What::CannotRead, target);
      return false;
    }
    // Messages the month file holds already are not appended again.
    std::set<std::string, std::less<>> known;
    // The set copies the headers, since `current` grows below and views into it would then dangle.
    for (const TTextLine& line : SplitLinesWithEnds(*current))
      if (IsLogHeaderLine(line.text, kind)) known.emplace(line.text);
    // Without this the first new header would glue onto an unterminated last line and no longer be
    // found as a header.
    if (!current->empty() && current->back() != '\n') current->append("\r\n");
    bool added = false;
    for (auto& [header, message] : messages) {
      // Messages are told apart by their header line alone. The set holds what the month file had
      // before this source, so two messages of the source with the same header are both added.
      if (known.count(header)) continue;
      current->append(message);
      added = true;
    }
    // When every message is already there, nothing is staged and the split still succeeds, so the
    // source can go.
    if (added && !StageFile(target, *current)) return false;
  }
  return true;
}

void TArchiveRun::ArchiveForum(const std::string& code) {
  const std::string source = dosfs::Join(request_.source, code);
  const std::string folder = dosfs::Join(target_, code);
  if (!Folder(folder)) return;
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".r??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    // Queued only once the append worked; after a failure the recorded problem keeps the whole run
    // from committing.
    if (Append(from, dosfs::Join(folder, e.name))) Remove(from);
  }
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".m??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    bool complete = true;
    if (!Split(from, code, e.name, TLogKind::Mes, false, complete)) continue;
    if (complete) {
      Remove(from);
    } else if (s_.oldlogdel) {
      // Reported only when sources are to be deleted; otherwise every source stays and this one is
      // no exception.
      result_.keptWithText.push_back(from);
    }
  }
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".t??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    // The title file replaces its archived counterpart, so no overlap is looked for.
    if (Copy(from, dosfs::Join(folder, e.name))) Remove(from);
  }
  // Asks about the forum's folder of the current month only. A forum that staged nothing there
  // gives up the folder and gets no menu file either.
  if (!stage_.HasStagedIn(folder)) {
    stage_.DropFolder(folder);
    return;
  }
  const std::string menu = logstore::MenuPath(request_.source, code);
  // The result is not used, but a failed copy has recorded its problem and fails the run.
  if (dosfs::Exists(menu)) Copy(menu, logstore::MenuPath(target_, code));
}

void TArchiveRun::ArchiveHomeParty(const std::string& code) {
  const std::string folder = dosfs::Join(target_, "hp");
  if (!Folder(folder)) return;
  const std::string from = dosfs::Join(dosfs::Join(request_.source, "hp"), code);
  // A missing party log or one skipped for space simply ends here without a problem.
  if (!dosfs::Exists(from) || !Begin(from, code, folder)) return;
  bool complete = true;
  // `complete` means something only after Split has run, so the order of the two operands matters.
  // A log with leftover text is left alone.
  if (Split(from, "hp", code, TLogKind::Party, false, complete) && complete) Empty(from);
}

void TArchiveRun::ArchivePatio(const std::string& code) {
  const std::string folder = dosfs::Join(target_, "patio");
  if (!Folder(folder)) return;
  const std::string menu = logstore::MenuPath(request_.source, code);
  // Unlike for a forum, the menu file is copied before the rooms and whether or not any of them is
  // staged.
  if (dosfs::Exists(menu)) Copy(menu, logstore::MenuPath(target_, code));
  const std::string source = dosfs::Join(request_.source, "patio");
  // The files of all Patios share one folder, so the code in the pattern is what keeps one Patio's
  // files apart from another's.
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".r??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    if (Append(from, dosfs::Join(folder, e.name))) Remove(from);
  }
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".m??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    bool complete = true;
    if (!Split(from, "patio", e.name, TLogKind::Patio, false, complete)) continue;
    if (complete) {
      Remove(from);
    } else if (s_.oldlogdel) {
      result_.keptWithText.push_back(from);
    }
  }
  for (const dosfs::DirEntry& e : dosfs::List(source, code + ".t??")) {
    const std::string from = dosfs::Join(source, e.name);
    if (!Begin(from, e.name, folder)) continue;
    if (Copy(from, dosfs::Join(folder, e.name))) Remove(from);
  }
}

void TArchiveRun::ArchiveAreaLogs() {
  std::vector<std::string> names;
  for (const dosfs::DirEntry& e : dosfs::List(request_.source, "mailid*.log"))
    if (!e.isDirectory) names.push_back(e.name);
  for (const char* name : {"mail", "bill", "prof", "nifnews", "clip1", "clip2", "clip3", "clip"}) names.push_back(name);
  for (const std::string& name : names) {
    const std::string from = dosfs::Join(request_.source, name);
    // Begin stands last because it reports progress and tests the space, which should happen only
    // for a file that is really there.
    if (!dosfs::Exists(from) || dosfs::IsDirectory(from) || !Begin(from, name, target_)) continue;
    const bool mailLog = Upper(name) == "MAIL" || Upper(name).starts_with("MAILID");
    // Only the run-now form splits mail logs by the month of each mail; the other forms append
    // them whole to the current month like the remaining area logs.
    if (request_.form == TArchiveForm::RunNow && mailLog) {
      bool complete = true;
      if (Split(from, "mail", name, TLogKind::Mail, true, complete) && complete) Empty(from);
    } else if (Append(from, dosfs::Join(target_, name))) {
      // Copied or appended alike: an area log archived earlier this month is never overwritten.
      Empty(from);
    }
  }
}

void TArchiveRun::RemoveSources() {
  for (const TRemoval& r : removals_) {
    dosfs::Error error = dosfs::Remove(r.path);
    // The empty file is made only after the removal worked, so a log that could not be removed is
    // not truncated by the open.
    if (error == dosfs::Error::None && r.recreateEmpty) {
      dosfs::TFile empty = dosfs::TFile::Open(r.path, "wb");
      if (!empty.IsOpen() || !empty.Close()) error = dosfs::Error::Io;
    }
    // One failed removal does not stop the others. The archive is already in place by now, so Run
    // still reports Done and the problem list tells what stayed behind.
    if (error != dosfs::Error::None) Problem(TArchiveProblem::What::CannotRemove, r.path, error);
  }
}

TArchiveResult TArchiveRun::Run() {
  if (s_.oldlogcommon.empty()) {
    result_.status = TArchiveStatus::NoArchiveFolder;
    return result_;
  }
  dosfs::MakeDir(s_.oldlogcommon);
  SetMonthEntries(s_, request_.today);
  // Both paths are resolved and compared without regard to ASCII case. With source and target the
  // same, the files just written would be the ones queued for removal.
  if (Upper(dosfs::Resolve(request_.source).host.string()) == Upper(dosfs::Resolve(target_).host.string())) {
    result_.status = TArchiveStatus::SameDirectory;
    return result_;
  }
  if (Folder(target_)) {
    for (const TForum& f : s_.forums) {
      // The first empty code ends the forum list, and so does the first problem, since nothing
      // will be committed after one.
      if (f.code.empty() || Failed()) break;
      // The beginning of the title picks the kind of archive; a forum whose title has none of the
      // three is passed over.
      if (f.title.starts_with("＜")) {
        ArchiveForum(f.code);
      } else if (f.title.starts_with("ホームパーティ")) {
        ArchiveHomeParty(f.code);
      } else if (f.title.starts_with("ホームパティオ")) {
        ArchivePatio(f.code);
      }
    }
    if (!Failed()) ArchiveAreaLogs();
  }
  if (Failed()) {
    result_.status = TArchiveStatus::Failed;
    return result_;  // the stage removes every work file and made folder
  }
  // From here on the archive itself changes. Everything before it was staged, so the Failed test
  // has to stay ahead of this call.
  const std::vector<std::string> notPlaced = stage_.Commit();
  if (!notPlaced.empty()) {
    for (const std::string& path : notPlaced) Problem(TArchiveProblem::What::CannotCommit, path);
    // One target not placed keeps every source. A later run recognises what did get placed by the
    // overlap and the known headers, so it is not added twice.
    result_.status = TArchiveStatus::PartlyCommitted;
    return result_;
  }
  // Counts the queued sources even when deletion is switched off; copied menu files and logs kept
  // for their leftover text are not in it.
  result_.filesArchived = removals_.size();
  if (s_.oldlogdel) RemoveSources();
  result_.status = TArchiveStatus::Done;
  return result_;
}

}  // namespace

TArchiveResult ArchiveLogsByMonth(TInitial& settings, const TArchiveRequest& request) {
  return TArchiveRun(settings, request).Run();
}

bool HasFreeSpace(std::string_view source, std::string_view destination) {
  if (source.empty() || destination.empty()) return false;
  const std::optional<std::uint64_t> size = dosfs::FileSize(source);
  // An unknown size counts as no room, so the caller skips the file.
  if (!size) return false;
  std::string probe(destination);
  // The destination may not exist yet, so the path is cut back to the nearest part that does:
  // /log/9605/ABC becomes /log/9605 and then /log.
  while (!probe.empty() && !dosfs::Exists(probe)) {
    const std::size_t cut = probe.find_last_of("/\\");
    // A relative path with no separator left is measured at the current directory.
    if (cut == std::string::npos) {
      probe = ".";
      break;
    }
    probe.resize(cut);
  }
  // Cutting "/log" at its only separator leaves an empty text, which stands for the root.
  const std::optional<std::uint64_t> free = dosfs::FreeSpace(probe.empty() ? "/" : probe);
  // Exactly enough space is accepted, and an unknown free space counts as none.
  return free && *free >= *size;
}

}  // namespace archive
