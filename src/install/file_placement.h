// Putting one file in place for the installer: the copy is made beside the destination, checked
// against its source and only then renamed over the destination, so that a failed copy never leaves
// the destination missing or half-written. Nothing is deleted here; the caller deletes a source only
// after this reported success.
#pragma once

#include <string_view>

// Copies source (unpacking an SZDD-compressed one) to destination: into a temporary name beside
// it, checked with VerifyCopy, given the source's permission bits, then renamed over it. True when
// the destination holds the complete copy. On failure the destination is as it was and no temporary
// is left. A destination that is the source itself is refused.
bool PlaceFile(std::string_view source, std::string_view destination);

// True when `copy` holds what the LZ expander makes of `source`: the same size (the length in an
// SZDD header, else the source's own) and the same bytes.
bool VerifyCopy(std::string_view source, std::string_view copy);
