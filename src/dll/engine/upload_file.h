// A file the patrol sends to the service (a binary mail, a library upload): read only from the path
// the member wrote in the MOK file, only when it is a regular file of a size the service takes, and
// sent as base64 lines between "*BPL <name> <bytes>" and "*BPL END".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kMaxUploadBytes = 4u << 20;

// The bytes of the file, or nullopt with `problem` worded for checkmok.log (no folder, device or
// pipe is ever read).
std::optional<std::string> ReadUploadFile(const std::string& dosPath, std::string& problem);
// The base name of a path (either separator).
std::string UploadName(const std::string& dosPath);
// "*BPL <name> <bytes>", the base64 lines of 76 characters, "*BPL END".
std::vector<std::string> UploadLines(const std::string& name, const std::string& bytes);

}  // namespace engine
