// The installer's copy: expands files compressed with the SZDD LZ method, copies others as they are.
#pragma once

#include <string_view>

// Copies source to destination, unpacking an SZDD-compressed source. True when the copy is complete;
// on failure no partial destination is left (the caller reports it).
bool LzCopyFile(std::string_view source, std::string_view destination);
