// Sender lines and address-book entries for the ID searches.
#include "lists/id_search.h"

#include <algorithm>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "settings/initial.h"

namespace lists {

// Finds the lines written by the senders of selected lines, and looks a sender up in the address
// book. The line search makes two passes, first gathering the distinct IDs, then comparing each
// line with them, so selected rows with a sender are among the results. Selected rows outside the
// list are passed over.
TIdSearch SearchIds(const std::vector<std::string>& lines, const std::vector<int>& selected,
                    const std::function<std::string(std::string_view)>& senderOf) {
  TIdSearch result;
  for (int row : selected) {
    if (row < 0 || row >= static_cast<int>(lines.size())) continue;
    std::string id = senderOf(lines[static_cast<std::size_t>(row)]);
    if (id.empty() || std::find(result.ids.begin(), result.ids.end(), id) != result.ids.end()) continue;
    result.ids.push_back(std::move(id));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string id = senderOf(lines[i]);
    if (!id.empty() && std::find(result.ids.begin(), result.ids.end(), id) != result.ids.end())
      result.rows.push_back(static_cast<int>(i));
  }
  return result;
}

std::optional<std::string> FindAddressLine(const TInitial& settings, std::string_view id) {
  constexpr std::size_t kIdColumn = 21;
  constexpr int kHeaderLinesAfterMark = 5;
  if (id.empty()) return std::nullopt;
  for (const TMailGroup& group : settings.mailGroups) {
    if (group.path.empty()) break;
    dosfs::TFile in = dosfs::TFile::Open(group.path, "rt");
    if (!in) continue;
    std::string line;
    bool header = true;
    while (header && ReadLine(in, line)) header = line != "!@#";
    // Without an "!@#" line the loop above has already reached the file's end, so these reads fail
    // and the file yields no entry.
    for (int i = 0; i < kHeaderLinesAfterMark; ++i)
      if (!ReadLine(in, line)) break;
    while (ReadLine(in, line)) {
      if (line.size() <= kIdColumn) continue;
      const std::string_view rest = std::string_view(line).substr(kIdColumn);
      // With no blank after the ID, find gives npos and the whole rest of the line is the ID.
      if (rest.substr(0, rest.find(' ')) == id) return line;
    }
  }
  return std::nullopt;
}

}  // namespace lists
