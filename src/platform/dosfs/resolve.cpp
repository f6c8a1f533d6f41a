// DOS path resolution: separators, drive letters, case-insensitive and raw-CP932 component lookup.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/internal.h"
#include "platform/text/cp932.h"

namespace dosfs {
namespace {

bool IsSeparatorAt(std::string_view s, std::size_t i) {
  return s[i] == '/' || (s[i] == '\\' && !cp932::IsTrailByteAt(s, i));
}

// Splits at both separators, never at a trail byte 0x5C; empty pieces are dropped. A '/' always
// separates: it is never a CP932 trail byte, and host paths in UTF-8 (the current directory, $HOME)
// hold bytes that look like lead bytes right before their '/'.
std::vector<std::string_view> SplitComponents(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '/' || s[i] == '\\') {
      if (i > start) parts.push_back(s.substr(start, i - start));
      start = i + 1;
      ++i;
      continue;
    }
    i += (cp932::IsLeadByte(s[i]) && i + 1 < s.size() && s[i + 1] != '/') ? 2 : 1;
  }
  if (start < s.size()) parts.push_back(s.substr(start));
  return parts;
}

bool AsciiEqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
    if (x != y) return false;
  }
  return true;
}

bool PathExists(const std::filesystem::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::string HostSpelling(std::string_view cp932Name) {
  if (cp932::IsValid(cp932Name)) return cp932::ToUtf8(cp932Name);
  return std::string(cp932Name);  // not CP932: keep the bytes as they are
}

std::string SystemName(std::string_view hostName) {
  if (auto sjis = cp932::FromUtf8(hostName)) return *sjis;
  return std::string(hostName);  // stored in raw CP932 bytes (or undecodable)
}

std::optional<std::string> LookupIn(const std::filesystem::path& dir, std::string_view name) {
  std::string spelled = HostSpelling(name);
  if (PathExists(dir / spelled)) return spelled;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = ::readdir(d)) {
    std::string_view onDisk = e->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    // A name stored in raw CP932, or in UTF-8: UTF-8 keeps every non-ASCII byte above 0x7F, so
    // folding ASCII letters byte by byte compares it without converting each entry.
    const bool match = cp932::EqualsNoCase(onDisk, name) || AsciiEqualsNoCase(onDisk, spelled);
    if (match && (!best || onDisk < *best)) best = std::string(onDisk);  // stable choice among case twins
  }
  ::closedir(d);
  return best;
}

std::filesystem::path ResolveIn(const std::filesystem::path& hostFolder, std::string_view name) {
  while (!name.empty() && name.back() == '.') name.remove_suffix(1);  // "mok." is "mok"
  if (name.empty()) return {};
  std::optional<std::string> found = LookupIn(hostFolder, name);
  return hostFolder / (found ? *found : HostSpelling(name));
}

Resolved Resolve(std::string_view dosPath) {
  Resolved out;
  if (dosPath.empty() || dosPath.find('\0') != std::string_view::npos) {
    out.error = Error::BadName;
    return out;
  }
  std::filesystem::path result;
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    char letter = static_cast<char>(rest[0] & ~0x20);
    std::string var = std::string("MOKTUR_DRIVE_") + letter;
    const char* root = std::getenv(var.c_str());
    if (root == nullptr || *root == '\0') {
      out.error = Error::UnmappedDrive;
      return out;
    }
    result = root;
    rest.remove_prefix(2);
  } else if (IsSeparatorAt(rest, 0)) {
    result = "/";
  }

  bool missing = false;  // once a component is missing, the rest cannot exist
  for (std::string_view comp : SplitComponents(rest)) {
    if (comp == "." || comp == "..") {
      result /= std::string(comp);
      continue;
    }
    while (!comp.empty() && comp.back() == '.') comp.remove_suffix(1);  // "mok." is "mok"
    if (comp.empty()) {
      out.error = Error::BadName;
      return out;
    }
    std::optional<std::string> found;
    if (!missing) found = LookupIn(result, comp);
    if (!found) {
      missing = true;
      result /= HostSpelling(comp);
    } else {
      result /= *found;
    }
  }
  if (result.empty()) result = ".";
  out.host = result;
  return out;
}

}  // namespace dosfs
