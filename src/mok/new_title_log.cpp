// The new-title log: its line kinds, dropping a forum's block and rewriting the file.
#include "mok/new_title_log.h"

#include <cstdio>

#include "mok/whole_file.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"

namespace titleagent {

// Reads and rewrites a log made of forum lines, room lines and title lines, told apart by their
// prefix. A forum's block runs from its forum line to the next one. TNewTitleBlock builds the text
// of a new block, and ReplaceForumBlock drops the forum's old block and puts the new one at the
// end of the log.
TLogLine KindOfLogLine(std::string_view line) {
  if (line.starts_with(kForumLine)) return TLogLine::Forum;
  if (line.starts_with(kRoomLine)) return TLogLine::Room;
  return TLogLine::Title;
}

// Call this only for a line that KindOfLogLine calls Forum: substr throws when the line is shorter
// than the prefix. The result points into the caller's line.
std::string_view ForumOfLine(std::string_view line) { return line.substr(kForumLine.size()); }

int RoomOfLine(std::string_view line) {
  std::size_t i = kRoomLine.size();
  while (i < line.size() && line[i] == ' ') ++i;
  int room = 0;
  // Stopping after nine digits keeps room within an int; no digits give 0.
  for (std::size_t digits = 0; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 9; ++i, ++digits)
    room = room * 10 + (line[i] - '0');
  return room;
}

std::string WithoutForumBlock(std::string_view log, std::string_view code) {
  const std::string head = std::string(kForumLine) + std::string(code);
  std::string kept;
  kept.reserve(log.size());
  bool dropping = false;
  for (std::string_view line : SplitLines(log)) {
    // The whole line must match, so dropping "FAB" leaves "FABC" alone. Lines ahead of the first
    // forum line are kept.
    if (line.starts_with(kForumLine)) dropping = line == head;
    if (dropping) continue;
    kept.append(line);
    kept.push_back('\n');
  }
  return kept;
}

TNewTitleBlock::TNewTitleBlock(std::string_view code) {
  text_.append(kForumLine);
  text_.append(code);
  text_.push_back('\n');
}

void TNewTitleBlock::Room(int room) {
  char line[32];
  std::snprintf(line, sizeof line, "%.*s %d\n", static_cast<int>(kRoomLine.size()), kRoomLine.data(), room);
  text_ += line;
}

void TNewTitleBlock::Title(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
}

bool ReplaceForumBlock(std::string_view path, std::string_view code, std::string_view block) {
  std::string old;
  if (dosfs::Exists(path)) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return false;  // a log that cannot be read is never replaced
    old = std::move(*bytes);
  }
  dosfs::TReplaceFile out(path, false);
  if (!out.IsOpen()) return false;
  // A failed write returns before Commit.
  if (!out.File().Write(WithoutForumBlock(old, code)) || !out.File().Write(block)) return false;
  return out.Commit();
}

}  // namespace titleagent
