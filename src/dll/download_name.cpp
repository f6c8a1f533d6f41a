// The bare-name check of download file names.
#include "dll/download_name.h"

#include "platform/text/cp932.h"

bool IsBareFileName(std::string_view name) {
  if (name.empty() || !cp932::IsValid(name)) return false;
  if (name[0] == '*' || name[0] == '#' || name.find("..") != std::string_view::npos) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (cp932::IsLeadByte(c)) {
      ++i;  // the trail byte may be 0x5C; it is no separator
      continue;
    }
    if (c <= ' ' || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
