// The MOK file splitter: before a patrol, routes every block of mok. that belongs to one forum,
// Home Party or Patio area into that area's destination file <name>.MOK, keeps the service-level
// lines as the new mok. (the old one becomes mok.bak) and appends the *MOKLIST block to ttlmok.
// Every file it changes is written whole beside the old one and put in place through the journal
// (mok_journal.h), so a split killed at any moment is undone or completed by the next recovery.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mok/mok_journal.h"
#include "mok/mok_writer.h"

enum class TSplitStatus {
  NoMokFile,         // mok. cannot be opened: nothing to split, nothing touched, no message
  Split,             // done; the destination files are listed in ttlmok.
  Failed,            // the split failed; the MOK folder is as before this split (error text 70)
  PatrolFileFailed,  // split done, but ttlmok. could not take the *MOKLIST block (error text 71)
};

enum class TSplitFailure {
  None,
  Incomplete,         // the file ends where a block needs a further line
  BadName,            // a head line names no valid forum or area code
  DestinationFailed,  // a destination file could not be written
  WorkFileFailed,     // mok.~tm, mok.buf or another work file could not be written
  JournalFailed,      // an earlier split's journal cannot be completed: nothing is split until it is
  JournalPending,     // a rename failed after the journal was written: the next recovery completes it
};

struct TSplitResult {
  TSplitStatus status = TSplitStatus::NoMokFile;
  TSplitFailure failure = TSplitFailure::None;
  std::size_t line = 0;      // 1-based line of mok. where the failing block starts (Incomplete, BadName)
  std::string detail;        // the refused name, or the path of the file that failed
  std::vector<std::string> listed;  // names written under *MOKLIST
};

// Error text 70 or 71 with caption 1 and MB_ICONSTOP (a journal that cannot be completed: its own
// text), naming the file when one failed; none for the silent outcomes.
std::optional<TMokMessage> SplitMessage(const TSplitResult& result);
// The box for a start-up recovery that could not complete an interrupted split; none otherwise (a
// completed or undone split leaves a consistent folder and needs no word).
std::optional<TMokMessage> RecoveryMessage(const mok::TRecoveryResult& result);

class TMokSplitter {
 public:
  // mokDirectory is `mokpath`; mailForum is `mailforum` (mail blocks go to <mailforum>.MOK when set).
  TMokSplitter(std::string_view mokDirectory, std::string_view mailForum);

  // The recovery of an interrupted split, both passes and the *MOKLIST block. A failure leaves every
  // destination file as it was before this call, mok.bak untouched and ttlmok. without *MOKLIST.
  TSplitResult SplitMokFile();

  // The kill test's hook: called before and after every change to the MOK folder.
  void SetStepObserver(mok::TStepObserver observer) { observer_ = std::move(observer); }

 private:
  std::string Path(std::string_view name) const;
  // The first pass: the marked lines are written to mok.~tm, which replaces mok.; a result when the
  // split ends there (no mok., a failed rewrite).
  std::optional<TSplitResult> MarkLongMailPass(const std::filesystem::path& folder, std::vector<std::string>& lines) const;
  void Step(std::string_view step) const;

  std::string directory_;
  std::string mailForum_;
  mok::TStepObserver observer_;
};
