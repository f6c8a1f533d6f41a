// Our compressor of the SZDD format that the installer's LZ expander reads (helpers/lz_expand.h):
// the distribution's large files are shipped in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szdd {

// The whole compressed file for `data`: the 14-byte header (magic, method 'A', `missingChar` as the
// file name's replaced last character, the 32-bit length) and the LZSS stream. nullopt when the data
// is too long for the header's 32-bit length.
std::optional<std::string> Compress(std::string_view data, char missingChar = '\0');

}  // namespace szdd
