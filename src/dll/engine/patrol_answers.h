// Small readings of an answer that the patrol's parts share.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dll/engine/answer_reader.h"
#include "dll/engine/session_dialect.h"
#include "helpers/text_routines.h"

namespace engine {

inline std::string FirstLine(const TAnswer& answer) {
  return answer.lines.empty() ? std::string() : answer.lines.front();
}

inline bool Contains(const TAnswer& answer, std::string_view text) {
  return std::any_of(answer.lines.begin(), answer.lines.end(),
                     [text](const std::string& line) { return ContainsText(text, line); });
}

// The first line that holds `text`, else the first line.
inline std::string LineWith(const TAnswer& answer, std::string_view text) {
  for (const std::string& line : answer.lines)
    if (ContainsText(text, line)) return line;
  return FirstLine(answer);
}

// The prompt of a room or of the forum board.
inline bool IsRoomPrompt(std::string_view prompt) {
  return prompt == dialect::kRoomPromptExpert || prompt == dialect::kRoomPromptNovice || prompt == dialect::kBoardPrompt;
}

// "1,2,3,5,7,8,9" as the service's list form "1-3,5,7-9".
inline std::string NumberListText(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!text.empty()) text += ",";
    text += std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// The numbers of a "1,5,9" list of a reservation line.
inline std::vector<int> NumbersOf(std::string_view list) {
  std::vector<int> numbers;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    numbers.push_back(std::atoi(std::string(list.substr(0, comma)).c_str()));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return numbers;
}

}  // namespace engine
