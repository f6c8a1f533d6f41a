// Reading a small file whole and cutting it into lines.
#include "mok/whole_file.h"

#include "platform/dosfs/file.h"

namespace titleagent {

std::optional<std::string> ReadWholeFile(std::string_view dosPath) {
  dosfs::TFile in = dosfs::TFile::Open(dosPath, "rb");
  if (!in.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  if (std::ferror(in.Stream())) return std::nullopt;
  return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace titleagent
