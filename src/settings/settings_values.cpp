// Value conversions of the settings file.
#include "settings/settings_values.h"

#include <charconv>
#include <cmath>

#include "platform/text/cp932.h"

namespace settings {

// "  -12x" -> -12; "4294967295" -> low 32 bits; "x" -> 0.
std::int32_t ParseLong(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Wrapping keeps the low 32 bits: "4294967297" ends as 1.
  std::uint32_t value = 0;  // unsigned: wraps instead of overflowing
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  // Negated while still unsigned, so "-2147483648" needs no signed negation, which would overflow.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// Values above 32767 come out negative: "40000" gives -25536, and "65536" gives 0.
std::int16_t ParseShort(std::string_view text) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(ParseLong(text)) & 0xFFFFu));
}

// " 0.400" -> 0.4; "+1.5e1" -> 15; "1,5" -> 1 (the comma ends the number in every locale).
double ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;  // from_chars takes a minus sign only
  double value = 0;
  // An empty rest or a number out of range sets r.ec, so both read as 0.
  const std::from_chars_result r = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (r.ec != std::errc() || std::isnan(value)) return 0;
  return value;
}

bool ParseFlag(std::string_view text) { return text == "TRUE"; }

// The parts are views into the caller's text, so that text must outlive them.
std::vector<std::string_view> SplitValues(std::string_view value) {
  std::vector<std::string_view> parts;
  // Without this test the loop would return one empty part for an empty value.
  if (value.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    std::size_t blank = value.find(' ', start);
    if (blank == std::string_view::npos) {
      // The rest after the last blank is kept even when empty: "a " gives {"a", ""}.
      parts.push_back(value.substr(start));
      break;
    }
    parts.push_back(value.substr(start, blank - start));
    start = blank + 1;
  }
  return parts;
}

std::string Limit(std::string_view text, std::size_t max) { return std::string(cp932::SafeCut(text, max)); }

}  // namespace settings
