// The text of a supplementary description and of FINDER, and the download blocks made from them.
// A description file: line 1 the forum code, line 2 "LIB " and the library number, then free lines,
// one of which names the archive. FINDER: free lines; a file line carries the name in columns 6-13
// (blank-padded) and its extension with the dot in columns 14-17, a forum line and a library line
// their values from column 16.
//
//   ArchiveNameOf("ファイル名: TOOL.LZH  (12345)") = "TOOL.LZH"
//   MadeUpArchiveName("FABCDEFGH", 2, 5) = "FABCDGH02.005"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// The archive a description line names, by the first of ".LZH", ".ZIP", ".ARC", ".ISH" (upper case
// as written) it holds: its last occurrence ends the name, which starts after the nearest ":" before
// it and at most eleven bytes before the extension's last letter (at a character boundary); blanks
// are dropped. "" when the line names none, or the name is not a bare file name.
std::string ArchiveNameOf(std::string_view line);

// The name a description of a library-folder file reserves when none of its lines names one: the
// forum line's first five bytes, its eighth and ninth where it has them, then "%02d.%03d" of the
// library and the file number.
std::string MadeUpArchiveName(std::string_view forumLine, int library, int fileNumber);

// The library number of a description's second line "LIB <n>", when n is 1-99.
std::optional<int> LibraryNumberOf(std::string_view libraryLine);
// The forum code of a description's first line (trailing blanks dropped), when it is a valid code.
std::optional<std::string> ForumCodeOfLine(std::string_view forumLine);

// True for a description saved under a made-up name: its third byte is "_" and its first two read
// as a number above 0 ("12_3_4.ﾎｿｸ").
bool IsMadeUpName(std::string_view fileName);

// The download of a description of the hosoku or download folder, by the archive's name without its
// extension: "*GO <code>", "*LIB <n>", "*DOWN <name> PROT:BPL", "<name>.LZH".
std::string NamedDownloadBlock(std::string_view code, int library, std::string_view name);

// The download FINDER's three highlighted lines name (file, forum, library line, in list order);
// nullopt when a line is too short for its columns or holds no usable value.
std::optional<std::string> FinderBlock(std::string_view fileLine, std::string_view forumLine,
                                       std::string_view libraryLine);

}  // namespace lists
