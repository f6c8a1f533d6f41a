// Column parsers of the store lines the title agent reads.
#include "mok/room_title_lines.h"

#include <vector>

#include "mok/whole_file.h"

namespace titleagent {

namespace {

// The decimal number in bytes [first, end) of `line` after leading blanks, when digits follow and
// nothing but digits does; nullopt otherwise. At most nine digits are taken, so no value overflows.
std::optional<std::uint32_t> FieldNumber(std::string_view line, std::size_t first, std::size_t end) {
  if (end > line.size()) end = line.size();
  std::size_t i = first;
  while (i < end && line[i] == ' ') ++i;
  if (i == end) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t digits = 0; i < end; ++i, ++digits) {
    if (line[i] < '0' || line[i] > '9') return std::nullopt;
    if (digits < 9) value = value * 10 + static_cast<std::uint32_t>(line[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<TRoomTitle> ParseRoomTitleLine(std::string_view line) {
  if (line.size() < 36) return std::nullopt;
  std::size_t digits = 0;
  if (line[16] == '/') {
    digits = 4;
  } else if (line[18] == '/') {
    digits = 6;
  } else {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> number = FieldNumber(line, 0, digits);
  if (!number) return std::nullopt;
  const std::size_t titleAt = 32 + digits;
  return TRoomTitle{*number, titleAt < line.size() ? line.substr(titleAt) : std::string_view()};
}

TRoomCounts ParseRoomCounts(std::string_view row) {
  TRoomCounts counts;
  counts.messages = FieldNumber(row, 2, 10).value_or(0);
  counts.unread = FieldNumber(row, 12, 16).value_or(0);
  return counts;
}

bool IsAboveReadMessages(std::uint32_t number, const TRoomCounts& counts) {
  return static_cast<std::int64_t>(number) > counts.messages - counts.unread;
}

std::unordered_set<std::uint32_t> TitleFileNumbers(std::string_view bytes) {
  std::unordered_set<std::uint32_t> numbers;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  for (std::size_t i = 0; i < lines.size(); i += 3) {
    const std::string_view header = lines[i];
    std::optional<std::uint32_t> number;
    if (header.size() > 5 && header[5] == '/') {
      number = FieldNumber(header, 0, 5);
    } else if (header.size() > 3 && header[3] == '/') {
      number = FieldNumber(header, 0, 3);
    }
    if (number) numbers.insert(*number);
  }
  return numbers;
}

}  // namespace titleagent
