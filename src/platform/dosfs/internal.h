// Shared pieces of the dosfs implementation (not for use outside platform/dosfs).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

namespace dosfs {

// The host spelling (UTF-8) of a CP932 name; bytes that are not CP932 stay as they are.
std::string HostSpelling(std::string_view cp932Name);
// The CP932 name the system sees for a host name (UTF-8 converted, raw CP932 kept).
std::string SystemName(std::string_view hostName);
// The on-disk spelling of `name` (CP932) in host folder dir: exact, else ASCII case-insensitive,
// also against names stored in raw CP932 bytes.
std::optional<std::string> LookupIn(const std::filesystem::path& dir, std::string_view name);
// The error for an errno value.
Error FromErrno(int err);

}  // namespace dosfs
