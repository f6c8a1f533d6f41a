// The title agent's run for one forum: new titles per room, keyword matches reserved, the rest filed.
#include "patrol/title_agent.h"

#include <cstdio>
#include <string>
#include <vector>

#include "mok/keyword_file.h"
#include "mok/keyword_matcher.h"
#include "mok/mok_writer.h"
#include "mok/new_title_log.h"
#include "mok/room_title_lines.h"
#include "mok/whole_file.h"
#include "settings/initial.h"
#include "settings/settings_file.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"

namespace {

using namespace titleagent;

constexpr std::string_view kForumTitleMark = "＜";

// A new title of a room: its line as captured, and whether a keyword matched it.
struct TNewTitle {
  std::string_view line;
  std::uint32_t number = 0;
  bool matched = false;
};

// Appends the reservations of one room: "*GO <code>", "*MES <room>" and "*#" with at most 21
// numbers a block.
bool ReserveBodies(const TInitial& s, std::string_view code, int room, const std::vector<std::uint32_t>& numbers) {
  char header[64];
  std::snprintf(header, sizeof header, "*GO %.*s\n*MES %d\n*#", static_cast<int>(code.size()), code.data(), room);
  TMokWriter writer(s.mokpath);
  if (writer.Open() != TMokWriteStatus::Written) return false;
  writer.WriteNumberBlocks(header, numbers);
  return writer.Close() == TMokWriteStatus::Written;
}

// The new titles of the room in slot `slot` into `block`, the matching ones reserved.
void FileRoom(const TInitial& s, const TMesInit& reader, int slot, const TKeywordSection* section,
              TNewTitleBlock& block, TTitleAgentRun& run) {
  const TRoomSlot& room = reader.rooms[static_cast<std::size_t>(slot)];
  if (!logstore::IsValidRoom(room.number)) return;
  std::string listPath;
  reader.GetFileName(slot, listPath, 0);
  const std::optional<std::string> list = ReadWholeFile(listPath);
  if (!list) return;
  block.Room(room.number);
  const TRoomCounts counts = ParseRoomCounts(room.label);
  if (counts.unread == 0) return;

  const std::string known =
      ReadWholeFile(logstore::RoomFilePath(s.logpath, reader.code, 'T', room.number)).value_or(std::string());
  const auto fetched = TitleFileNumbers(known);
  const TKeywordMatcher matcher(section ? KeywordsForRoom(*section, room.number) : std::vector<std::string>());

  std::vector<TNewTitle> titles;
  std::vector<std::uint32_t> reserved;
  for (std::string_view line : SplitLines(*list)) {
    const std::optional<TRoomTitle> title = ParseRoomTitleLine(line);
    if (!title || !IsAboveReadMessages(title->number, counts) || fetched.count(title->number) != 0) continue;
    const bool matched = matcher.Matches(title->title);
    titles.push_back(TNewTitle{line, title->number, matched});
    if (matched) reserved.push_back(title->number);
  }
  // A reservation that cannot be written leaves its titles in the log, so none is lost.
  const bool reservedOk = reserved.empty() || ReserveBodies(s, reader.code, room.number, reserved);
  if (!reservedOk) run.mokFailed = true;
  for (const TNewTitle& t : titles) {
    if (t.matched && reservedOk) {
      ++run.reserved;
    } else {
      block.Title(t.line);
      ++run.filed;
    }
  }
}

}  // namespace

TTitleAgentRun RunTitleAgent(const TInitial& s, std::string_view forumCode) {
  TTitleAgentRun run;
  if (!s.scantitle || forumCode.empty()) return run;
  const int slot = settings::FindForum(s, forumCode);
  if (slot < 0) return run;
  const std::optional<std::vector<TKeywordSection>> sections = LoadKeywordFile(kKeywordFile);
  if (!sections) return run;
  run.ran = true;

  const TForum& forum = s.forums[static_cast<std::size_t>(slot)];
  std::string block;
  if (forum.title.starts_with(kForumTitleMark) && logstore::IsValidForumCode(forum.code)) {
    TMesInit reader;
    reader.logBase = s.logpath;
    reader.code = forum.code;
    reader.ownFolder = true;
    reader.GetMes();
    const int found = FindSection(*sections, forum.code);
    const TKeywordSection* section = found >= 0 ? &(*sections)[static_cast<std::size_t>(found)] : nullptr;
    TNewTitleBlock newBlock(forum.code);
    for (int i = 0; i < reader.UsedSlots(); ++i) FileRoom(s, reader, i, section, newBlock, run);
    block = newBlock.Text();
  }
  run.logWritten = ReplaceForumBlock(kNewTitleLog, forum.code, block);
  return run;
}
