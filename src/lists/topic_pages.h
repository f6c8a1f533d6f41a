// The captured menu pages of a forum's topic areas: where the page of each level lies, which entries
// a page holds, and what kind of list it is (a further menu, rooms, libraries, or a leaf that is
// itself a title listing), told by the list head it carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/layer.h"

namespace lists {

// What a parsed page is; the title lists opened from it take this number as their kind.
inline constexpr int kPageMenu = 0;          // numbered menu entries (or plain text without them)
inline constexpr int kPageNews = 1;          // a news list: a leaf
inline constexpr int kPageRooms = 2;         // a room list
inline constexpr int kPageTopicBoard = 3;    // a topic board: a leaf
inline constexpr int kPageBoard = 4;         // a board: a leaf
inline constexpr int kPageLibraries = 5;     // a library list
inline constexpr int kPageNetNewsRooms = 6;  // a room list under a NetNews page

inline constexpr std::size_t kPageEntryMax = 21;  // entries a page gives the room table

// The list heads a page is told by (texts 14, 15, 16, 22, 23 and 26 of the text table).
struct TPagePrompts {
  std::string news;        // 14
  std::string rooms;       // 15
  std::string topicBoard;  // 16
  std::string flash;       // 22
  std::string libraries;   // 23
  std::string board;       // 26
};
// The heads as the text table holds them.
TPagePrompts PagePromptsFromTexts();

struct TPageEntry {
  int number = 0;    // the entry's leading number (0 when the text has none)
  std::string text;  // as shown in the list
};

struct TTopicPage {
  int kind = kPageMenu;
  std::vector<TPageEntry> entries;  // at most 21, in page order
  bool netNews = false;             // the NetNews state after this page
};

// A leaf page is opened as a title list or log; the others are shown in the navigator.
bool IsLeafPage(int kind);

// The texts of a page line whose third byte is ".": two entries side by side ("01.音楽   02.映画":
// the first ends three bytes before the second ".", the second starts two bytes before it), or the
// whole line as one entry when the line has no second "." or is on a NetNews page. A cut never
// splits a two-byte character.
std::vector<std::string> SplitEntryLine(std::string_view line, bool netNews);

// Parses a page's lines. `netNews` is the state before the page (it is set by a line beginning
// with "NetNews", and a room list after it is a NetNews room list). Reading stops at a leaf's head.
TTopicPage ParseTopicPage(const std::vector<std::string>& lines, const TPagePrompts& prompts, bool netNews);
// The same on a page file; nullopt when it cannot be opened.
std::optional<TTopicPage> ReadTopicPage(std::string_view path, const TPagePrompts& prompts, bool netNews);

// The page of the level `stack` ends at: <logpath>/<code>.frm at depth 0; deeper
// <logpath>/<code>[/SUBaa...]/<code>.rNN with one SUB folder for each level but the last and NN the
// last level (".lNN" in the library view). "" when a level cannot name a folder (not 1-99).
std::string TopicPagePath(std::string_view logpath, std::string_view code, const Layer& stack, bool library);

// The area code a log of this kind of page opens with: 1 NWS, 2 MES, 3 TPB, 4 BUL, 6 INE, else TPC.
std::string_view AreaCodeOfPage(int kind);

// The number a topic or menu entry is opened by: the decimal number in the first two bytes of its
// text, when that is 1-99 (0 otherwise: a text without it cannot name a level).
int EntryNumberOf(std::string_view text);

}  // namespace lists
