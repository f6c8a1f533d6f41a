// Checking and extending a room's title file from its body file.
#include "lists/title_file_rebuild.h"

#include <set>

#include "helpers/line_reader.h"
#include "lists/title_lines.h"
#include "platform/dosfs/file.h"

namespace lists {

namespace {

// Rebuilds a title file in two passes over the body file, using three-line records of header,
// commented number and offset. The first pass copies old records while each offset still leads to
// its header; the second indexes the messages after the last record kept. Both write to a
// replacement that takes effect only at Commit, so an earlier return leaves the old title file in
// place.
struct TRecord {
  std::string header;
  std::string commented;
  std::string offset;
};

// "*1234" or "1234" -> 1234; -1 when the line holds no number.
long OffsetOf(std::string_view line) {
  if (!line.empty() && line[0] == '*') line.remove_prefix(1);
  if (line.empty() || line[0] < '0' || line[0] > '9') return -1;
  long value = 0;
  for (char c : line) {
    if (c < '0' || c > '9' || value > 1'000'000'000L) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The offset goes out as the text that was read, so a "*" in front of it survives.
void WriteRecord(dosfs::TFile& out, const TRecord& r) {
  out.Write(r.header + "\n" + r.commented + "\n" + r.offset + "\n");
}

}  // namespace

int ErrorTextOf(TRebuildStatus status) {
  switch (status) {
    case TRebuildStatus::Ok: return 0;
    case TRebuildStatus::BodyMissing: return 3;
    case TRebuildStatus::WorkFailed: return 2;
    case TRebuildStatus::TitleFailed: return 11;
  }
  return 0;
}

std::string BodyFileOf(std::string_view titlePath) {
  if (titlePath.size() < 3) return {};
  std::string body(titlePath);
  body[body.size() - 3] = 'M';
  return body;
}

TRebuildStatus RebuildTitleFile(std::string_view titlePath) {
  const std::string bodyPath = BodyFileOf(titlePath);
  // Binary mode makes Seek and Tell work in plain byte offsets, the unit the records store.
  dosfs::TFile body = dosfs::TFile::Open(bodyPath, "rb");
  if (bodyPath.empty() || !body) return TRebuildStatus::BodyMissing;
  dosfs::TReplaceFile out(titlePath, true);
  if (!out.IsOpen()) return TRebuildStatus::WorkFailed;

  long scanFrom = 0;
  std::string line;
  // The old file is open just for this block, so it is closed before Commit replaces it.
  if (dosfs::TFile old = dosfs::TFile::Open(titlePath, "rt")) {
    std::set<std::uint32_t> seen;
    TRecord r;
    while (ReadLine(old, r.header)) {
      if (!seen.insert(LeadingNumber(r.header)).second) break;
      if (!ReadLine(old, r.commented) || !ReadLine(old, r.offset)) break;
      const long offset = OffsetOf(r.offset);
      if (offset < 0 || !body.Seek(offset) || !ReadLine(body, line) || line != r.header) break;
      WriteRecord(out.File(), r);
      // If a kept header starts at 500 and takes 62 bytes with its line end, scanning resumes at
      // 562, and that header is not indexed twice. With no record kept, scanFrom stays 0 and the
      // whole body is indexed.
      scanFrom = body.Tell();  // right after the header line
    }
  }

  if (!body.Seek(scanFrom)) return TRebuildStatus::TitleFailed;
  // The position is taken before each read, so at is where the line starts, as the record
  // requires.
  for (long at = body.Tell(); ReadLine(body, line); at = body.Tell()) {
    if (!IsMessageHeader(line)) continue;
    TRecord r;
    r.header = line;
    std::string next;
    // The line after a header is used up here and is not itself tested as a header.
    const bool more = ReadLine(body, next);
    r.commented = std::to_string(more ? ParseCommentTarget(next) : 0);
    r.offset = std::to_string(at);
    WriteRecord(out.File(), r);
    if (!more) break;
  }
  return out.Commit() ? TRebuildStatus::Ok : TRebuildStatus::TitleFailed;
}

}  // namespace lists
