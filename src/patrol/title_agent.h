// The title agent's run during a patrol of the built-in engine: when a forum's title lists have
// arrived, the new titles of each of its rooms are matched against the member's keywords
// (scanttl.dat); the bodies of the matching ones are reserved in the MOK file and every other new
// title is filed in the new-title log (newttl.log), which replaces the forum's old block.
#pragma once

#include <string_view>

class TInitial;

struct TTitleAgentRun {
  bool ran = false;         // the agent is on, the forum known and the keyword file there
  bool logWritten = false;  // the new-title log holds the forum's new block (or lost its old one)
  int reserved = 0;         // titles whose bodies went into the MOK file
  int filed = 0;            // titles written to the new-title log
  bool mokFailed = false;   // a reservation could not be written: its titles were filed instead
};

// The run for forum `forumCode`. Nothing happens when the agent is switched off (`scantitle`), the
// code is empty or in no forum record, or there is no keyword file. The keyword file and the
// new-title log are in the current directory; the rooms, their title lists and title files are read
// from `logpath`. A Home Party or Patio (a title not beginning with "＜") only loses its old block.
// A room title list or title file that cannot be read is passed over; no message is shown.
TTitleAgentRun RunTitleAgent(const TInitial& settings, std::string_view forumCode);
