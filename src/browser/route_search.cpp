// Following a route through the title files, and copying its messages for a reader.
#include "browser/route_search.h"

#include <algorithm>
#include <optional>

#include "browser/title_file_reader.h"
#include "platform/dosfs/file.h"
#include "store/header_lines.h"

namespace {

constexpr std::size_t kShortestHeader = 10;  // a shorter header line ends a title file

struct TRouteRecord {
  std::string header;
  std::uint32_t number = 0;
  std::uint32_t target = 0;
  std::uint64_t offset = 0;
};

// The records of a title file, up to the first that cannot be read whole or whose header is too
// short; nullopt when the file is missing.
std::optional<std::vector<TRouteRecord>> LoadRecords(const std::string& titlePath) {
  if (titlePath.empty()) return std::nullopt;
  dosfs::TFile file = dosfs::TFile::Open(titlePath, "rb");
  if (!file) return std::nullopt;
  std::vector<TRouteRecord> records;
  TTitleFileReader reader(file);
  std::string_view header, target, offset;
  while (reader.Next(header) && header.size() >= kShortestHeader) {
    TRouteRecord record;
    record.header.assign(header);
    // A line's view lasts only until the next one is read.
    if (!reader.Next(target)) break;
    record.number = RouteNumberOf(record.header);
    record.target = static_cast<std::uint32_t>(LeadingDecimal(target));
    if (!reader.Next(offset)) break;
    if (offset.starts_with('*')) offset.remove_prefix(1);
    record.offset = static_cast<std::uint64_t>(LeadingDecimal(offset));
    records.push_back(std::move(record));
  }
  return records;
}

// A title set: the records by number, largest first (records of one number in file order).
class TTitleSet {
 public:
  explicit TTitleSet(const std::vector<TRouteRecord>& records) : records_(records) {
    for (std::size_t i = 0; i < records.size(); ++i) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return records[a].number > records[b].number; });
  }
  std::size_t size() const { return order_.size(); }
  const TRouteRecord& at(std::size_t position) const { return records_[order_[position]]; }
  // The first position from `from` on whose number is `number`; size() when none.
  std::size_t Find(std::uint32_t number, std::size_t from = 0) const {
    auto begin = order_.begin() + static_cast<std::ptrdiff_t>(std::min(from, order_.size()));
    auto it = std::lower_bound(begin, order_.end(), number,
                               [&](std::size_t i, std::uint32_t n) { return records_[i].number > n; });
    if (it == order_.end() || records_[*it].number != number) return size();
    return static_cast<std::size_t>(it - order_.begin());
  }

 private:
  const std::vector<TRouteRecord>& records_;
  std::vector<std::size_t> order_;
};

// Follows the comments from `position` down the set, adding each header found; returns the number
// sought in the next tree, or 0 at the root.
std::uint32_t FollowRoute(const TTitleSet& set, std::size_t position, std::vector<std::string>& route) {
  while (set.at(position).target != 0) {
    const std::uint32_t wanted = set.at(position).target;
    const std::size_t found = set.Find(wanted, position + 1);
    if (found == set.size()) return wanted;
    route.push_back(set.at(found).header);
    position = found;
  }
  return 0;
}

// The bytes [from, to) of the body (at least its header line; to the end of the body when `to`
// lies past it) with CR LF made LF and a line feed at the end, when the line at `from` is `header`.
std::optional<std::string> MessageAt(dosfs::TFile& body, std::uint64_t from, std::uint64_t to, std::string_view header) {
  TTitleFileReader reader(body);
  std::string_view line;
  if (!reader.Seek(from) || !reader.Next(line) || line != header) return std::nullopt;
  to = std::max(to, reader.Position());
  if (!body.Seek(static_cast<long>(from))) return std::nullopt;
  std::string raw;
  char buffer[1 << 16];
  for (std::uint64_t at = from; at < to;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, to - at));
    const std::size_t got = body.Read(buffer, want);
    if (got == 0) break;
    raw.append(buffer, got);
    at += got;
  }
  std::string out;
  out.reserve(raw.size() + 1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  if (out.empty() || out.back() != '\n') out += '\n';
  return out;
}

}  // namespace

std::string RouteTitlePath(const TRouteRoom& room, std::string_view tree) {
  if (room.area != "MES" && room.area != "INE" && room.area != "PATIO") return {};
  return KeptTitlePath(room.area, tree, room.forumCode, room.path, {});
}

std::string RouteBodyPath(std::string_view titlePath) {
  std::string body(titlePath);
  if (body.size() >= 3) body[body.size() - 3] = 'M';
  return body;
}

std::uint32_t RouteNumberOf(std::string_view header) {
  if (header.size() > 3 && header[3] == '/') header = header.substr(0, 3);
  else if (header.size() > 5 && header[5] == '/') header = header.substr(0, 5);
  return static_cast<std::uint32_t>(LeadingDecimal(header));
}

std::vector<std::string> FindRoute(const TRouteRoom& room, const std::vector<std::string>& trees, std::uint32_t start) {
  std::vector<std::string> route;
  std::uint32_t sought = start;
  for (const std::string& tree : trees) {
    if (sought == 0) break;
    const std::optional<std::vector<TRouteRecord>> records = LoadRecords(RouteTitlePath(room, tree));
    if (!records || records->empty()) continue;
    const TTitleSet set(*records);
    const std::size_t position = set.Find(sought);
    if (position == set.size()) continue;
    route.push_back(set.at(position).header);
    sought = FollowRoute(set, position, route);
  }
  return route;
}

TRouteCopy CopyRouteMessages(const TRouteRoom& room, const std::vector<std::string>& trees,
                             const std::vector<std::uint32_t>& numbers, const std::string& readerPath,
                             std::size_t limit) {
  TRouteCopy copy;
  dosfs::TFile out = dosfs::TFile::Open(readerPath, "wb");
  if (!out) return copy;
  std::vector<std::optional<std::vector<TRouteRecord>>> loaded(trees.size());
  std::vector<bool> tried(trees.size(), false);
  long position = 0;
  for (std::uint32_t number : numbers) {
    if (copy.offsets.size() >= limit) {
      copy.overLimit = true;
      break;
    }
    for (std::size_t t = 0; t < trees.size(); ++t) {
      const std::string title = RouteTitlePath(room, trees[t]);
      if (!tried[t]) {
        loaded[t] = LoadRecords(title);
        tried[t] = true;
      }
      if (!loaded[t]) continue;
      const std::vector<TRouteRecord>& records = *loaded[t];
      const auto found = std::find_if(records.begin(), records.end(), [number](const TRouteRecord& r) { return r.number == number; });
      if (found == records.end()) continue;
      const auto next = found + 1;
      dosfs::TFile body = dosfs::TFile::Open(RouteBodyPath(title), "rb");
      if (!body) continue;
      const std::uint64_t end = next != records.end() ? next->offset : UINT64_MAX;
      const std::optional<std::string> message = MessageAt(body, found->offset, end, found->header);
      if (!message) continue;
      if (copy.offsets.empty()) copy.firstHeader = found->header;
      copy.offsets.push_back(position);
      out.Write(*message);
      position += static_cast<long>(message->size());
      break;
    }
  }
  copy.created = out.Close();
  return copy;
}
