// Local time as seconds since 1970, for test clocks: the program reads the clock in local time.
#pragma once

#include <ctime>

namespace testsupport {

inline std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace testsupport
