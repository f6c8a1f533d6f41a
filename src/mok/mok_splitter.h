// The MOK file splitter: before a patrol, routes every block of mok. that belongs to one forum,
// Home Party or Patio area into that area's destination file <name>.MOK, keeps the service-level
// lines as the new mok. (the old one becomes mok.bak) and appends the *MOKLIST block to ttlmok.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mok/mok_writer.h"

enum class TSplitStatus {
  NoMokFile,         // mok. cannot be opened: nothing to split, nothing touched, no message
  NotStarted,        // a work file cannot be created: mok. as before (possibly with *MEXP marks), no message
  Split,             // done; the destination files are listed in ttlmok.
  Failed,            // the split failed; the MOK folder is as before this split (error text 70)
  PatrolFileFailed,  // split done, but ttlmok. could not take the *MOKLIST block (error text 71)
};

enum class TSplitFailure {
  None,
  Incomplete,         // the file ends where a block needs a further line
  BadName,            // a head line names no valid forum or area code
  DestinationFailed,  // a destination file could not be written
  WorkFileFailed,     // mok.~tm, mok.buf or the renames at the end failed
};

struct TSplitResult {
  TSplitStatus status = TSplitStatus::NoMokFile;
  TSplitFailure failure = TSplitFailure::None;
  std::size_t line = 0;      // 1-based line of mok. where the failing block starts (Incomplete, BadName)
  std::string detail;        // the refused name, or the file that failed
  std::vector<std::string> listed;  // names written under *MOKLIST
};

// Error text 70 or 71 with caption 1 and MB_ICONSTOP; none for the silent outcomes.
std::optional<TMokMessage> SplitMessage(const TSplitResult& result);

class TMokSplitter {
 public:
  // mokDirectory is `mokpath`; mailForum is `mailforum` (mail blocks go to <mailforum>.MOK when set).
  TMokSplitter(std::string_view mokDirectory, std::string_view mailForum);

  // Both passes and the *MOKLIST block. A failure leaves every destination file as it was before this
  // call (files it created are removed), mok.bak untouched and ttlmok. without *MOKLIST.
  TSplitResult SplitMokFile();

 private:
  std::string Path(std::string_view name) const;
  // The first pass; a result when the split ends there (no mok., no work file, a failed rewrite).
  std::optional<TSplitResult> MarkLongMailPass() const;
  // The *MOKLIST block of a done split: the destination files there are, appended to ttlmok.
  TSplitResult ListDestinations() const;

  std::string directory_;
  std::string mailForum_;
};
