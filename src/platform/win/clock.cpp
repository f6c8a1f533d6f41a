// The real clock: wall time from time(), ticks from the monotonic clock.
#include "platform/win/clock.h"

#include <time.h>

namespace win {

std::time_t TClock::Now() const { return std::time(nullptr); }

// clock_gettime rather than <chrono>: the C++20 <chrono> header does not compile with the CP932
// execution character set (its "\u00b5s" suffix has no CP932 form).
std::uint64_t TClock::TickMs() const {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::tm TClock::LocalNow() const {
  std::time_t t = Now();
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace win
