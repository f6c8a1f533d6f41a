// Searching a log directory for the messages of a link.
#include "lists/link_search.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/dosfs/file.h"
#include "store/header_lines.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"

namespace lists {

namespace {

// Copies the messages a link asks for out of one log directory's room body into a buffer file.
// SearchLogBase first takes the room's name from the menu, then FindSpans scans the body once
// through EachLine and notes the byte range of each wanted message, and ReadSpan fetches those
// ranges in the order of the missing list. What is copied moves from `missing` to `headers` and
// `offsets` in TLinkFinds, so the same record can be taken through several directories and a later
// call looks only for the rest.
constexpr std::size_t kChunk = 1 << 16;

std::string TwoDigits(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Where one message lies in the body file: [start, end).
struct TSpan {
  long start = 0;
  long end = 0;
  std::string header;
};

// Calls `line(text, offset)` for every line of the file (without its line end), reading it in
// chunks so that no line is ever cut; the offset is where the line begins.
template <typename F>
void EachLine(dosfs::TFile& in, F&& line) {
  std::string pending;
  long pendingAt = 0;
  long at = 0;
  std::string chunk(kChunk, '\0');
  for (std::size_t got; (got = in.Read(chunk.data(), chunk.size())) > 0;) {
    std::string_view view(chunk.data(), got);
    while (!view.empty()) {
      const std::size_t lf = view.find('\n');
      if (lf == std::string_view::npos) {
        // A line that crosses a chunk border keeps the offset of its first piece: "ab" at 65534
        // and "c\n" at 65536 reach the callback as "abc" at 65534.
        if (pending.empty()) pendingAt = at;
        pending.append(view);
        at += static_cast<long>(view.size());
        break;
      }
      if (pending.empty()) pendingAt = at;
      pending.append(view.substr(0, lf));
      // The CR goes only once the line is whole, so a CR LF split between two chunks is stripped
      // too.
      if (!pending.empty() && pending.back() == '\r') pending.pop_back();
      line(std::string_view(pending), pendingAt);
      pending.clear();
      at += static_cast<long>(lf + 1);
      view.remove_prefix(lf + 1);
    }
  }
  // A last line without a line end is still reported; its text is then exactly as read.
  if (!pending.empty()) line(std::string_view(pending), pendingAt);
}

// The spans of the wanted numbers in the body (the first message of each number).
std::map<std::uint32_t, TSpan> FindSpans(dosfs::TFile& body, const TFollowedLink& link,
                                         const std::vector<std::uint32_t>& wanted) {
  const THeaderRule rule = HeaderRuleOf(link.areaWord == "BUL" ? "BUL" : "MES");
  std::map<std::uint32_t, TSpan> spans;
  TSpan* open = nullptr;
  EachLine(body, [&](std::string_view line, long offset) {
    if (!IsHeaderLine(rule, line)) return;
    // A header line ends the open span even when its own number is not wanted or is a repeat;
    // otherwise the copy would run on into the next message.
    if (open) open->end = offset;
    open = nullptr;
    const auto number = static_cast<std::uint32_t>(std::max(0L, LeadingDecimal(line)));
    if (std::find(wanted.begin(), wanted.end(), number) == wanted.end() || spans.count(number)) return;
    // The pointer stays valid while more spans are added, because std::map does not move its
    // elements. The end stays -1 until the next header or the file's end sets it.
    open = &(spans[number] = TSpan{offset, -1, std::string(line)});
  });
  const long size = body.Seek(0, SEEK_END) ? body.Tell() : 0;
  if (open) open->end = size;
  return spans;
}

// The span's bytes with every line ended by CR LF.
bool ReadSpan(dosfs::TFile& body, const TSpan& span, std::string& out) {
  out.clear();
  // This also turns away a span whose end became 0 because the file's size could not be had.
  if (span.end <= span.start || !body.Seek(span.start)) return false;
  std::string raw(static_cast<std::size_t>(span.end - span.start), '\0');
  raw.resize(body.Read(raw.data(), raw.size()));
  if (raw.empty()) return false;
  out.reserve(raw.size() + 2);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // A CR before LF is dropped here and written again with the LF, so "a\r\nb\nc" becomes
    // "a\r\nb\r\nc\r\n" and no CR is doubled. A CR elsewhere is kept.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    if (raw[i] == '\n') out += '\r';
    out += raw[i];
  }
  if (out.back() != '\n') out += "\r\n";
  return true;
}

// The room's label in the forum's menu of `base`.
std::string RoomLabel(std::string_view base, std::string_view code, const TFollowedLink& link) {
  TMesInit rooms;
  rooms.logBase = std::string(base);
  rooms.ownFolder = true;
  rooms.code = std::string(code);
  if (link.InTopic()) {
    rooms.explicitDir = true;
    rooms.roomDir = LinkRoomFolder(base, code, link);
    std::string menu = logstore::ForumFolder(base, code);
    // All levels but the last lead to the menu's folder, and the last one names the file: {2, 3}
    // for FABC gives SUB02, then FABC.R03 in it.
    for (std::size_t i = 0; i + 1 < link.topicLevels.size(); ++i)
      menu = dosfs::Join(menu, TwoDigits("SUB%02d", link.topicLevels[i]));
    rooms.logBase = dosfs::Join(menu, std::string(code) + TwoDigits(".R%02d", link.topicLevels.back()));
  }
  rooms.GetMes();
  for (const TRoomSlot& slot : rooms.rooms) {
    if (slot.number == -1) break;
    if (slot.number == link.SearchRoom()) return slot.label;
  }
  return "旧会議室:" + link.AreaText();
}

}  // namespace

std::string LinkRoomFolder(std::string_view base, std::string_view forumCode, const TFollowedLink& link) {
  std::string folder = logstore::ForumFolder(base, forumCode);
  for (int level : link.topicLevels) folder = dosfs::Join(folder, TwoDigits("SUB%02d", level));
  return folder;
}

bool SearchLogBase(std::string_view base, std::string_view forumCode, const TFollowedLink& link,
                   const std::string& buffer, TLinkFinds& finds) {
  finds.roomLabel = RoomLabel(base, forumCode, link);
  // The label is set before this return, so it follows the directory searched last even when no
  // message is wanted any more.
  if (finds.missing.empty()) return true;
  const std::string bodyPath = dosfs::Join(LinkRoomFolder(base, forumCode, link),
                                           logstore::RoomFileName(forumCode, 'M', link.SearchRoom()));
  dosfs::TFile body = dosfs::TFile::Open(bodyPath, "rb");
  if (!body) return false;
  const std::map<std::uint32_t, TSpan> spans = FindSpans(body, link, finds.missing);
  if (spans.empty()) return false;

  dosfs::TFile out = dosfs::TFile::Open(buffer, "ab");
  if (!out) {
    finds.bufferFailed = true;
    return false;
  }
  std::vector<std::uint32_t> still;
  std::string bytes;
  for (std::uint32_t number : finds.missing) {
    auto it = spans.find(number);
    // ReadSpan comes last, so nothing is read once the buffer has failed or is full.
    // `bufferFailed` is not cleared here: after one failed write, later calls with the same record
    // copy nothing either.
    if (it == spans.end() || finds.bufferFailed || finds.headers.size() >= kMaxLinkFinds ||
        !ReadSpan(body, it->second, bytes)) {
      still.push_back(number);
      continue;
    }
    if (!out.Write(bytes)) {
      finds.bufferFailed = true;
      still.push_back(number);
      continue;
    }
    // The offset is the buffer's length before this copy, so `bufferSize` must match the file's
    // real length when the function is called.
    finds.offsets.push_back(finds.bufferSize);
    finds.headers.push_back(it->second.header);
    finds.bufferSize += static_cast<long>(bytes.size());
  }
  if (!out.Close()) finds.bufferFailed = true;
  finds.missing = std::move(still);
  return finds.missing.empty();
}

}  // namespace lists
