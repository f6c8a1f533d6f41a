// Value conversions of the settings file: numbers read as the old decimal conversion did, flags,
// blank-separated value lists and length limits that never split a two-byte character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// Decimal conversion as atol on a 32-bit long: leading blanks, an optional sign, digits; anything
// else ends the number ("12x" is 12, "x" is 0). The result is the low 32 bits of the value.
std::int32_t ParseLong(std::string_view text);
// The low 16 bits of ParseLong, as the 16-bit fields keep them.
std::int16_t ParseShort(std::string_view text);
// A decimal fraction as the standard conversion reads it ("  1.5x" is 1.5, "-2" is -2, "x" is 0),
// but always with "." as the decimal mark, whatever the locale. Not-a-number reads as 0.
double ParseDecimal(std::string_view text);
// 1 only for exactly "TRUE".
bool ParseFlag(std::string_view text);

// The value split at single blanks, left to right; an empty part between two blanks is kept as "".
// "a b  c" gives {"a", "b", "", "c"}; "" gives {}.
std::vector<std::string_view> SplitValues(std::string_view value);
// Part i of split values, or "" when there are fewer (a missing value reads as empty or 0).
inline std::string_view ValueAt(const std::vector<std::string_view>& values, std::size_t i) {
  return i < values.size() ? values[i] : std::string_view{};
}

// `text` cut to at most `max` bytes at a character boundary.
std::string Limit(std::string_view text, std::size_t max);

}  // namespace settings
