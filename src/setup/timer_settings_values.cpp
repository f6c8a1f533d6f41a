// Conversions between the timer settings' edits and their stored forms.
#include "setup/timer_settings_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "settings/settings_values.h"

namespace timerset {

// Turns typed text into stored values that are already in range, and stored values back into edit
// text. The Store functions correct bad input instead of reporting it, so a caller has no error to
// handle. Times of day stay as separate texts, where empty means not set, while the start-up
// window is a single count of minutes and has no empty state.
TStoredTime StoreTime(std::string_view hour, std::string_view minute) {
  if (hour.empty()) return {};
  const int h = std::clamp<std::int32_t>(settings::ParseLong(hour), 0, 23);
  const int m = std::clamp<std::int32_t>(settings::ParseLong(minute), 0, 59);
  return {std::to_string(h), std::to_string(m)};
}

std::string ShowTime(std::string_view stored) {
  if (stored.empty()) return {};
  char text[16];
  // "%02d" pads but never cuts; 16 characters hold even the longest int.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(settings::ParseLong(stored)));
  return text;
}

std::string StoreHours(std::string_view typed) {
  const double hours = std::clamp(settings::ParseDecimal(typed), 0.4, 24.0);
  char digits[32];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, hours, std::chars_format::fixed, 3);
  std::string text(digits, r.ptr);
  // After the clamp the text has five or six characters, so at most one space is added: "1.500"
  // becomes " 1.500" and "24.000" stays.
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');  // the width of "%6.3f"
  return text;
}

std::int16_t StoreMinuteOfDay(std::string_view hour, std::string_view minute) {
  std::int32_t h = settings::ParseLong(hour);
  std::int32_t m = settings::ParseLong(minute);
  if (h <= 0 || h > 24) h = 0;
  if (m <= 0 || m > 60) m = 0;
  // The largest result is 24 * 60 + 60 = 1500, which fits 16 bits. A minute of 60 carries over: 9
  // and 60 give 600, shown later as 10 and 0.
  return static_cast<std::int16_t>(h * 60 + m);
}

std::string ShowHourOf(std::int16_t minutes) {
  // 1440 still shows as 24, but 1500 gives 25 and so shows as 0.
  const int h = minutes / 60;
  return std::to_string(h > 24 || h < 0 ? 0 : h);
}

std::string ShowMinuteOf(std::int16_t minutes) {
  const int m = minutes % 60;
  return std::to_string(m > 60 || m < 0 ? 0 : m);
}

}  // namespace timerset
