// The service's board menu bbs.frm as the board notices read it: the board rows up to the prompt
// line "＞", one or two boards a row.
#pragma once

#include <string>
#include <vector>

namespace lists {

struct TBoardEntry {
  int number = 0;    // the board number the row begins with
  std::string text;  // the row as the list shows it
};

// The boards of the menu's lines. A line whose third byte is "." lists one board from column 0
// (its first 30 bytes, never cutting a two-byte character) and a second from column 32 on; a board
// whose number reads as 0 is left out, and a line shorter than 32 bytes is the last one read.
//   " 1.お知らせ                     2.サークル" -> {1, " 1.お知らせ..."}, {2, " 2.サークル"}
std::vector<TBoardEntry> BoardMenuEntries(const std::vector<std::string>& lines);

}  // namespace lists
