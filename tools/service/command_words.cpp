// The words of a session's command lines.
#include "service/command_words.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "service/content_folder.h"

namespace service {

// Splits typed lines into a command and its argument and reads the argument as a number or a list.
// "  rd  1,3 " gives "RD" and "1,3", and a blank line gives two empty strings.
std::pair<std::string, std::string> SplitCommand(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line = line.substr(start);
  std::size_t blank = line.find(' ');
  std::string word = Upper(line.substr(0, blank));
  std::string rest;
  if (blank != std::string_view::npos) {
    std::string_view tail = line.substr(blank);
    std::size_t first = tail.find_first_not_of(' ');
    std::size_t last = tail.find_last_not_of(' ');
    if (first != std::string_view::npos) rest = std::string(tail.substr(first, last - first + 1));
  }
  return {word, rest};
}

bool ParseNumber(const std::string& text, int& value) {
  // Six digits always fit an int, so atoi can't overflow. On failure value keeps what it had.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::atoi(text.c_str());
  return true;
}

// "5-7,6,2" gives 5, 6, 7, 2. Use the numbers just on true, as a bad later part leaves the earlier
// ones in place.
bool ParseNumberList(const std::string& text, std::vector<int>& numbers) {
  numbers.clear();
  std::set<int> seen;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    const std::size_t dash = part.find('-');
    int from = 0;
    int to = 0;
    if (dash == std::string::npos) {
      if (!ParseNumber(part, from)) return false;
      // The span is capped so that one short range can't fill memory; a backward range such as 9-5
      // fails.
      to = from;
    } else if (!ParseNumber(part.substr(0, dash), from) || !ParseNumber(part.substr(dash + 1), to) || to < from ||
               to - from > 100000) {
      return false;
    }
    for (int n = from; n <= to; ++n)
      if (seen.insert(n).second) numbers.push_back(n);
  }
  return !numbers.empty();
}

}  // namespace service
