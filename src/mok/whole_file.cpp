// Reading a small file whole and cutting it into lines.
#include "mok/whole_file.h"

#include "helpers/file_ops.h"

namespace titleagent {

// Passes file reading on to the global helper of the same name and cuts text into views of the
// caller's buffer, which must outlive the returned lines.
std::optional<std::string> ReadWholeFile(std::string_view dosPath) { return ::ReadWholeFile(dosPath); }

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Takes off one CR at most: "A\r\r\n" keeps its first CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace titleagent
