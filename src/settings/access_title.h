// One entry of the access-title list: the entries of the main list in patrol and setup mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kAccessLabelMax = 59;  // char[60]
inline constexpr std::size_t kAccessCodeMax = 9;    // char[10]

struct TAccessTitle {
  std::string label;         // text shown
  std::string code;          // forum or area code
  std::int16_t group = 0;    // forum group number, 0 for other entries

  void Reset() { *this = TAccessTitle{}; }
};
