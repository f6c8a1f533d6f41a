// TMakeMokScript, the library's post writer: appends an empty post block for a room or the board of
// a forum to the MOK file, which the member then fills in the editor.
#pragma once

#include <string>

#include "mok/mok_writer.h"

class TInitial;

class TMakeMokScript {
 public:
  // `accessIndex` names the forum by its access-title entry; `room` is 1-20, or 21 for the board.
  TMakeMokScript(const TInitial& settings, int accessIndex, int room);

  // A new post in room 1-20: "*FABC", "*MES 3", "*SAY", "SUB:", two empty lines, "/POST".
  TMokWriteStatus MakeMes() const;
  // A new post on the forum's board: "*FABC", "*BUL 21", "SUB:", two empty lines, "/POST".
  TMokWriteStatus MakeBoard() const;

 private:
  // UnsafeText (nothing written) for an entry whose code cannot name a destination, or a room
  // outside `first`-`last`.
  TMokWriteStatus Append(const std::string& areaLines, int first, int last) const;

  std::string mokpath_;
  std::string code_;
  int room_;
};
