// The stored forms of the timer settings: times of day as decimal texts, intervals in hours as
// "%6.3f" texts, and the start-up window as minutes of the day, from what the member typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace timerset {

// An hour and minute as stored ("" for both when the hour is empty): hour clamped to 0-23, minute
// to 0-59, non-numbers as 0. {"25", "75"} -> {"23", "59"}; {"", "30"} -> {"", ""}; {"7", ""} -> {"7", "0"}.
struct TStoredTime {
  std::string hour;
  std::string minute;
};
TStoredTime StoreTime(std::string_view hour, std::string_view minute);
// A stored time text as its edit shows it: "%02d" of its number, "" when it is empty. "7" -> "07".
std::string ShowTime(std::string_view stored);

// An interval in hours, clamped to 0.4-24.0 and written "%6.3f" with a "." in every locale:
// "0.1" -> " 0.400", "1.5" -> " 1.500", "30" -> "24.000", "x" -> " 0.400".
std::string StoreHours(std::string_view typed);

// The start-up window's minute of the day: hour 0-24 and minute 0-60, anything outside (or 0 or
// less) counting as 0. {"9", "0"} -> 540; {"25", "10"} -> 10.
std::int16_t StoreMinuteOfDay(std::string_view hour, std::string_view minute);
// The hour and minute a stored minute of the day shows: hour = value / 60 (0 above 24 or below 0),
// minute = value % 60 (0 above 60 or below 0), in decimal.
std::string ShowHourOf(std::int16_t minutes);
std::string ShowMinuteOf(std::int16_t minutes);

}  // namespace timerset
