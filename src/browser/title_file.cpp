// Building and extending the title file from the body file.
#include "browser/title_file.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "store/header_lines.h"
#include "browser/title_file_reader.h"
#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

// Builds a log's title file and message index in one run: BuildTitleFile empties the index, opens
// the files, then runs a TBuilder's Check, Scan and Finish in that order before the new file
// replaces the old one. Check copies old records that still fit the body and hands Scan the body
// offset to go on from, the message numbers taken and the headers marked read. Both passes send
// their text through Write and their index entry through Accept. FillList comes last, since it
// needs the complete index and the gathered headers.
void TMessageIndex::Clear() {
  numbers.fill(0);
  commentTargets.fill(0);
  offsets.fill(-1);
  readFlags.fill(false);
  count = 0;
  batchNumber = 0;
  duplicate = false;
}

int ErrorTextOf(TTitleStatus status) {
  switch (status) {
    case TTitleStatus::Ok: return 0;
    case TTitleStatus::BodyMissing: return 3;
    case TTitleStatus::ScratchFailed: return 7;
    case TTitleStatus::TitleFailed: return 11;
  }
  return 0;
}

bool ListsInFileOrder(std::string_view area) {
  return area == "BUL" || area == "TPB" || area == "TPC" || area == "NWS";
}

bool HasMessageNumbers(std::string_view area) { return area == "MES" || area == "INE" || area == "PATIO"; }

std::string TitleListLine(std::string_view area, std::string_view header, int number, bool read,
                          int lastReadNumber) {
  std::string line;
  // The current mark wins over the read mark. A last-read number of 0 means none; without that
  // test a header whose number parses to 0 would be shown as current.
  if (HasMessageNumbers(area) && lastReadNumber != 0 && number == lastReadNumber) {
    line = "★";
  } else if (read && area != "BILL") {
    line = "・";
  } else {
    line = "　";
  }
  line += header;
  return line;
}

namespace {

constexpr std::size_t kMailCompare = 54;  // a mail record's header carries the sender after the body's header
constexpr std::size_t kFlushAt = 1 << 20;
// A record's header line with its line feed must come back from the line reader as one piece.
constexpr std::size_t kRecordLineMax = kReadLineMax - 1;

std::string_view RecordHeaderOf(std::string_view line) { return cp932::SafeCut(line, kRecordLineMax); }

// "1234" or "*1234": the offset; false when no digit follows the optional "*".
bool ParseOffsetLine(std::string_view line, bool& read, std::uint64_t& offset) {
  read = !line.empty() && line[0] == '*';
  if (read) line.remove_prefix(1);
  offset = 0;
  std::size_t i = 0;
  // Stopping at 18 digits keeps the value within 64 bits; "*1234" gives read = true and 1234, and
  // text after the digits is ignored.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && i < 18; ++i) offset = offset * 10 + (line[i] - '0');
  return i > 0;
}

// The body line at a record's offset must be its header line; a mail record's header also holds
// the sender, so only the body line's first 54 bytes count, and a shorter body line must be
// followed by the blank before the sender.
bool HeaderMatchesBody(std::string_view area, std::string_view header, std::string_view body) {
  if (area != "MAIL") return header == RecordHeaderOf(body);
  // With a 40-byte body line all 40 bytes must agree, and byte 40 of the stored header, if there
  // is one, must be a blank; with 60 bytes the first 54 decide alone.
  std::size_t n = body.size() < kMailCompare ? body.size() : kMailCompare;
  if (header.size() < n || header.substr(0, n) != body.substr(0, n)) return false;
  return body.size() >= kMailCompare || header.size() == n || header[n] == ' ';
}

// A record of an existing title file.
struct TRecord {
  std::string header, target, offsetLine;
};

// False also for a record cut off after one or two lines; Check then stops, and Scan rebuilds that
// message from the body.
bool ReadRecord(TTitleFileReader& reader, TRecord& record) {
  std::string_view line;
  if (!reader.Next(line)) return false;
  record.header.assign(line);
  if (!reader.Next(line)) return false;
  record.target.assign(line);
  if (!reader.Next(line)) return false;
  record.offsetLine.assign(line);
  return true;
}

class TBuilder {
 public:
  TBuilder(const TTitleFileLocation& location, TMessageIndex& index, dosfs::TFile& body, dosfs::TFile& out)
      : location_(location),
        index_(index),
        body_(body),
        out_(out),
        rule_(HeaderRuleOf(location.area)),
        numbered_(HasMessageNumbers(location.area)) {}

  void Check(dosfs::TFile& title);
  void Scan();
  bool Finish();
  void FillList(TTitleBuild& build) const;
  bool overflow() const { return overflow_; }
  int duplicates() const { return duplicates_; }

 private:
  void Accept(std::string header, int number, int target, std::uint64_t offset, bool read, bool listed);
  int ReadRecordTail(bool numberedMail, std::string* mailHeader);
  void Write(std::string_view text);
  void KeepMarksOfRest(TTitleFileReader& titleReader, const TRecord& first);

  const TTitleFileLocation& location_;
  TMessageIndex& index_;
  TTitleFileReader body_;
  dosfs::TFile& out_;
  const THeaderRule rule_;
  const bool numbered_;
  std::string pending_;
  bool writeFailed_ = false;
  // Body offset behind the last record Check accepted; 0 makes Scan start at the top.
  std::uint64_t scanFrom_ = 0;
  std::unordered_set<int> taken_;
  std::unordered_set<std::string> marked_;  // read headers of records the check dropped
  std::vector<std::string> headers_;
  std::vector<bool> listed_;
  bool overflow_ = false;
  int duplicates_ = 0;
};

void TBuilder::Write(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= kFlushAt) {
    // A failed write is only remembered here and reported by Finish; the buffer is emptied either
    // way, so it stays bounded.
    if (!out_.Write(pending_)) writeFailed_ = true;
    pending_.clear();
  }
}

// Callers must make sure that count is below kMaxTitleRecords, as nothing is checked here. An
// unlisted record is stored with number 0, so a lookup by number finds the listed holder and not
// its duplicate.
void TBuilder::Accept(std::string header, int number, int target, std::uint64_t offset, bool read, bool listed) {
  int k = index_.count++;
  index_.numbers[k] = listed && numbered_ ? number : 0;
  index_.commentTargets[k] = target;
  index_.offsets[k] = static_cast<long>(offset);
  index_.readFlags[k] = read;
  headers_.push_back(std::move(header));
  listed_.push_back(listed);
  if (listed && numbered_) taken_.insert(number);
}

// The lines the scan takes after a header line: the commented-on line of a numbered log (its number
// is returned), the sender lines of a mail (the sender is appended to `mailHeader` when given). The
// check reads them too, so that a reopened log resumes where the first scan stopped: a line taken as
// a comment line is never taken for a header.
int TBuilder::ReadRecordTail(bool numberedMail, std::string* mailHeader) {
  std::string_view line;
  if (numbered_) return body_.Next(line) ? CommentTargetOf(line) : 0;
  if (location_.area != "MAIL" || !body_.Next(line)) return 0;
  std::size_t from = 0;
  // A mail with a message number has its sender in the next line from byte 10. Otherwise the next
  // line must be exactly "From", with the sender in the line after it from byte 7; a next line
  // that is something else is used up all the same.
  if (numberedMail) {
    from = 10;
  } else if (line == "From" && body_.Next(line)) {
    from = 7;
  } else {
    return 0;
  }
  // This is the blank HeaderMatchesBody expects before a sender; it goes in even when the sender
  // line is too short to give one.
  if (mailHeader != nullptr) {
    *mailHeader += ' ';
    if (line.size() > from) *mailHeader += line.substr(from);
  }
  return 0;
}

void TBuilder::KeepMarksOfRest(TTitleFileReader& titleReader, const TRecord& first) {
  TRecord record = first;
  do {
    if (!record.offsetLine.empty() && record.offsetLine[0] == '*') marked_.insert(record.header);
  } while (ReadRecord(titleReader, record));
}

void TBuilder::Check(dosfs::TFile& title) {
  TTitleFileReader titleReader(title);
  TRecord record;
  while (ReadRecord(titleReader, record)) {
    int number = numbered_ ? MessageNumberOf(record.header) : 0;
    if (numbered_ && taken_.count(number) != 0) {
      index_.duplicate = true;
      ++duplicates_;
      continue;
    }
    if (!record.offsetLine.empty() && record.offsetLine[0] == '#') continue;
    bool read = false;
    std::uint64_t offset = 0;
    std::string_view bodyLine;
    // The order matters: the offset has to parse before the seek, and the body line has to be read
    // before its position and text are compared. One failure ends the check, since Scan rebuilds
    // everything after scanFrom_.
    if (!ParseOffsetLine(record.offsetLine, read, offset) || !body_.Seek(offset) || !body_.Next(bodyLine) ||
        body_.LineOffset() != offset || !HeaderMatchesBody(location_.area, record.header, bodyLine)) {
      KeepMarksOfRest(titleReader, record);
      return;
    }
    // The stored header already holds the sender, so the tail is read just to move the body
    // position past it before scanFrom_ is taken.
    ReadRecordTail(location_.area == "MAIL" && MessageNumberOf(bodyLine) != 0, nullptr);
    scanFrom_ = body_.Position();
    Write(record.header);
    Write("\n");
    Write(record.target);
    Write("\n");
    Write(record.offsetLine);
    Write("\n");
    Accept(record.header, number, static_cast<int>(LeadingDecimal(record.target)), offset, read, true);
    // With the index full, Scan still runs and reports an overflow if it meets one more header.
    if (index_.count == kMaxTitleRecords) return;
  }
}

void TBuilder::Scan() {
  if (!body_.Seek(scanFrom_)) return;
  const std::string& area = location_.area;
  const THeaderKey key = HeaderKeyOf(rule_);
  std::string_view line;
  std::uint64_t end = scanFrom_;
  for (;;) {
    body_.SkipLinesWithout(key.byte, key.within);
    if (!body_.Next(line)) break;
    end = body_.Position();
    if (!IsHeaderLine(rule_, line)) continue;
    std::uint64_t offset = body_.LineOffset();
    if (index_.count == kMaxTitleRecords) {
      overflow_ = true;
      // The first message that does not fit ends the scan, so the end offset is where its header
      // starts and the last indexed message stops there.
      end = offset;
      break;
    }
    std::string header;
    int number = 0;
    int target = 0;
    if (area == "BILL") {
      char text[32];
      std::snprintf(text, sizeof text, "%2d  課金情報", index_.count + 1);
      header = text;
    } else {
      header.assign(RecordHeaderOf(line));
    }
    if (numbered_) number = MessageNumberOf(header);
    target = ReadRecordTail(area == "MAIL" && MessageNumberOf(header) != 0, &header);
    // A record line longer than the line reader's piece would break the three-line records.
    header.resize(RecordHeaderOf(header).size());
    end = body_.Position();
    bool duplicate = numbered_ && taken_.count(number) != 0;
    if (duplicate) {
      index_.duplicate = true;
      ++duplicates_;
    }
    // Looked up after the sender is added and the header cut, because marked_ holds headers in
    // that finished form.
    bool read = marked_.count(header) != 0;
    char tail[48];
    // For target 12, a read record and offset 3400 this gives "\n12\n*3400\n", the first line feed
    // closing the header line.
    std::snprintf(tail, sizeof tail, "\n%d\n%s%llu\n", target, read ? "*" : "",
                  static_cast<unsigned long long>(offset));
    Write(header);
    Write(tail);
    Accept(std::move(header), number, target, offset, read, !duplicate);
  }
  // offsets has one element more than the other arrays, so this also fits when 800 records are
  // indexed.
  index_.offsets[index_.count] = static_cast<long>(end);
}

bool TBuilder::Finish() {
  if (!pending_.empty() && !out_.Write(pending_)) writeFailed_ = true;
  pending_.clear();
  return !writeFailed_;
}

void TBuilder::FillList(TTitleBuild& build) const {
  const std::string& area = location_.area;
  bool fileOrder = ListsInFileOrder(area);
  int newest = -1;
  for (int k = 0; k < index_.count; ++k) {
    if (!listed_[k]) continue;
    newest = k;
    build.listLines.push_back(
        TitleListLine(area, headers_[k], index_.numbers[k], index_.readFlags[k], index_.lastReadNumber));
    build.listRecords.push_back(k);
  }
  if (!fileOrder) {
    std::reverse(build.listLines.begin(), build.listLines.end());
    std::reverse(build.listRecords.begin(), build.listRecords.end());
  }
  // newest is the last listed record in file order, so the batch number does not depend on the
  // reversal.
  if (numbered_ && newest >= 0) index_.batchNumber = BatchNumberOf(headers_[newest]);
}

}  // namespace

TTitleBuild BuildTitleFile(const TTitleFileLocation& location, TMessageIndex& index) {
  TTitleBuild build;
  index.Clear();
  dosfs::TFile body = dosfs::TFile::Open(location.bodyPath, "rb");
  if (!body) {
    build.status = TTitleStatus::BodyMissing;
    return build;
  }
  dosfs::TFile title;
  // A kept title file that does not exist yet is no error: Check is skipped and Scan reads the
  // whole body.
  if (location.kept && dosfs::Exists(location.titlePath)) {
    title = dosfs::TFile::Open(location.titlePath, "rb");
    if (!title) {
      build.status = TTitleStatus::TitleFailed;
      return build;
    }
  }
  dosfs::TReplaceFile out(location.titlePath, false);
  if (!out.IsOpen()) {
    build.status = TTitleStatus::ScratchFailed;
    return build;
  }
  TBuilder builder(location, index, body, out.File());
  if (title) builder.Check(title);
  builder.Scan();
  // Finish must flush before Commit, and after a failed write Commit is not called. The index is
  // emptied because both passes have already filled it.
  if (!builder.Finish() || !out.Commit()) {
    index.Clear();
    build.status = TTitleStatus::TitleFailed;
    return build;
  }
  builder.FillList(build);
  build.overflow = builder.overflow();
  build.duplicates = builder.duplicates();
  return build;
}
