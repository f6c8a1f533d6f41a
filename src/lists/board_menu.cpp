// Reading the boards of the board menu.
#include "lists/board_menu.h"

#include "lists/title_lines.h"
#include "platform/text/cp932.h"

namespace lists {

namespace {

constexpr std::size_t kFirstWidth = 30;
constexpr std::size_t kSecondColumn = 32;

int BoardNumber(std::string_view text) { return static_cast<int>(LeadingNumber(text)); }

}  // namespace

// A line without "." as its third byte is skipped, while the prompt ends the reading. The columns
// count bytes, and bytes 30 and 31 belong to neither board.
std::vector<TBoardEntry> BoardMenuEntries(const std::vector<std::string>& lines) {
  std::vector<TBoardEntry> boards;
  for (const std::string& line : lines) {
    if (line == "＞") break;
    if (line.size() < 3 || line[2] != '.') continue;
    const std::string_view first = cp932::SafeCut(line, kFirstWidth);
    if (const int n = BoardNumber(first); n != 0) boards.push_back({n, std::string(first)});
    // Tested after the first board is stored, so a short closing row such as " 9.名前" still lists
    // its one board.
    if (line.size() < kSecondColumn) break;
    const std::string_view second = std::string_view(line).substr(kSecondColumn);
    if (const int n = BoardNumber(second); n != 0) boards.push_back({n, std::string(second)});
  }
  return boards;
}

}  // namespace lists
