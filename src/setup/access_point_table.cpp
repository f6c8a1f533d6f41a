// The look-up of an area code in phone.dat.
#include "setup/access_point_table.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "helpers/line_reader.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"

namespace setup {
namespace {

// Looks up an area code by reading the whole table once and keeping the best number for each of
// three sections. A header line selects the section for the data lines after it. In a data line
// the code is searched in the leading name columns, Fields splits the rest, and the section says
// which field holds its number. TRanked remembers how good the match behind each number was, so
// that a weaker one cannot replace it.
constexpr std::size_t kNameColumns = 17;
constexpr std::size_t kShortestDataLine = 51;
constexpr std::size_t kFieldMax = 63;
constexpr std::size_t kFieldCount = 5;

enum class TSection { None, Low, High, Mid };

struct TSectionHeader {
  const char* line;
  TSection section;
  std::size_t field;  // 0-based
};

// A header counts only when the whole line equals it. The field is an index into the result of
// Fields, so 3 means the fourth field.
constexpr TSectionHeader kHeaders[] = {
    {"[FENICS-ROAD 1,2]", TSection::Low, 3},
    {"[FENICS-ROAD 3,4]", TSection::High, 2},
    {"[FENICS-ROAD 5]", TSection::Mid, 0},
};

// The fields from byte 17 on: blanks separate them, a "*" alone is an empty field.
// "  03-1234 * 045-99" gives {"03-1234", "", "045-99"}.
std::vector<std::string> Fields(std::string_view rest) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (fields.size() < kFieldCount) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i >= rest.size()) break;
    if (rest[i] == '*') {
      // The empty entry holds the column's place; without it later fields would move down to a
      // wrong index.
      fields.emplace_back();
      ++i;
      continue;
    }
    const std::size_t end = rest.find(' ', i);
    std::string_view field = rest.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    fields.emplace_back(field.substr(0, kFieldMax));
    i = end == std::string_view::npos ? rest.size() : end;
  }
  return fields;
}

struct TRanked {
  std::optional<std::string>* number;
  int rank = 0;  // 0 none yet, 1 code inside the name columns, 2 at their start
};

}  // namespace

TAccessPoint FindAccessPoint(std::string_view tablePath, std::string_view areaCode) {
  TAccessPoint result;
  dosfs::TFile in = dosfs::TFile::Open(tablePath, "rt");
  if (!in) return result;
  result.opened = true;
  TRanked low{&result.low}, high{&result.high}, mid{&result.mid};
  const TSectionHeader* section = nullptr;
  std::string line;
  while (ReadLine(in, line)) {
    bool header = false;
    for (const TSectionHeader& h : kHeaders) {
      if (line == h.line) {
        section = &h;
        header = true;
      }
    }
    // An empty code would match every name at position 0. The length test also keeps the substr at
    // kNameColumns below within the line.
    if (header || line.size() < kShortestDataLine || areaCode.empty()) continue;
    const std::string_view name = std::string_view(line).substr(0, kNameColumns);
    const std::size_t at = name.find(areaCode);
    if (at == std::string_view::npos) continue;
    // Set before the number is looked at: a code can be found while all three numbers stay unset.
    result.found = true;
    if (!section) continue;
    const std::vector<std::string> fields = Fields(std::string_view(line).substr(kNameColumns));
    // A missing or "*" field leaves a number from an earlier line in place.
    if (section->field >= fields.size() || fields[section->field].empty()) continue;
    TRanked& host = section->section == TSection::Low ? low : section->section == TSection::High ? high : mid;
    const int rank = at == 0 ? 2 : 1;
    // Equal rank replaces, so the last of the equally good lines wins: ranks 1, 2, 1, 2 end with
    // the fourth line's number.
    if (rank < host.rank) continue;
    *host.number = fields[section->field];
    host.rank = rank;
  }
  return result;
}

std::string AccessPointTablePath() {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  // On Linux this link names the running program, so the table is found beside it whatever the
  // current directory is.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    places.push_back(program.parent_path() / "phone.dat");
    places.push_back(program.parent_path() / "data" / "phone.dat");
  }
  for (const std::filesystem::path& place : places) {
    // The error_code overload returns false on an error and does not throw, so the next place is
    // tried.
    if (std::filesystem::is_regular_file(place, ec)) return place.string();
  }
  if (dosfs::Exists("phone.dat")) return dosfs::Join(dosfs::CurrentDirectory(), "phone.dat");
  // Nothing was found; the bare name is still returned, and the caller learns of the failure when
  // opening it.
  return "phone.dat";
}

}  // namespace setup
