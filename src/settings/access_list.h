// The course table: five courses of up to 300 forum codes each. Courses 1-4 are the patrol courses,
// course 5 the selection of an immediate patrol. A course lists its codes from the start; the first
// empty code ends it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

inline constexpr std::size_t kCourseCount = 5;
inline constexpr std::size_t kCourseLength = 300;
inline constexpr std::size_t kCourseCodeMax = 12;  // char[13]

struct TAccessList {
  using TCourse = std::array<std::string, kCourseLength>;
  std::array<TCourse, kCourseCount> courses;  // courses[0] is course 1

  // Number of codes of course index c (0-4) before its first empty code; 0 for a bad index.
  std::size_t Length(std::size_t c) const;
  void Clear() { *this = TAccessList{}; }
};
