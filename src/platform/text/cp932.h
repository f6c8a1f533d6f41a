// Shift-JIS (code page 932) byte strings: character boundaries, safe cuts, and conversion to and
// from UTF-8 for the screen. Every text of the program stays CP932; only the front-end converts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cp932 {

// First byte of a two-byte character: 0x81-0x9F and 0xE0-0xEF (the range the system has always used).
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }
constexpr bool IsLeadByte(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }
// Half-width katakana: one byte, one cell.
constexpr bool IsHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// True when byte i of s is the second byte of a two-byte character (scans from the start of s).
bool IsTrailByteAt(std::string_view s, std::size_t i);

// The largest length <= n at which s can be cut without splitting a two-byte character.
std::size_t SafeCutLength(std::string_view s, std::size_t n);
// s cut to at most n bytes at a character boundary.
std::string_view SafeCut(std::string_view s, std::size_t n);

// Position of the first (last) single-byte c at or after pos, never matching a trail byte
// (so a 0x5C trail byte is not a backslash); npos when there is none.
std::size_t FindChar(std::string_view s, char c, std::size_t pos = 0);
std::size_t FindLastChar(std::string_view s, char c);

// ASCII letters changed in case; trail bytes (which may lie in a-z) are left alone.
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);
// Case-insensitive (ASCII only, trail bytes exact) equality.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Cells that s takes on screen: two for a two-byte character, one for any other byte.
std::size_t DisplayWidth(std::string_view s);

// CP932 -> UTF-8. Bytes that are not valid CP932 become U+FFFD; never fails.
std::string ToUtf8(std::string_view sjis);
// UTF-8 -> CP932; nullopt when the input is not UTF-8 or holds a character CP932 cannot hold.
std::optional<std::string> FromUtf8(std::string_view utf8);
// True when s is a valid CP932 byte string.
bool IsValid(std::string_view s);

}  // namespace cp932
