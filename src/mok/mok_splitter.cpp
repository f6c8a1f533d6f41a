// The MOK file splitter: long-mail marks, routing into destination files, *MOKLIST.
#include "mok/mok_splitter.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "mok/mok_language.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"

namespace {

// Whole lines: the pieces the line reader gives for a line longer than 511 bytes are joined again,
// so that rewriting mok. never cuts a long body line, or a two-byte character, into two lines.
// A piece of 511 bytes that does not end in a line feed is continued by the next piece.
void ReadAllLines(dosfs::TFile& in, std::vector<std::string>& lines) {
  std::string piece;
  std::string line;
  bool joined = false;  // line holds pieces of a longer line
  while (ReadLine(in, piece) == 1) {
    line += piece;
    if (piece.size() == kReadLineMax && piece.back() != '\n') {
      joined = true;
      continue;
    }
    // A line end that fell on the 511th byte, or a CR left before it, is still the line end.
    if (piece.size() == kReadLineMax && line.back() == '\n') line.pop_back();
    if (joined && !line.empty() && line.back() == '\r') line.pop_back();
    if (piece.size() == kReadLineMax && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
    joined = false;
  }
  if (joined) lines.push_back(std::move(line));
}

bool WriteLines(dosfs::TFile& out, const std::vector<std::string>& lines, std::size_t first, std::size_t end) {
  std::string text;
  for (std::size_t i = first; i < end; ++i) {
    text += lines[i];
    text += '\n';
  }
  return out.Write(text);
}

// Renames over an existing target in one step, so that mok. is never missing.
bool RenameOver(const std::string& from, const std::string& to) {
  dosfs::Resolved f = dosfs::Resolve(from);
  dosfs::Resolved t = dosfs::Resolve(to);
  if (f.error != dosfs::Error::None || t.error != dosfs::Error::None) return false;
  std::error_code ec;
  std::filesystem::rename(f.host, t.host, ec);
  return !ec;
}

// A destination file as it was before this split, so that a failure can put it back.
struct TDestination {
  std::filesystem::path host;  // destination names are ASCII codes, so host and DOS spelling agree
  std::string text;            // what this split appends
  bool existed = false;
  std::uint64_t size = 0;
  bool touched = false;
};

void Restore(std::vector<TDestination>& destinations) {
  for (TDestination& d : destinations) {
    if (!d.touched) continue;
    std::error_code ec;
    if (d.existed) {
      std::filesystem::resize_file(d.host, d.size, ec);
    } else {
      std::filesystem::remove(d.host, ec);
    }
  }
}

TSplitResult Outcome(TSplitStatus status) {
  TSplitResult r;
  r.status = status;
  return r;
}

TSplitResult Failure(TSplitFailure why, std::size_t line = 0, std::string detail = {}) {
  TSplitResult r;
  r.status = TSplitStatus::Failed;
  r.failure = why;
  r.line = line;
  r.detail = std::move(detail);
  return r;
}

}  // namespace

std::optional<TMokMessage> SplitMessage(const TSplitResult& result) {
  switch (result.status) {
    case TSplitStatus::Failed:
      return TMokMessage{TMokMessage::Series::Error, 70, 1, win::MB_ICONSTOP};
    case TSplitStatus::PatrolFileFailed:
      return TMokMessage{TMokMessage::Series::Error, 71, 1, win::MB_ICONSTOP};
    default:
      return std::nullopt;
  }
}

TMokSplitter::TMokSplitter(std::string_view mokDirectory, std::string_view mailForum)
    : directory_(mokDirectory), mailForum_(mailForum) {}

std::string TMokSplitter::Path(std::string_view name) const { return dosfs::Join(directory_, name); }

std::optional<TSplitResult> TMokSplitter::MarkLongMailPass() const {
  const std::string mokPath = Path("mok.");
  const std::string workPath = Path("mok.~tm");
  dosfs::TFile in = dosfs::TFile::Open(mokPath, "rt");
  if (!in) return Outcome(TSplitStatus::NoMokFile);
  dosfs::TFile work = dosfs::TFile::Open(workPath, "wt");
  if (!work) return Outcome(TSplitStatus::NotStarted);
  std::vector<std::string> lines;
  ReadAllLines(in, lines);
  lines = mok::MarkLongMail(lines);
  const bool written = WriteLines(work, lines, 0, lines.size()) && work.Close();
  if (!written || !RenameOver(workPath, mokPath)) {
    dosfs::Remove(workPath);
    return Failure(TSplitFailure::WorkFileFailed, 0, workPath);
  }
  return std::nullopt;
}

namespace {

// Writes the kept blocks to the buffer and gathers the routed ones per destination file (one file
// per name, whatever its case), in file order. False when the buffer could not take a kept block.
bool SortBlocks(const std::vector<std::string>& lines, const std::vector<mok::TBlock>& blocks,
                const std::filesystem::path& folder, const std::map<std::string, dosfs::DirEntry>& existing,
                dosfs::TFile& buffer, std::vector<TDestination>& destinations) {
  std::map<std::string, std::size_t> byName;
  bool keptWritten = true;
  for (const mok::TBlock& block : blocks) {
    if (block.destination.empty()) {
      keptWritten = WriteLines(buffer, lines, block.first, block.end) && keptWritten;
      continue;
    }
    const std::string key = cp932::ToUpperAscii(block.destination + ".MOK");
    auto [it, added] = byName.try_emplace(key, destinations.size());
    if (added) {
      TDestination d;
      auto found = existing.find(key);
      d.existed = found != existing.end();
      d.host = folder / (d.existed ? found->second.name : block.destination + ".MOK");
      d.size = d.existed ? found->second.size : 0;
      destinations.push_back(std::move(d));
    }
    std::string& text = destinations[it->second].text;
    for (std::size_t i = block.first; i < block.end; ++i) {
      text += lines[i];
      text += '\n';
    }
  }
  return keptWritten;
}

}  // namespace

TSplitResult TMokSplitter::ListDestinations() const {
  TSplitResult result;
  result.status = TSplitStatus::Split;
  for (const dosfs::DirEntry& e : dosfs::List(directory_, "*.MOK")) {
    if (!e.isDirectory) result.listed.push_back(e.name);
  }
  // The patrol file holds area passwords: it stays private to the member.
  dosfs::TFile patrol = dosfs::TFile::Open(Path("ttlmok."), "at", dosfs::Access::Private);
  std::string block = "*MOKLIST\n";
  for (const std::string& name : result.listed) block += name + "\n";
  block += "*END\n";
  if (!patrol || !patrol.Write(block) || !patrol.Close()) result.status = TSplitStatus::PatrolFileFailed;
  return result;
}

TSplitResult TMokSplitter::SplitMokFile() {
  // First pass: *MEXP marks for long mail, written to mok.~tm and renamed to mok.
  if (std::optional<TSplitResult> stopped = MarkLongMailPass()) return *stopped;

  // Second pass: routing, from mok. as the first pass left it.
  const std::string mokPath = Path("mok.");
  const std::string bufferPath = Path("mok.buf");
  dosfs::TFile in = dosfs::TFile::Open(mokPath, "rt");
  if (!in) return Outcome(TSplitStatus::NotStarted);
  dosfs::TFile buffer = dosfs::TFile::Open(bufferPath, "wt");
  if (!buffer) return Outcome(TSplitStatus::NotStarted);
  std::vector<std::string> lines;
  ReadAllLines(in, lines);
  in.Close();

  auto abandon = [&](TSplitResult result) {
    buffer.Close();
    dosfs::Remove(bufferPath);
    return result;
  };

  mok::TParseResult parsed = mok::ParseMok(lines, mailForum_);
  if (parsed.status == mok::TParseStatus::Incomplete)
    return abandon(Failure(TSplitFailure::Incomplete, parsed.failedLine + 1));
  if (parsed.status == mok::TParseStatus::BadName)
    return abandon(Failure(TSplitFailure::BadName, parsed.failedLine + 1, parsed.badName));

  // The destination files there are, listed once: a case-blind lookup per block would list the
  // folder again and again.
  const dosfs::Resolved folder = dosfs::Resolve(directory_);
  if (folder.error != dosfs::Error::None) return abandon(Failure(TSplitFailure::WorkFileFailed, 0, directory_));
  std::map<std::string, dosfs::DirEntry> existing;
  for (const dosfs::DirEntry& e : dosfs::List(directory_, "*.MOK")) existing.emplace(cp932::ToUpperAscii(e.name), e);

  std::vector<TDestination> destinations;
  const bool keptWritten = SortBlocks(lines, parsed.blocks, folder.host, existing, buffer, destinations);
  if (!buffer.Close() || !keptWritten) return abandon(Failure(TSplitFailure::WorkFileFailed, 0, bufferPath));

  for (TDestination& d : destinations) {
    d.touched = true;
    dosfs::TFile out = dosfs::TFile::OpenHost(d.host, "at");
    if (!out || !out.Write(d.text) || !out.Close()) {
      Restore(destinations);
      return abandon(Failure(TSplitFailure::DestinationFailed, 0, d.host.filename().string()));
    }
  }

  // mok. becomes mok.bak, mok.buf becomes mok.
  const std::string backupPath = Path("mok.bak");
  if (!RenameOver(mokPath, backupPath)) {
    Restore(destinations);
    return abandon(Failure(TSplitFailure::WorkFileFailed, 0, backupPath));
  }
  if (!RenameOver(bufferPath, mokPath)) {
    RenameOver(backupPath, mokPath);
    Restore(destinations);
    return abandon(Failure(TSplitFailure::WorkFileFailed, 0, mokPath));
  }
  return ListDestinations();
}
