// Topic pages: their paths, their entries and their kind.
#include "lists/topic_pages.h"

#include <algorithm>
#include <cstdio>

#include "dll/message_text.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace lists {

namespace {

// Turns a captured menu page into entries and a kind. TopicPagePath names the file for a stack of
// levels, ReadTopicPage loads its lines, and ParseTopicPage goes through them once, taking entries
// until a list head settles the kind. The NetNews state enters as an argument and leaves in the
// result, so the caller has to carry it from page to page.
constexpr std::string_view kNetNews = "NetNews";

// Entries past the limit are dropped without notice, which keeps the page within the room table.
void Add(TTopicPage& page, std::string_view text) {
  if (page.entries.size() >= kPageEntryMax) return;
  page.entries.push_back({ReadLeadingNumber(text), std::string(text)});
}

bool Collects(int kind) { return kind == kPageRooms || kind == kPageLibraries || kind == kPageNetNewsRooms; }

}  // namespace

TPagePrompts PagePromptsFromTexts() {
  const Message texts;
  // The values fill TPagePrompts by position. All are strings, so a changed order would still
  // compile and pages would get the wrong kind.
  return {texts.GetText(msg::kTextNewsListHeader),   texts.GetText(msg::kTextRoomListHeader),
          texts.GetText(msg::kTextTopicBoardHeader), texts.GetText(msg::kTextFlashListHeader),
          texts.GetText(msg::kTextLibraryListHeader), texts.GetText(msg::kTextBoardListHeader)};
}

bool IsLeafPage(int kind) { return kind == kPageNews || kind == kPageTopicBoard || kind == kPageBoard; }

// In "01.ABC   02.DEF" the second dot is at 11, which gives "01.ABC  " (bytes 0-7, blanks kept)
// and "02.DEF" (from byte 9). The search starts at 3, past the first dot, so `second - 3` cannot
// fall below 0.
std::vector<std::string> SplitEntryLine(std::string_view line, bool netNews) {
  const std::size_t second = netNews || line.size() < 4 ? std::string_view::npos : cp932::FindChar(line, '.', 3);
  if (second == std::string_view::npos) return {std::string(line)};
  // The second entry's two digits stand right before its dot; the first entry ends a blank earlier.
  std::size_t start = second - 2;
  // Starting on the second half of a two-byte character would garble the entry, so the start moves
  // one byte on.
  if (cp932::IsTrailByteAt(line, start)) ++start;
  return {std::string(cp932::SafeCut(line, second - 3)), std::string(line.substr(start))};
}

TTopicPage ParseTopicPage(const std::vector<std::string>& lines, const TPagePrompts& prompts, bool netNews) {
  TTopicPage page;
  page.netNews = netNews;
  bool collecting = false;
  for (const std::string& line : lines) {
    if (!page.netNews && line.starts_with(kNetNews)) page.netNews = true;
    // A short line ends a room or library list (it is not one of its entries); a NetNews room list
    // runs on.
    if ((page.kind == kPageRooms || page.kind == kPageLibraries) && line.size() < 3) collecting = false;
    // Fixed before the heads are compared, so the head that starts a list is not collected as its
    // first entry.
    const bool collected = Collects(page.kind) && collecting;
    if (collected) Add(page, line);
    // A line taken as a room or library is not taken a second time as a numbered entry.
    if (!collected && line.size() >= 3 && line[2] == '.')
      for (const std::string& text : SplitEntryLine(line, page.netNews)) Add(page, text);
    if (line == prompts.news || line == prompts.flash) {
      page.kind = kPageNews;
      break;
    }
    // No break here or at the library head, because the entries follow the head. A leaf's lines
    // are not needed, so its head ends the loop.
    if (line == prompts.rooms) {
      page.kind = page.netNews ? kPageNetNewsRooms : kPageRooms;
      collecting = true;
    } else if (line == prompts.topicBoard) {
      page.kind = kPageTopicBoard;
      break;
    } else if (line == prompts.board) {
      page.kind = kPageBoard;
      break;
    } else if (line == prompts.libraries) {
      page.kind = kPageLibraries;
      collecting = true;
    }
  }
  return page;
}

// An empty file is not a failure: it gives a menu page without entries, which the navigator opens
// as plain text.
std::optional<TTopicPage> ReadTopicPage(std::string_view path, const TPagePrompts& prompts, bool netNews) {
  if (path.empty()) return std::nullopt;
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(in, line) != 0) lines.push_back(line);
  return ParseTopicPage(lines, prompts, netNews);
}

std::string TopicPagePath(std::string_view logpath, std::string_view code, const Layer& stack, bool library) {
  const std::size_t depth = stack.Count();
  if (depth == 0) return logstore::MenuPath(logpath, code);
  if (!stack.IsValid() || !logstore::IsValidForumCode(code)) return {};
  std::vector<int> folders;
  // Levels 3, 12 and 7 give the folders SUB03 and SUB12, and the last level becomes the extension
  // ".r07".
  for (std::size_t i = 0; i + 1 < depth; ++i) folders.push_back(stack.entries[i].number);
  char name[16];
  std::snprintf(name, sizeof name, ".%c%02d", library ? 'l' : 'r', stack.entries[depth - 1].number);
  return dosfs::Join(logstore::SubFolder(logpath, code, folders), std::string(code) + name);
}

std::string_view AreaCodeOfPage(int kind) {
  switch (kind) {
    case kPageNews: return "NWS";
    case kPageRooms: return "MES";
    case kPageTopicBoard: return "TPB";
    case kPageBoard: return "BUL";
    case kPageNetNewsRooms: return "INE";
    default: return "TPC";
  }
}

// Only two bytes count: " 7.x" gives 7, "123" gives 12, and "00" or "A1" gives 0.
int EntryNumberOf(std::string_view text) {
  std::string_view head = text.substr(0, std::min<std::size_t>(2, text.size()));
  while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
  int number = 0;
  for (char c : head) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 99 ? number : 0;
}

}  // namespace lists
