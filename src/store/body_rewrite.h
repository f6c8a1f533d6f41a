// Rewriting a log's body file: some indexed messages dropped or moved to the end of another log,
// every other byte kept, through a temporary file renamed over the body, with the old body kept as
// the log's one backup "<body>.BAK".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TMessageFate {
  Keep,  // stays in the body
  Drop,  // goes (the backup still holds it)
  Move,  // appended to the destination and gone from the body
};

// One message of the body as its index knows it: from its header line up to the next message's
// offset (the last one up to TBodyRewrite::indexEnd).
struct TBodyMessage {
  std::uint64_t offset = 0;
  TMessageFate fate = TMessageFate::Keep;
};

// Whether `line`, the line now at messages[message].offset (without its line end, at most one
// 511-byte piece), is still that message's header line.
using THeaderCheck = std::function<bool(std::size_t message, std::string_view line)>;

struct TBodyRewrite {
  std::string bodyPath;
  std::vector<TBodyMessage> messages;  // ascending offsets
  // End of the last indexed message. The bytes before the first message and from here to the end
  // of the file (messages the index does not hold, or that arrived since) are always kept.
  std::uint64_t indexEnd = 0;
  THeaderCheck check;           // null: the offsets are trusted
  std::string destinationPath;  // where Move messages are appended; created when missing
};

enum class TBodyRewriteStatus {
  Ok,
  BodyFailed,         // the body file cannot be opened
  LookupFailed,       // a message is no longer where the index says (`message` tells which)
  WorkFailed,         // the new body cannot be created or written
  DestinationFailed,  // the destination cannot be opened or written
  SameFile,           // the destination is the body itself
  BackupFailed,       // the old body cannot be kept as the backup
  ReplaceFailed,      // the new body could not be put in place
};

struct TBodyRewriteResult {
  TBodyRewriteStatus status = TBodyRewriteStatus::Ok;
  std::size_t message = 0;  // LookupFailed: the index of the message whose header was not found
  std::size_t kept = 0;     // messages (of `messages`) in the new body
  std::size_t moved = 0;
  std::size_t dropped = 0;
};

// The path with its file name spelt as the file is stored ("log/FPC/FPC.m01" for a stored FPC.M01
// gives "log/FPC/FPC.M01"); as given when there is no such file.
std::string StoredSpelling(std::string_view path);
// "<body>.BAK" after the body's stored name: CODE.M05 -> CODE.M05.BAK, CLIP1 -> CLIP1.BAK.
std::string BodyBackupPath(std::string_view bodyPath);

// Checks every message's header first and changes nothing when one is not found or a file cannot be
// opened. Then writes the kept bytes to a temporary file beside the body with every line ended by a
// line feed alone (CR LF becomes LF; no line is cut), appends the moved messages to the destination
// (starting on a line of its own) and makes it durable, keeps the old body as the backup (replacing
// an older backup), and renames the new body over the old one. A failure on the way leaves the body
// as it was and takes back what was appended to the destination; the new body replaces the old one
// in one rename, so a crash leaves one or the other whole.
TBodyRewriteResult RewriteBodyFile(const TBodyRewrite& rewrite);
