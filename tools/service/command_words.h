// The words of a session's command lines: the command and its rest, numbers and number lists.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

// The first word upper-cased and the rest with its outer blanks trimmed.
std::pair<std::string, std::string> SplitCommand(std::string_view line);
// Up to six digits and nothing else.
bool ParseNumber(const std::string& text, int& value);
// "1,3,5-9": every number named, in order, each once; false on anything else.
bool ParseNumberList(const std::string& text, std::vector<int>& numbers);

}  // namespace service
