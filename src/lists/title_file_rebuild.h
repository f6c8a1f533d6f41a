// The title list's upkeep of a room's title file: the records that still match the body file are
// kept (read marks included), the messages after the last of them are indexed, and the file is
// replaced whole (a temporary file renamed over it).
#pragma once

#include <string>
#include <string_view>

namespace lists {

enum class TRebuildStatus {
  Ok,
  BodyMissing,   // the body file cannot be opened (error text 3)
  WorkFailed,    // the new title file cannot be created (error text 2)
  TitleFailed,   // the title file cannot be replaced (error text 11)
};
// The error text number the window shows for a status (0 for Ok).
int ErrorTextOf(TRebuildStatus status);

// The body file of a title file: its third character from the end becomes "M" (FABC.T05 ->
// FABC.M05); "" for a name too short.
std::string BodyFileOf(std::string_view titlePath);

// Brings the title file at `titlePath` up to date with its body file. A record is three lines: the
// body's header line, the number it comments on, and the header's byte offset in the body ("*" in
// front once read). Checking stops at the first record whose number repeats, that is cut short, or
// whose offset no longer holds its header line; the records before it are kept as they are and the
// body is indexed from the end of the last one's header line. A header that is the body's last line
// gets the commented number 0. A title file that does not exist is created.
TRebuildStatus RebuildTitleFile(std::string_view titlePath);

}  // namespace lists
