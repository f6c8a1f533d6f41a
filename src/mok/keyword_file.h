// The title agent's keyword file scanttl.dat (in the current directory): one section per forum or
// patio, headed "[<code>]"; in it either one block "*FORUM" (keywords for every room) or blocks
// "*MES<room>" (keywords for one room, *MES21 the board), each followed by its keyword lines; "*END"
// after the last block and an empty line after the section.
//
//   [FABC]
//   *MES3
//   ウィンドウズ
//   *END
//   (empty line)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titleagent {

inline constexpr std::string_view kKeywordFile = "scanttl.dat";
inline constexpr std::string_view kForumBlock = "*FORUM";
inline constexpr std::string_view kSectionEnd = "*END";
inline constexpr std::size_t kKeywordMax = 511;  // the longest line the line reader returns whole

struct TKeywordSection {
  std::string header;              // "[FABC]" as it stands in the file
  std::vector<std::string> lines;  // the lines between the header and "*END" (or the section's end)
  bool ended = false;              // the section has its "*END"
};

// The sections of a keyword file. A section runs from its header (a line beginning with "[") to an
// empty line, the next header or the end of the file; lines after its "*END" and lines outside every
// section are not kept.
//   "x\r\n[FABC]\r\n*MES3\r\nB\r\n*END\r\nold\r\n\r\n[FXYZ]\r\n*FORUM\r\nC\r\n"
//   gives {"[FABC]", {"*MES3", "B"}, ended} and {"[FXYZ]", {"*FORUM", "C"}, not ended}.
std::vector<TKeywordSection> ParseKeywordFile(std::string_view bytes);
// The file's text ("\n" line ends, for a text-mode write): each section's header and lines, "*END"
// when it had one, and an empty line.
std::string FormatKeywordFile(const std::vector<TKeywordSection>& sections);

// The index of the section of forum `code`: the one headed exactly "[code]", else the first whose
// header holds the code after its "[" (a header may name more than a code); -1 when none.
int FindSection(const std::vector<TKeywordSection>& sections, std::string_view code);

// "*MES<room>" (*MES3; *MES21 for the board).
std::string RoomKey(int room);
bool IsBlockHead(std::string_view line);
// The keywords that apply to room `room`: those of the first block headed "*FORUM" or RoomKey(room).
std::vector<std::string> KeywordsForRoom(const TKeywordSection& section, int room);
// The keywords of every block headed `head`, in file order.
std::vector<std::string> BlockKeywords(const TKeywordSection& section, std::string_view head);
bool HasForumBlock(const TKeywordSection& section);

// A keyword the file can hold: not empty, at most 511 bytes, and not beginning with "*" or "[", which
// would read back as a block head or a section header.
bool IsStorableKeyword(std::string_view keyword);

// Edits of the section of forum `code`, which afterwards is headed "[code]" and ends with "*END".
// Forum-wide keywords replace the whole section by one "*FORUM" block. Room keywords drop a "*FORUM"
// block (and what follows it), replace the room's block in place or add it at the end. A forum
// without a section gets a new one at the end of the file.
void SetForumKeywords(std::vector<TKeywordSection>& sections, std::string_view code,
                      const std::vector<std::string>& keywords);
void SetRoomKeywords(std::vector<TKeywordSection>& sections, std::string_view code, int room,
                     const std::vector<std::string>& keywords);
// Drops the section of forum `code` (every section headed exactly "[code]", or the one FindSection
// takes when none is).
void RemoveForum(std::vector<TKeywordSection>& sections, std::string_view code);

// The sections of the keyword file at `path`; nullopt when there is no file (or it cannot be read).
std::optional<std::vector<TKeywordSection>> LoadKeywordFile(std::string_view path);
// Writes the file anew through a temporary file renamed over the old one: on failure the old file
// stays as it was. False when it could not be written.
bool SaveKeywordFile(std::string_view path, const std::vector<TKeywordSection>& sections);

}  // namespace titleagent
