// The new-title log newttl.log (in the current directory), which the title agent writes and the
// new-title list reads: a block per forum, the line "$$<code>", then per room whose title list was
// read a line "$*MES <room>" followed by that room's new titles that were not reserved, as they stand
// in the room's title list (oldest first). Lines end in a line feed alone.
//
//   $$FABC
//   $*MES 3
//   0117 ABC01234 96/01/16 12:00 ...
#pragma once

#include <string>
#include <string_view>

namespace titleagent {

inline constexpr std::string_view kNewTitleLog = "newttl.log";
inline constexpr std::string_view kNewTitleBackup = "newttl.bak";  // the put-aside log
inline constexpr std::string_view kForumLine = "$$";
inline constexpr std::string_view kRoomLine = "$*MES";

enum class TLogLine { Forum, Room, Title };
TLogLine KindOfLogLine(std::string_view line);
// The forum code of a forum line ("$$FABC" -> "FABC").
std::string_view ForumOfLine(std::string_view line);
// The room of a room line: the decimal number after "$*MES" (blanks before it skipped); 0 when none.
int RoomOfLine(std::string_view line);

// The log without the blocks of forum `code`: each from its line "$$code" up to the next line that
// begins with "$$". Every other line stays as it was, in order, ended by a line feed.
std::string WithoutForumBlock(std::string_view log, std::string_view code);

// One forum's block as the agent writes it.
class TNewTitleBlock {
 public:
  explicit TNewTitleBlock(std::string_view code);
  void Room(int room);
  void Title(std::string_view line);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Rewrites the log at `path` (missing: it starts empty) as its old content without forum `code`'s
// blocks, followed by `block` (which may be empty: the forum's old block only goes). The new log is
// written to a temporary file renamed over the old one, so a failure leaves the old log whole. False
// when it could not be written.
bool ReplaceForumBlock(std::string_view path, std::string_view code, std::string_view block);

}  // namespace titleagent
