// Library list lines, supplement files and the library reservations.
#include "lists/library_lines.h"

#include <algorithm>
#include <set>

#include "dll/download_name.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "lists/title_lines.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

namespace lists {

namespace {

// Takes apart the marked lines of a library's file list and builds the text blocks that reserve,
// link or export a file. The number and sender readers first drop the two-byte mark, whatever it
// is, so a line reads the same before and after it is marked. Names and supplement entries are
// found by fixed columns, and a line too short for its column gives an empty text or no match. The
// functions keep no state between calls.
constexpr std::size_t kNameColumn = 41;
constexpr std::size_t kNameWidth = 12;
constexpr std::size_t kEntryColumn = 10;

// substr throws when the column lies beyond the end, so short lines are caught here and give an
// empty view.
std::string_view From(std::string_view s, std::size_t column) {
  return column < s.size() ? s.substr(column) : std::string_view();
}

}  // namespace

std::string_view WithoutMark(std::string_view line) { return From(line, kMarkWidth); }

std::string WithMark(std::string_view mark, std::string_view line) {
  return std::string(mark) + std::string(WithoutMark(line));
}

std::uint32_t FileNumberOf(std::string_view line) { return LeadingNumber(WithoutMark(line)); }

std::string LibrarySenderOf(std::string_view line) { return ExtractSenderId(WithoutMark(line), "MES"); }

std::string FileNameOf(std::string_view line) {
  std::string name;
  for (char c : From(line, kNameColumn).substr(0, kNameWidth))
    if (c != ' ') name += c;
  const std::size_t dot = cp932::FindChar(name, '.');
  if (dot == std::string::npos) return {};
  // The dot and three bytes stay: in "TOOL.LZHX" the dot is at 4, the cut at 8, and "TOOL.LZH"
  // remains.
  name = std::string(cp932::SafeCut(name, dot + 4));
  return IsBareFileName(name) ? name : std::string();
}

std::string MadeUpFileName(int forumIndex, int library, int counter) {
  return std::to_string(forumIndex) + "_" + std::to_string(library) + "_" + std::to_string(counter) + ".LZH";
}

std::string DownloadBlock(std::string_view code, int library, std::uint32_t number, std::string_view name) {
  return "*GO " + std::string(code) + "\n*LIB " + std::to_string(library) + "\n*DOWN PROT:BPL\n" +
         std::to_string(number) + "\n" + std::string(name) + "\n";
}

std::string SupplementBlock(std::string_view code, int library, std::uint32_t number, std::string_view name) {
  return "*GO " + std::string(code) + "\n*LIB " + std::to_string(library) + "\n*HOSOKU\n" + std::to_string(number) +
         "\n" + std::string(name) + "\n";
}

std::string LinkBlock(std::string_view line, std::string_view code, int library, std::uint32_t number,
                      std::string_view name) {
  return "%" + std::string(WithoutMark(line)) + "\n%*GO " + std::string(code) + "\n%*LIB " + std::to_string(library) +
         "\n%*DOWN PROT:BPL\n%" + std::to_string(number) + "\n%" + std::string(name) + "\n\n";
}

std::string CsvLine(std::string_view code, int library, std::string_view line) {
  return "\"" + std::string(code) + "\",\"LIB " + std::to_string(library) + "\",\"" + std::string(WithoutMark(line)) +
         "\"\n";
}

std::optional<std::string> SupplementEntry(std::string_view path, std::string_view code, int library) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return std::nullopt;
  std::string line;
  if (!ReadLine(in, line) || line != code) return std::nullopt;
  const auto number = static_cast<std::uint32_t>(library);
  if (!ReadLine(in, line) || !line.starts_with("LIB ") || LeadingNumber(From(line, 4)) != number) return std::nullopt;
  if (!ReadLine(in, line) || !ReadLine(in, line)) return std::nullopt;
  if (line == "1" && !ReadLine(in, line)) return std::nullopt;
  if (!ReadLine(in, line)) return std::nullopt;
  return line;
}

int MatchSupplement(const std::vector<std::string>& rows, std::string_view entry, std::size_t column) {
  if (entry.size() <= kEntryColumn) return -1;
  // The first ten bytes take no part in the comparison, so an entry of ten bytes or fewer has
  // nothing to compare and was refused above.
  const std::string_view wanted = entry.substr(kEntryColumn);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].size() > column && std::string_view(rows[i]).substr(column) == wanted) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> SortByNumber(const std::vector<std::string>& rows) {
  std::vector<std::string> sorted;
  std::set<std::uint32_t> seen;
  for (const std::string& row : rows) {
    const std::uint32_t n = FileNumberOf(row);
    // Repeats are dropped before sorting, so the row kept is the first in the caller's order; for
    // the numbers 3, 7, 3, 0 the result is 7, 3.
    if (n != 0 && seen.insert(n).second) sorted.push_back(row);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return FileNumberOf(a) > FileNumberOf(b); });
  return sorted;
}

}  // namespace lists
