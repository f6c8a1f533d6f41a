// The blocks that address a room or library inside a forum's topic areas by its topic path: the
// "*TPC" line names the levels that lead to it, the area or "*LIB" line its own number.
//
//   TopicBodyHeader("FABC", 6, {{3, 2}}) = "*GO FABC\n*TPC 3\n*MES 2\n*#"
//   TopicDownloadBlock("FABC", {{3, 12, 5}}, 7, "TOOL.LZH")
//     = "*GO FABC\n*TPC 3,12\n*LIB 5\n*DOWN PROT:BPL\n7\nTOOL.LZH\n"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/title_lines.h"
#include "store/layer.h"

namespace lists {

// The levels of a topic path from the forum's top; the last is the room's or library's own number.
struct TTopicPath {
  std::vector<int> levels;

  // The numbers of `layer` up to its first 0, at most five.
  static TTopicPath FromLayer(const Layer& layer);
  Layer ToLayer() const;
  // 1-5 levels, each 1-99 (each can name a SUB folder and a room or library file).
  bool Valid() const;
  // The levels before the last, in decimal, joined by "," ("" for a path of one level).
  std::string FolderText() const;
  int Own() const { return levels.empty() ? 0 : levels.back(); }
  std::vector<int> Folders() const;
};

// What a title list of a topic room reserves with: kind 6 (a NetNews room list) as a conference room.
const TAreaWords& TopicAreaWordsOf(int kind);

// Block heads of a topic room; the numbers follow, joined by ",". The "*TPC" line is written even
// when it names no level.
std::string TopicBodyHeader(std::string_view code, int kind, const TTopicPath& path);
std::string TopicBPlusHeader(std::string_view code, int kind, const TTopicPath& path);
// The link fragment: "%*GO", "%*TPC" (left out for a room of the forum's top level, which the
// fragment then names as it is), the area line and "%*#".
std::string TopicLinkHeader(std::string_view code, int kind, const TTopicPath& path);
// The numbers of the selected lines (given top to bottom) in the order they are reserved: a
// conference room (kind 2) from the bottom up, every other kind top down.
std::vector<std::uint32_t> TopicBodyOrder(std::vector<std::uint32_t> topDown, int kind);
// "*DELTITLE", the code, "TPC " + the folder levels (only for a path of more than one level), the
// area line ("MES 2"), "修正します", one number a line, "*END"; "" for no numbers.
std::string TopicCancelBlock(std::string_view code, int kind, const TTopicPath& path,
                             const std::vector<std::uint32_t>& numbers);

// The blocks of one line of a topic library (each line ended by "\n"). The link quotes the list line
// `line` without its mark column, leaves its "%*TPC" out as above and ends with an empty line.
std::string TopicDownloadBlock(std::string_view code, const TTopicPath& path, std::uint32_t number,
                               std::string_view name);
std::string TopicSupplementBlock(std::string_view code, const TTopicPath& path, std::uint32_t number,
                                 std::string_view name);
std::string TopicLibraryLinkBlock(std::string_view line, std::string_view code, const TTopicPath& path,
                                  std::uint32_t number, std::string_view name);

// The title file of a topic room: <logDir>/<code>[/SUBaa...]/<code>.Tnn, a SUB folder for every
// level but the last, nn the last.
std::string TopicTitleFilePath(std::string_view logDir, std::string_view code, const TTopicPath& path);

}  // namespace lists
