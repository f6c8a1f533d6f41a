// Archive names of descriptions, the made-up names, and the download blocks of the supplement viewer.
#include "lists/supplement_text.h"

#include <algorithm>
#include <cstdio>

#include "dll/download_name.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace lists {

namespace {

// Turns lines of descriptions and of FINDER into archive names, forum codes and library numbers,
// and composes the instruction blocks that reserve a download. A parser that finds no usable value
// answers nullopt or an empty string, so a caller tests each value before it builds a block.
// FinderBlock parses and composes in one step, while NamedDownloadBlock expects values that have
// already been parsed. The functions share no state and need no order of calls.
constexpr std::size_t kFinderNameColumn = 6;
constexpr std::size_t kFinderNameWidth = 8;
constexpr std::size_t kFinderExtColumn = 14;
constexpr std::size_t kFinderExtWidth = 4;
constexpr std::size_t kFinderValueColumn = 16;

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Drops trailing blanks but not leading ones: "5 " and "05" give 5, while " 5", "0" and "100" give
// nullopt. Length and digits are tested before std::stoi, which therefore cannot throw here.
std::optional<int> SmallNumber(std::string_view text) {
  text = TrimEnd(text);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
  const int n = std::stoi(std::string(text));
  return n >= 1 && n <= 99 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

std::string ArchiveNameOf(std::string_view line) {
  for (std::string_view ext : {".LZH", ".ZIP", ".ARC", ".ISH"}) {
    const std::size_t at = line.rfind(ext);
    if (at == std::string_view::npos) continue;
    const std::size_t end = at + ext.size();
    const std::size_t lastLetter = end - 1;
    // Twelve bytes ending at the last letter hold eight of the name and four of the extension. In
    // "FILE: TOOL.LZH" the extension is at 10 and its last letter at 13, so start is 2; the colon
    // at 4 moves it to 5, and dropping the blank leaves "TOOL.LZH".
    std::size_t start = lastLetter >= 11 ? lastLetter - 11 : 0;
    const std::size_t colon = cp932::FindLastChar(line.substr(0, at), ':');
    if (colon != std::string_view::npos) start = std::max(start, colon + 1);
    if (cp932::IsTrailByteAt(line, start)) ++start;  // never begin inside a two-byte character
    const std::string name = WithoutBlanks(line.substr(start, end - start));
    return IsBareFileName(name) ? name : std::string();
  }
  return {};
}

std::string MadeUpArchiveName(std::string_view forumLine, int library, int fileNumber) {
  // Bytes 5 and 6 are left out. A shorter line adds fewer bytes, and an empty one leaves just the
  // numbers, "00.000" for library 0 and file 0.
  std::string name(forumLine.substr(0, std::min<std::size_t>(5, forumLine.size())));
  if (forumLine.size() > 7) name += forumLine[7];
  if (forumLine.size() > 8) name += forumLine[8];
  char tail[32];
  std::snprintf(tail, sizeof tail, "%02d.%03d", library, fileNumber);
  return name + tail;
}

std::optional<int> LibraryNumberOf(std::string_view libraryLine) {
  if (!libraryLine.starts_with("LIB ")) return std::nullopt;
  return SmallNumber(libraryLine.substr(4));
}

std::optional<std::string> ForumCodeOfLine(std::string_view forumLine) {
  const std::string_view code = TrimEnd(forumLine);
  if (!logstore::IsValidForumCode(code)) return std::nullopt;
  return std::string(code);
}

bool IsMadeUpName(std::string_view fileName) {
  if (fileName.size() < 3 || fileName[2] != '_') return false;
  int number = 0;
  for (char c : fileName.substr(0, 2)) {
    // Stops at the first non-digit, so "1__" reads as 1, while "_1_" and "00_" stay at 0 and are
    // refused.
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number > 0;
}

std::string NamedDownloadBlock(std::string_view code, int library, std::string_view name) {
  return "*GO " + std::string(code) + "\n*LIB " + std::to_string(library) + "\n*DOWN " + std::string(name) +
         " PROT:BPL\n" + std::string(name) + ".LZH\n";
}

std::optional<std::string> FinderBlock(std::string_view fileLine, std::string_view forumLine,
                                       std::string_view libraryLine) {
  // The file line is read up to the extension's last column; the others from column 16 on.
  if (fileLine.size() < kFinderExtColumn + kFinderExtWidth || forumLine.size() <= kFinderValueColumn ||
      libraryLine.size() <= kFinderValueColumn)
    return std::nullopt;
  const std::optional<std::string> code = ForumCodeOfLine(forumLine.substr(kFinderValueColumn));
  const std::optional<int> library = SmallNumber(libraryLine.substr(kFinderValueColumn));
  const std::string name = WithoutBlanks(fileLine.substr(kFinderNameColumn, kFinderNameWidth));
  // The *DOWN line takes the name alone and the last line the name with its extension, so both are
  // kept.
  const std::string file = name + std::string(TrimEnd(fileLine.substr(kFinderExtColumn, kFinderExtWidth)));
  if (!code || !library || name.empty() || !IsBareFileName(file)) return std::nullopt;
  return "*GO " + *code + "\n*LIB " + std::to_string(*library) + "\n*DOWN " + name + " PROT:BPL\n" + file + "\n";
}

}  // namespace lists
