// The reader files of a log list: the messages to read, copied out of the body file one after the
// other, and where each of them starts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browser/title_file.h"

// "_BRO<process>_<instance %03d>.<sequence %03d>" in the work directory: one name for each reader a
// list opens, unique among the lists of this program and of any other moktur sharing the folder.
std::string ReaderFileName(std::string_view workDir, int instance, int sequence);

// One message to copy: its record in the message index and the header its list line shows ("" takes
// any). A billing statement's list line shows another text than its header: `replaceHeader` writes
// that text in place of the header line, so a reader finds the message by its list line.
struct TCopyPick {
  int record = 0;
  std::string header;
  bool replaceHeader = false;
};

enum class TCopyStatus {
  Ok,
  ReaderFailed,  // the reader file cannot be created (error text 2)
  BodyFailed,    // the body file cannot be opened (error text 3)
};

struct TCopyResult {
  TCopyStatus status = TCopyStatus::Ok;
  std::vector<long> offsets;  // where each copied message's header line starts in the reader file
  std::vector<int> copied;    // the records copied, in order
  int unreadable = 0;         // picks that could not be read (error text 4)
};

// Copies the picked messages (in the order given: body order) to the reader file, each from its
// header line up to the next record's offset, lines ended by a line feed alone. `append` adds to
// the file (its offsets continue after what it holds). A pick whose body line at its offset is not
// its header (the body changed since the index was built) is left out silently; at most `limit`
// messages are copied.
TCopyResult CopyMessages(const std::string& bodyPath, const TMessageIndex& index, std::span<const TCopyPick> picks,
                         const std::string& readerPath, bool append, std::size_t limit = kMaxTitleRecords);
