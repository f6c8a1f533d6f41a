// The MOK instruction language: line keys, the block shapes the splitter recognises and where each
// block goes, the strict reading of fetch blocks quoted outside a MOK file, and the checks that keep
// names and free text from turning into paths or instructions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mok {

// The first n bytes of a line (the whole line when it is shorter): K3, K4 and K5 of the language.
std::string_view Key(std::string_view line, std::size_t n);

// A forum or area code that may name a destination file: 1 to 8 letters, digits or '_'
// (every fixed area code of the store has this form too).
bool IsValidAreaCode(std::string_view name);

// Free text that a writer puts into the MOK file. A body line must not equal an end line
// ("/POST", "/E", "*END"); a one-line field (subject, handle, ID) must not begin with '*' or '#'.
bool IsSafeBodyLine(std::string_view line);
bool IsSafeField(std::string_view field);

// "12" or "1,2,3": digits separated by single commas ("", "1,", ",1" and "1,,2" are not).
bool IsNumberList(std::string_view text);
// A file name without a folder part: not empty, no '/', '\\' or ':' (outside two-byte characters),
// not "." or "..", and not beginning with '*' or '#' (it would read as an instruction).
bool IsPlainFileName(std::string_view name);

enum class TBlockKind {
  Forum,        // *GO <code>
  Shortcut,     // *<code>
  Patio,        // *PATIO <name>
  HomeParty,    // *HP <name>
  Sysop,        // *SYSOP
  ChangeHandle, // *CHGHANDLE
  DeleteTitle,  // *DELTITLE
  Quit,         // *QUIT
  Mail,         // *MAIL, routed when mailforum is set, else kept whole
  AbsenceNotice,// *SETFUZAI ... /POST, kept whole
  FileUnit,     // *FILE ... *END, kept
  ChangePassword,// *CHGP and two lines, kept
  TopicUnit,    // *TOPI (at most 6 bytes) ... *END, kept
  ServiceLine,  // one kept line
};

// One block of a MOK file: lines [first, end) of the file, and the destination it is routed to
// ("" = kept at service level).
struct TBlock {
  TBlockKind kind = TBlockKind::ServiceLine;
  std::size_t first = 0;
  std::size_t end = 0;
  std::string destination;
};

enum class TParseStatus {
  Ok,
  Incomplete,  // the file ends where the block needs a further line
  BadName,     // a destination name that is not a valid code
};

struct TParseResult {
  TParseStatus status = TParseStatus::Ok;
  std::vector<TBlock> blocks;  // in file order; complete only when status is Ok
  std::size_t failedLine = 0;  // 0-based head line of the failing block
  std::string badName;         // the refused name (BadName)
};

// Cuts the lines of a MOK file (as the line reader gives them) into blocks. mailForum is the
// `mailforum` setting: when it is set, mail blocks go to that file.
TParseResult ParseMok(const std::vector<std::string>& lines, std::string_view mailForum);

// The fetch blocks among lines that come from outside the MOK file (a quoted run of a message): each
// "*GO" block whose shape ParseMok would read the same way and whose every line passes the strict
// checks: a valid forum code; an area word with a room number ("*MES 3") and then a "*#" number list,
// an "*RC" line or a download line ending "PROT:BPL"; "*TPC" and "*LIB" with number lists; a library
// tail "*DOWN PROT:BPL" or "*HOSOKU", a file number and a plain file name; or "*ANN" / "*REA" alone.
// Lines of no such block are skipped; a block is Forum with its forum code as destination.
//   {"x", "*GO FABC", "*MES 3", "*#12,15", "*GO FXYZ", "*MES 3", "*POST"} -> one block, lines [1, 4)
std::vector<TBlock> FindFetchBlocks(const std::vector<std::string>& lines);
// The lines of FindFetchBlocks' blocks, in order: what may be offered for the MOK file.
std::vector<std::string> FetchBlockLines(const std::vector<std::string>& lines);

// First pass of the splitter: the lines with "*MEXP" inserted after every "*MAIL" line whose mail
// block (through "/POST" or "/E", or the end) has more than 300 lines and no "*MEXP" of its own.
std::vector<std::string> MarkLongMail(const std::vector<std::string>& lines);

}  // namespace mok
