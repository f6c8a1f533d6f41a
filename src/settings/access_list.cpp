// The course table.
#include "settings/access_list.h"

// Finds where a course ends; a full one returns kCourseLength.
std::size_t TAccessList::Length(std::size_t c) const {
  if (c >= kCourseCount) return 0;
  std::size_t n = 0;
  while (n < kCourseLength && !courses[c][n].empty()) ++n;
  return n;
}
