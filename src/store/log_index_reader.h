// TMesInit: reads one forum's index files in the log store (rooms, boards, special boards,
// libraries from the menu files; title lists of one room into a list). It writes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/layer.h"
#include "store/list_sink.h"

inline constexpr std::size_t kRoomSlotCount = 21;
inline constexpr std::size_t kRoomLabelMax = 79;   // char[80]
inline constexpr int kTitleListMax = 800;          // lines a title list keeps

struct TRoomSlot {
  std::int16_t number = -1;        // -1 = free
  std::int16_t listPosition = -1;  // row in the caller's list; -1 until numbered
  std::string label;
};

// What a list method met that the window acting on it tells the member.
enum class TMesStatus {
  Ok,
  NoMenu,         // the menu file could not be opened: numbers only, no labels (no message)
  NoLibMenu,      // the library menu file is missing: show MesStatusText with MB_ICONSTOP
  NoTitleList,    // the title list file could not be opened: the list is unchanged (no message)
  TitlesTrimmed,  // more than 800 lines: the oldest were dropped; show MesStatusText with MB_ICONEXCLAMATION
  BadInput,       // forum code, layer or slot unusable as a name: nothing read
};

// Text and caption of the statuses that the member is told about ("" for the others).
struct TMesNotice {
  std::string_view text;
  std::string_view caption;
};
TMesNotice MesStatusText(TMesStatus status);

class TMesInit {
 public:
  TMesInit() = default;

  // Room table := the forum's conference rooms (files .R?? and .M??) labelled from the menu file.
  TMesStatus GetMes();
  // Room table := the boards (bbs.frm style menu, two boards a row before "＞").
  TMesStatus GetBBS();
  // Room table := the special boards ("NN.name" entries, two a row).
  TMesStatus GetTopic();
  // Room table := the libraries (.L?? files labelled from <code>.lib). The arguments have no effect.
  TMesStatus GetLib(std::int16_t first = 0, std::int16_t second = 0);
  // 1 when <log base>/<code>/<code>.l<NN> can be opened.
  std::int16_t IsLib(int library) const;
  // Adds the distinct two-digit numbers of the files matching the search pattern to the slots after
  // the `count` already used, sorts the used slots by number, returns the number of used slots.
  int GetMesList(int count);
  // Fills `list` with the title lines of the room shown at `position`; kind "rtn", "bul" or "lib".
  TMesStatus GetTitle(TListSink& list, int position, std::string_view kind);
  // The same for a room inside sub-forum folders: all layer entries but the last are folders.
  TMesStatus GetSubTitle(TListSink& list, const Layer& layer, std::string_view kind);
  // out := search pattern + (flag ? ".m" : ".r") + "%02d" of the slot's number ("" for a free or
  // bad slot). Returns 0.
  int GetFileName(int slot, std::string& out, int flag) const;
  // out := <log base>/<code>/SUB<nn>... for every layer entry, /<code>.m or .r and the slot's number.
  int GetSubFileName(const Layer& layer, int slot, std::string& out, int flag) const;

  // Slots in use (from the first up to the first free one).
  int UsedSlots() const;

  std::array<TRoomSlot, kRoomSlotCount> rooms;
  std::string code;        // forum code, or "bbs" for the board area
  std::string pattern;     // last search pattern; after a list method the base <dir>/<code>
  std::string logBase;     // log directory; with explicitDir the menu file itself
  std::string titlePath;   // title list file last loaded by GetTitle / GetSubTitle
  std::string roomDir;     // room-file directory when explicitDir is set
  bool ownFolder = false;  // room files in <log base>/<code>/ (clear: a patio, in <log base>/PATIO/)
  bool explicitDir = false;

 private:
  void FreeSlots();
  void CollectRoomFiles(const std::string& base);
  void SortSlots();
  // Sets the label of the used slot numbered `number`, if any.
  void Label(int number, std::string_view text);
  // Fills empty labels with head + number + tail and numbers the list positions.
  void Finish(std::string_view head, std::string_view tail, bool boardLabel);
  TMesStatus LoadTitles(TListSink& list, const std::string& path, bool boardOrder, bool libPrefix);
  bool CodeUsable() const;
};
