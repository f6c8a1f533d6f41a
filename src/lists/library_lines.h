// The lines of a library's file list: the mark column the window puts in front, the file number and
// name, the supplementary-description files that mark a line, the sorted listing, and the blocks
// each reservation writes.
//
// A list line is the captured file line behind a two-byte mark; with the mark, the file number
// stands from column 2 and the file name in columns 41-52:
//   "　   3 ABC01234 データ                   TOOL.LZH       1024"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

inline constexpr std::string_view kMarkNone = "　";      // loaded
inline constexpr std::string_view kMarkHosoku = "・";    // a description waits in the hosoku folder
inline constexpr std::string_view kMarkDownload = "★";  // in the download folder
inline constexpr std::string_view kMarkLibrary = "◎";   // in the library's own folder
inline constexpr std::size_t kMarkWidth = 2;

// The captured line behind the mark ("" for a line shorter than the mark).
std::string_view WithoutMark(std::string_view line);
// The line with another mark.
std::string WithMark(std::string_view mark, std::string_view line);
// The file number, read from column 2.
std::uint32_t FileNumberOf(std::string_view line);
// The sender's ID, from column 2 as in a conference room's title line.
std::string LibrarySenderOf(std::string_view line);

// The download name in columns 41-52: without blanks, ending three characters after its first
// dot. "" when the columns hold no dot, or the name is not a bare file name (a folder part, a
// drive, ".."): such a line is reserved under a made-up name.
std::string FileNameOf(std::string_view line);
// "<forum index>_<library>_<counter>.LZH"
std::string MadeUpFileName(int forumIndex, int library, int counter);

// The blocks of one line (each line of a block ended by "\n"; the link block with an empty line
// after it).
std::string DownloadBlock(std::string_view code, int library, std::uint32_t number, std::string_view name);
std::string SupplementBlock(std::string_view code, int library, std::uint32_t number, std::string_view name);
std::string LinkBlock(std::string_view line, std::string_view code, int library, std::uint32_t number,
                      std::string_view name);
// One CSV line: "CODE","LIB n","<line behind the mark>".
std::string CsvLine(std::string_view code, int library, std::string_view line);

// A supplementary-description file: line 1 the forum code, line 2 "LIB " and the library number,
// lines 3 and 4 (one more line when line 4 is "1"), then the entry line. The entry line when the file
// belongs to library `library` of forum `code`, else nullopt (also when it cannot be read).
std::optional<std::string> SupplementEntry(std::string_view path, std::string_view code, int library);
// The first row whose text from `column` equals the entry line from column 10; -1 when none.
int MatchSupplement(const std::vector<std::string>& rows, std::string_view entry, std::size_t column);

// The rows ordered by file number, largest first, without the lines numbered 0 and with only the
// first row (in the given order) of each number.
std::vector<std::string> SortByNumber(const std::vector<std::string>& rows);

}  // namespace lists
