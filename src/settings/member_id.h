// Member IDs as file names: only an ID of exactly 8 ASCII letters or digits may name a per-ID file.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kMemberIdLength = 8;

// True for exactly 8 ASCII letters or digits ("ABCD1234"); "../../ab", "ABC" or 9 characters are not.
bool IsValidMemberId(std::string_view word);

// The first word of a command line (up to the first blank), or "" when the line begins with "/".
std::string_view FirstCommandWord(std::string_view commandLine);
