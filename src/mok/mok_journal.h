// The split's journal: every new file of a split is first written whole beside the file it replaces,
// then the renames that put them in place are recorded in mok.jnl, and only then made. A split killed
// at any moment thus leaves the MOK folder as it was before it (no journal: its work files are
// removed) or as it is after it (a journal: its renames are completed), once RecoverMokFolder ran.
//
//   mok.jnl:  MOKJOURNAL           work files of a split end in ".~sp", except mok.buf (the new mok.)
//             FABC.MOK.~sp<TAB>FABC.MOK
//             mok.buf<TAB>mok
//             END                  a journal without its end line was never committed
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mok {

// Called before and after every change a split or a recovery makes to the MOK folder, with a short
// name of the step ("stage FABC.MOK", "staged FABC.MOK", "rename mok", "renamed mok", ...). The kill
// test stops the process there; otherwise none is set.
using TStepObserver = std::function<void(std::string_view step)>;

inline constexpr std::string_view kJournalName = "mok.jnl";
inline constexpr std::string_view kWorkSuffix = ".~sp";

enum class TRecoveryStatus {
  Clean,      // nothing was left of an earlier split
  Completed,  // a committed journal was found and its renames made: the state after that split
  Discarded,  // work files of a split that never committed were removed: the state before it
  Failed,     // a journal could not be completed (`detail` names the file): no split may run
};

struct TRecoveryResult {
  TRecoveryStatus status = TRecoveryStatus::Clean;
  std::string detail;
};

// Completes (roll forward) or discards (roll back) what an interrupted split left in the MOK folder.
// Runs at start-up before anything reads the folder, and at the start of every split. Without a
// journal, a mok.buf is removed, except when mok. itself is missing: it then becomes mok. (an older
// version could be killed between its two renames, leaving mok.buf the only copy of the kept lines).
TRecoveryResult RecoverMokFolder(std::string_view mokDirectory, const TStepObserver& observer = {});

class TMokJournal {
 public:
  // `folder` is the host path of the MOK folder.
  TMokJournal(std::filesystem::path folder, TStepObserver observer);
  // Removes every staged work file unless Commit wrote the journal.
  ~TMokJournal();
  TMokJournal(const TMokJournal&) = delete;
  TMokJournal& operator=(const TMokJournal&) = delete;

  // Writes the whole new content of `target` (a file name in the folder) to the work file `work`,
  // made durable, private to the member (the files may hold a password change). False on failure.
  bool Stage(std::string work, std::string target, std::string_view bytes, bool textMode);

  enum class TCommit {
    Done,        // every target holds its new content; the journal is gone
    NotStarted,  // the journal could not be written: every target as before, work files removed
    Pending,     // a rename failed after the journal was written: the next recovery completes it
  };
  // Records the renames in the journal, makes it durable, then makes them (in staging order).
  TCommit Commit();

 private:
  struct TRename {
    std::string work;
    std::string target;
  };
  void Step(std::string_view what, std::string_view name) const;
  void Discard();

  std::filesystem::path folder_;
  TStepObserver observer_;
  std::vector<TRename> renames_;
  bool committed_ = false;
};

}  // namespace mok
