// The split's journal: staged work files, the journal of their renames, and the recovery.
#include "mok/mok_journal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"

namespace mok {
namespace {

// Replaces several files of a folder as one unit. TMokJournal writes each new file under a work
// name with Stage; Commit then puts a list of the renames in place as the journal, carries them
// out and deletes the list. RecoverMokFolder reads that same list after an interruption: a
// complete one is carried out again from the top, and whatever work files remain afterwards are
// removed. The moment the journal gets its final name therefore decides between the old and the
// new state. Both sides share the name checks, so what Stage accepts can be read back.
constexpr std::string_view kJournalHead = "MOKJOURNAL";
constexpr std::string_view kJournalEnd = "END";
constexpr std::string_view kFirstPassWork = "mok.~tm";
constexpr std::string_view kKeptWork = "mok.buf";

bool Exists(const std::filesystem::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool IsRegularFile(const std::filesystem::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bare file name of the folder: no folder part, not "." or "..".
bool IsPlainName(std::string_view name) {
  // Tab and line feed separate the fields and lines of the journal, so a name holding either could
  // not be read back. Refusing '/' keeps each rename inside the folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find('\t') == std::string_view::npos &&
         name.find('\n') == std::string_view::npos;
}

// The size test refuses a name that is nothing but the suffix.
bool IsWorkName(std::string_view name) {
  return name == kKeptWork || (name.size() > kWorkSuffix.size() && name.ends_with(kWorkSuffix));
}

std::string ReadWhole(const std::filesystem::path& p) {
  dosfs::TFile in = dosfs::TFile::OpenHost(p, "rb");
  std::string bytes;
  char buffer[4096];
  while (in) {
    const std::size_t n = in.Read(buffer, sizeof buffer);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

struct TJournalEntry {
  std::string work;
  std::string target;
};

// The renames of a committed journal; false when the text is no complete journal.
bool ParseJournal(std::string_view text, std::vector<TJournalEntry>& entries) {
  std::vector<std::string_view> lines;
  // Text cut off after "END" but before its line feed is refused here, as is an empty text by the
  // line count below. On false, entries may already hold some renames, so the caller must not use
  // them.
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return false;  // every line of a complete journal ends
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  if (lines.size() < 2 || lines.front() != kJournalHead || lines.back() != kJournalEnd) return false;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::size_t tab = lines[i].find('\t');
    if (tab == std::string_view::npos) return false;
    TJournalEntry e{std::string(lines[i].substr(0, tab)), std::string(lines[i].substr(tab + 1))};
    if (!IsPlainName(e.work) || !IsPlainName(e.target) || !IsWorkName(e.work)) return false;
    entries.push_back(std::move(e));
  }
  return true;
}

void Notify(const TStepObserver& observer, std::string_view what, std::string_view name) {
  if (!observer) return;
  std::string step(what);
  if (!name.empty()) step.append(" ").append(name);
  observer(step);
}

// The host name mok. has in the folder (its case as it exists), "mok" when there is none.
std::string MokFileName(const std::filesystem::path& folder) {
  dosfs::Resolved r = dosfs::Resolve(dosfs::Join(folder.string(), "mok."));
  return r.error == dosfs::Error::None ? r.host.filename().string() : std::string("mok");
}

// Work files of a split that never committed; true when any was found.
bool RemoveWorkFiles(const std::filesystem::path& folder, const TStepObserver& observer) {
  // Names are gathered first and acted on after closedir, because renaming or unlinking during
  // readdir may change what it returns.
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      if ((name.size() > kWorkSuffix.size() && name.ends_with(kWorkSuffix)) || name == kFirstPassWork ||
          name == kKeptWork) {
        found.emplace_back(name);
      }
    }
    ::closedir(dir);
  }
  for (const std::string& name : found) {
    const std::filesystem::path p = folder / name;
    // Directories and symbolic links that happen to bear a work name are left alone, though they
    // still count as found in the return value.
    if (!IsRegularFile(p)) continue;
    if (name == kKeptWork) {
      const std::filesystem::path mok = folder / MokFileName(folder);
      if (!Exists(mok)) {
        Notify(observer, "rename", mok.filename().string());
        ::rename(p.c_str(), mok.c_str());
        Notify(observer, "renamed", mok.filename().string());
        continue;
      }
    }
    Notify(observer, "unlink", name);
    ::unlink(p.c_str());
    Notify(observer, "unlinked", name);
  }
  if (!found.empty()) dosfs::SyncFolder(folder);
  return !found.empty();
}

}  // namespace

// The journal is dealt with before RemoveWorkFiles, which would otherwise delete the very files
// its renames need. For the same reason a failed rename returns at once, leaving the journal and
// the remaining work files for another attempt.
TRecoveryResult RecoverMokFolder(std::string_view mokDirectory, const TStepObserver& observer) {
  TRecoveryResult result;
  const dosfs::Resolved r = dosfs::Resolve(mokDirectory);
  if (r.error != dosfs::Error::None) return result;  // nothing of a split can be there
  const std::filesystem::path& folder = r.host;
  const std::filesystem::path journal = folder / std::string(kJournalName);
  if (IsRegularFile(journal)) {
    std::vector<TJournalEntry> entries;
    if (ParseJournal(ReadWhole(journal), entries)) {
      for (const TJournalEntry& e : entries) {
        const std::filesystem::path work = folder / e.work;
        // This makes recovery repeatable: if it is itself stopped after the first of three
        // renames, the next run skips that one and makes the other two.
        if (!Exists(work)) continue;  // renamed before the split was stopped
        Notify(observer, "rename", e.target);
        if (::rename(work.c_str(), (folder / e.target).c_str()) != 0) {
          result.status = TRecoveryStatus::Failed;
          result.detail = dosfs::Join(mokDirectory, e.target);
          return result;
        }
        Notify(observer, "renamed", e.target);
      }
      // The renames are synced before the journal is unlinked; otherwise a crash could keep the
      // removal but lose a rename.
      dosfs::SyncFolder(folder);
      result.status = TRecoveryStatus::Completed;
    }
    // A journal that is not complete was never committed: the split had changed nothing yet.
    Notify(observer, "unlink", kJournalName);
    if (::unlink(journal.c_str()) != 0) {
      result.status = TRecoveryStatus::Failed;
      result.detail = dosfs::Join(mokDirectory, kJournalName);
      return result;
    }
    Notify(observer, "unlinked", kJournalName);
    dosfs::SyncFolder(folder);
  }
  // Completed is kept even if stray work files were removed as well; only Clean turns into
  // Discarded.
  if (RemoveWorkFiles(folder, observer) && result.status == TRecoveryStatus::Clean) {
    result.status = TRecoveryStatus::Discarded;
  }
  return result;
}

TMokJournal::TMokJournal(std::filesystem::path folder, TStepObserver observer)
    : folder_(std::move(folder)), observer_(std::move(observer)) {}

TMokJournal::~TMokJournal() {
  if (!committed_) Discard();
}

void TMokJournal::Step(std::string_view what, std::string_view name) const { Notify(observer_, what, name); }

void TMokJournal::Discard() {
  for (const TRename& r : renames_) ::unlink((folder_ / r.work).c_str());
  // Emptying the list leaves the destructor nothing to unlink after a Commit that has already
  // discarded.
  renames_.clear();
}

bool TMokJournal::Stage(std::string work, std::string target, std::string_view bytes, bool textMode) {
  // These are the checks ParseJournal makes. A name that passed only here would make recovery
  // refuse the whole journal.
  if (committed_ || !IsPlainName(work) || !IsPlainName(target) || !IsWorkName(work)) return false;
  Step("stage", target);
  if (!dosfs::WriteDurable(folder_ / work, bytes, textMode, dosfs::Access::Private)) return false;
  // Recorded only once the bytes are durable, so Commit never lists a work file that was not fully
  // written.
  renames_.push_back(TRename{std::move(work), std::move(target)});
  Step("staged", renames_.back().target);
  return true;
}

TMokJournal::TCommit TMokJournal::Commit() {
  if (committed_) return TCommit::NotStarted;
  std::string text(kJournalHead);
  text += '\n';
  for (const TRename& r : renames_) text += r.work + '\t' + r.target + '\n';
  text.append(kJournalEnd).append("\n");
  const std::filesystem::path journal = folder_ / std::string(kJournalName);
  // The journal too is written under a work name, so that mok.jnl appears whole by a rename; a
  // leftover is cleared by its suffix.
  const std::filesystem::path work = folder_ / (std::string(kJournalName) + std::string(kWorkSuffix));
  Step("journal", "");
  if (!dosfs::WriteDurable(work, text, false, dosfs::Access::Private)) {
    Discard();
    return TCommit::NotStarted;
  }
  Step("journal written", "");
  if (::rename(work.c_str(), journal.c_str()) != 0 || !dosfs::SyncFolder(folder_)) {
    // Without a durable journal no rename may be made.
    ::unlink(work.c_str());
    ::unlink(journal.c_str());
    Discard();
    return TCommit::NotStarted;
  }
  // Set before the first rename: from here the destructor must keep the work files, as a Pending
  // commit needs them for recovery.
  committed_ = true;
  Step("journaled", "");
  for (const TRename& r : renames_) {
    Step("rename", r.target);
    if (::rename((folder_ / r.work).c_str(), (folder_ / r.target).c_str()) != 0) return TCommit::Pending;
    Step("renamed", r.target);
  }
  // As in recovery, the folder is synced before the journal goes, and once more afterwards to make
  // its removal last.
  dosfs::SyncFolder(folder_);
  Step("unlink", kJournalName);
  ::unlink(journal.c_str());
  Step("unlinked", kJournalName);
  dosfs::SyncFolder(folder_);
  return TCommit::Done;
}

}  // namespace mok
