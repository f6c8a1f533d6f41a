// TMakeMokScript, the library's post writer: each Make call appends one post block (its head lines,
// an empty subject line and the end line) to the MOK file through the one writer; the member then
// writes the subject and the body in the editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mok/mok_writer.h"

class TInitial;

enum class TPostStatus {
  Written,
  NoForum,    // the access-title entry is missing, or its code cannot name a forum or area
  BadRoom,    // the room or board number is outside what the block can name
  MokFailed,  // the MOK file could not be opened or written
};

// The message box for a status (none for Written: the caller opens the editor instead).
std::optional<TMokMessage> PostMessageOf(TPostStatus status);

class TMakeMokScript {
 public:
  // `entry` is the access-title entry of the forum, patio or home party (its code names the
  // destination); `room` the room 1-20, the board 21, or a board of the service's board area.
  // Nothing is read or written before a Make call.
  TMakeMokScript(const TInitial& settings, int entry, int room);

  // The access-title entry whose code is `code`, or -1 when there is none.
  static int EntryOf(const TInitial& settings, std::string_view code);

  // A new message in room 1-20 of a forum: "*CODE", "*MES n", "*SAY", "SUB:", two empty lines, "/POST".
  TPostStatus MakeMes();
  // A new message on the forum's board (room 21): "*CODE", "*BUL 21", "SUB:", two empty lines, "/POST".
  TPostStatus MakeBoard();
  // A new message in a home patio: "*PATIO CODE", "*SAY", "SUB:", two empty lines, "/POST".
  TPostStatus MakePatio();
  // A new message in a home party: "*HP CODE", "*WRITE", two empty lines, "/POST".
  TPostStatus MakeParty();
  // A new message on board n (1-99) of the service's board area "bbs" (the entry is not used):
  // "*bbs", "*BUL n", "SUB:", two empty lines, "/POST".
  TPostStatus MakeBBS();

  // The block a Make call writes, "" when the entry or the room cannot name one (for tests).
  std::string MesBlock() const;
  std::string BoardBlock() const;
  std::string PatioBlock() const;
  std::string PartyBlock() const;
  std::string BBSBlock() const;

 private:
  TPostStatus Append(const std::string& block, bool needsEntry) const;
  std::string Code() const;

  const TInitial& settings_;
  int entry_;
  int room_;
};
