// The clock the program reads: wall time for dates and minutes of the day, and a monotonic tick for
// timers. Tests replace it with TTestClock and move time by hand.
#pragma once

#include <cstdint>
#include <ctime>

namespace win {

class TClock {
 public:
  virtual ~TClock() = default;
  // Seconds since 1970 (UTC), like time().
  virtual std::time_t Now() const;
  // Milliseconds of a monotonic clock; only differences mean anything.
  virtual std::uint64_t TickMs() const;
  // Local broken-down time of Now().
  std::tm LocalNow() const;
};

class TTestClock : public TClock {
 public:
  explicit TTestClock(std::time_t start = 0) : now_(start) {}
  std::time_t Now() const override { return now_; }
  std::uint64_t TickMs() const override { return tickMs_; }
  void Set(std::time_t t) { now_ = t; }
  // Moves both the wall time and the tick forward.
  void AdvanceMs(std::uint64_t ms) {
    tickMs_ += ms;
    subMs_ += ms;
    now_ += static_cast<std::time_t>(subMs_ / 1000);
    subMs_ %= 1000;
  }

 private:
  std::time_t now_;
  std::uint64_t tickMs_ = 0;
  std::uint64_t subMs_ = 0;
};

}  // namespace win
