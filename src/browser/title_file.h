// The title file of a log: one three-line record per message (header line, commented-on number,
// body offset with "*" once read), built and extended from the body file, and the message index
// that the log list keeps from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxTitleRecords = 800;

// What the log list knows of each record, by record number in file order.
struct TMessageIndex {
  std::array<int, kMaxTitleRecords> numbers{};         // message numbers ("MES", "INE", "PATIO"; else 0)
  std::array<int, kMaxTitleRecords> commentTargets{};  // commented-on numbers, 0 when none
  std::array<long, kMaxTitleRecords + 1> offsets{};    // body offsets, -1 unused; [count] = end of scan
  std::array<bool, kMaxTitleRecords> readFlags{};      // offset line carries "*", or read while open
  int count = 0;
  int lastReadNumber = 0;  // from the unread position table, set by the list before the build
  int batchNumber = 0;     // BatchNumberOf the newest listed header
  bool duplicate = false;  // a message number occurs twice in a "MES", "INE" or "PATIO" log

  TMessageIndex() { Clear(); }
  // Empties the index but keeps lastReadNumber.
  void Clear();
};

// Which log to index and where its title file lives.
struct TTitleFileLocation {
  std::string area;       // area code of the log
  std::string bodyPath;   // the body file
  std::string titlePath;  // KeptTitlePath, or the window's TemporaryTitlePath
  bool kept = true;       // false: the title file is rebuilt from the start (KeepsTitleFile)
};

enum class TTitleStatus {
  Ok,
  BodyMissing,      // the body file cannot be opened (error text 3)
  ScratchFailed,    // the new title file cannot be created (error text 7)
  TitleFailed,      // the title file cannot be read or replaced (error text 11)
};
// The error text of the message table that the window shows for a status (0 for Ok).
int ErrorTextOf(TTitleStatus status);
inline constexpr int kTooManyMessagesText = 106;  // shown once when more than 800 messages are found

struct TTitleBuild {
  TTitleStatus status = TTitleStatus::Ok;
  bool overflow = false;   // the log holds more than 800 messages; the first 800 are indexed
  int duplicates = 0;      // records skipped or left unlisted for a number already taken
  // The list lines in list order: a two-byte mark ("★" current, "・" read, "　" unread) and the
  // record's header text; newest first except for "BUL", "TPB", "TPC" and "NWS" (file order).
  std::vector<std::string> listLines;
  std::vector<int> listRecords;  // the record number of each list line
};

// Validates the title file against the body file, keeps its good records, indexes the body from
// the end of the last good record on and replaces the title file (temporary file and rename). A
// record that no longer matches the body ends the check and is rebuilt by the scan with the rest;
// read marks of the rebuilt records are kept when the same header line is found again. The body
// file is never written. On an error status the index and the list stay empty and the title file
// is unchanged.
TTitleBuild BuildTitleFile(const TTitleFileLocation& location, TMessageIndex& index);

// The list line of a record: mark and header text.
std::string TitleListLine(std::string_view area, std::string_view header, int number, bool read,
                          int lastReadNumber);
// True for the kinds whose list keeps file order.
bool ListsInFileOrder(std::string_view area);
// True for the kinds that carry real message and commented-on numbers.
bool HasMessageNumbers(std::string_view area);
