// Member IDs as file names.
#include "settings/member_id.h"

bool IsValidMemberId(std::string_view word) {
  if (word.size() != kMemberIdLength) return false;
  for (char c : word) {
    // Explicit ranges keep the test independent of the locale, unlike isalpha.
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return true;
}

std::string_view FirstCommandWord(std::string_view commandLine) {
  if (!commandLine.empty() && commandLine.front() == '/') return {};
  // Without a blank, find gives npos and substr returns the whole line; a leading blank gives an
  // empty word.
  return commandLine.substr(0, commandLine.find(' '));
}
