// Rows of the patrol list from the forum's menu and library list files.
#include "setup/patrol_list_rows.h"

#include <functional>
#include <string_view>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "settings/settings_values.h"
#include "store/log_store.h"

namespace patrollist {

namespace {

using TNumberOf = std::function<int(std::string_view)>;

// The rows under the last `head` line of the file; false when the file cannot be opened.
bool ReadRows(const std::string& path, std::string_view head, const TNumberOf& numberOf, std::vector<TRow>& rows) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return false;
  bool inList = false;
  std::string line;
  while (ReadLine(in, line)) {
    if (line == head) {
      rows.clear();  // a later capture of the list replaces an earlier one
      inList = true;
      continue;
    }
    if (!inList) continue;
    const int number = numberOf(line);
    if (number <= 0) {
      inList = false;
      continue;
    }
    // Numbers that the 21 flags of a room set cannot hold are not offered.
    if (number <= kMaxNumbered && rows.size() < static_cast<std::size_t>(kMaxNumbered))
      rows.push_back({line, number - 1});
  }
  return true;
}

std::vector<TRow> Numbered(std::string_view label) {
  std::vector<TRow> rows;
  for (int n = 1; n <= kMaxNumbered; ++n) rows.push_back({std::string(label) + std::to_string(n), n - 1});
  return rows;
}

}  // namespace

std::vector<TRow> RoomRows(const std::string& menuPath) {
  std::vector<TRow> rows;
  const auto number = [](std::string_view line) { return settings::ParseLong(line.substr(0, 2)); };
  if (!ReadRows(menuPath, logstore::kRoomListHeader, number, rows)) rows = Numbered("会議室  ");
  rows.push_back({"掲示板", kBoardIndex});
  return rows;
}

std::vector<TRow> LibraryRows(const std::string& libPath) {
  std::vector<TRow> rows;
  const auto number = [](std::string_view line) {
    return settings::ParseLong(line.starts_with("*") ? line.substr(1, 3) : line.substr(0, 4));
  };
  if (!ReadRows(libPath, logstore::kLibraryListHeader, number, rows)) rows = Numbered("ライブラリ  ");
  return rows;
}

}  // namespace patrollist
