// The MOK file splitter: long-mail marks, routing into destination files, *MOKLIST.
#include "mok/mok_splitter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "mok/mok_language.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/message_ids.h"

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

std::string JoinLines(const std::vector<std::string>& lines, std::size_t first, std::size_t end) {
  std::string text;
  for (std::size_t i = first; i < end; ++i) {
    text += lines[i];
    text += '\n';
  }
  return text;
}

// The whole bytes of a file, as the new content of a replaced file begins with them; false when it
// exists but cannot be read.
bool ReadWhole(const std::filesystem::path& host, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(host, ec))) return true;
  dosfs::TFile in = dosfs::TFile::OpenHost(host, "rb");
  if (!in) return false;
  char buffer[65536];
  while (true) {
    const std::size_t n = in.Read(buffer, sizeof buffer);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return !std::ferror(in.Stream());
}

// Text mode writes turn "\n" into CR LF; old bytes copied in front of new lines stay as they are.
std::string Crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// One destination file of this split: its name in the folder and what the split appends to it.
struct TDestination {
  std::string host;   // the name as it exists (any case), else the code and ".MOK"
  std::string text;   // the blocks routed to it, lines ending in "\n"
  bool existed = false;
};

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

// The host name of a fixed file of the MOK folder ("mok.", "ttlmok.", "mok.bak"), in the case it
// exists in, else as given.
std::string HostName(std::string_view directory, std::string_view dosName) {
  return dosfs::Resolve(dosfs::Join(directory, dosName)).host.filename().string();
}

}  // namespace

std::optional<TMokMessage> SplitMessage(const TSplitResult& result) {
  using S = TMokMessage::Series;
  switch (result.status) {
    case TSplitStatus::Failed: {
      if (result.failure == TSplitFailure::JournalFailed) {
        return RecoveryMessage(mok::TRecoveryResult{mok::TRecoveryStatus::Failed, result.detail});
      }
      TMokMessage m{S::Error, msg::kErrorMokSplit, msg::kCaptionError, win::MB_ICONSTOP};
      if (result.failure != TSplitFailure::Incomplete && result.failure != TSplitFailure::BadName) {
        m.path = result.detail;
        if (result.failure != TSplitFailure::JournalPending) m.cause = dosfs::WriteProblem(m.path);
      }
      return m;
    }
    case TSplitStatus::PatrolFileFailed:
      return TMokMessage{S::Error, msg::kErrorPatrolFileOpen, msg::kCaptionError, win::MB_ICONSTOP};
    default:
      return std::nullopt;
  }
}

std::optional<TMokMessage> RecoveryMessage(const mok::TRecoveryResult& result) {
  if (result.status != mok::TRecoveryStatus::Failed) return std::nullopt;
  TMokMessage m{TMokMessage::Series::Error, msg::kErrorMokRecovery, msg::kCaptionError, win::MB_ICONSTOP};
  m.path = result.detail;
  return m;
}

TMokSplitter::TMokSplitter(std::string_view mokDirectory, std::string_view mailForum)
    : directory_(mokDirectory), mailForum_(mailForum) {}

std::string TMokSplitter::Path(std::string_view name) const { return dosfs::Join(directory_, name); }

void TMokSplitter::Step(std::string_view step) const {
  if (observer_) observer_(step);
}

std::optional<TSplitResult> TMokSplitter::MarkLongMailPass(const std::filesystem::path& folder,
                                                           std::vector<std::string>& lines) const {
  dosfs::TFile in = dosfs::TFile::Open(Path("mok."), "rt");
  if (!in) return Outcome(TSplitStatus::NoMokFile);
  ReadAllLines(in, lines);
  in.Close();
  lines = mok::MarkLongMail(lines);
  // mok.~tm is made durable before it replaces mok. in one rename, so mok. is never missing.
  const std::filesystem::path work = folder / "mok.~tm";
  const std::filesystem::path mok = folder / HostName(directory_, "mok.");
  Step("stage mok.~tm");
  if (!dosfs::WriteDurable(work, JoinLines(lines, 0, lines.size()), true, dosfs::Access::Private)) {
    return Failure(TSplitFailure::WorkFileFailed, 0, Path("mok.~tm"));
  }
  Step("rename mok.~tm");
  std::error_code ec;
  std::filesystem::rename(work, mok, ec);
  if (ec) {
    std::filesystem::remove(work, ec);
    return Failure(TSplitFailure::WorkFileFailed, 0, Path("mok."));
  }
  dosfs::SyncFolder(folder);
  Step("renamed mok.~tm");
  return std::nullopt;
}

namespace {

// Gathers the kept lines and the routed blocks per destination file (one file per name, whatever
// its case), in file order.
std::string SortBlocks(const std::vector<std::string>& lines, const std::vector<mok::TBlock>& blocks,
                       const std::map<std::string, dosfs::DirEntry>& existing, std::vector<TDestination>& destinations) {
  std::map<std::string, std::size_t> byName;
  std::string kept;
  for (const mok::TBlock& block : blocks) {
    if (block.destination.empty()) {
      kept += JoinLines(lines, block.first, block.end);
      continue;
    }
    const std::string key = cp932::ToUpperAscii(block.destination + ".MOK");
    auto [it, added] = byName.try_emplace(key, destinations.size());
    if (added) {
      TDestination d;
      auto found = existing.find(key);
      d.existed = found != existing.end();
      // Destination names are codes of ASCII letters, digits and '_': host and DOS spelling agree.
      d.host = d.existed ? found->second.name : block.destination + ".MOK";
      destinations.push_back(std::move(d));
    }
    destinations[it->second].text += JoinLines(lines, block.first, block.end);
  }
  return kept;
}

std::string MokListBlock(const std::vector<std::string>& names) {
  std::string block = "*MOKLIST\n";
  for (const std::string& name : names) block += name + "\n";
  block += "*END\n";
  return block;
}

}  // namespace

TSplitResult TMokSplitter::SplitMokFile() {
  const dosfs::Resolved resolved = dosfs::Resolve(directory_);
  if (resolved.error != dosfs::Error::None) return Outcome(TSplitStatus::NoMokFile);
  const std::filesystem::path& folder = resolved.host;

  // What an interrupted split left is completed or undone before anything is read.
  const mok::TRecoveryResult recovered = mok::RecoverMokFolder(directory_, observer_);
  if (recovered.status == mok::TRecoveryStatus::Failed) return Failure(TSplitFailure::JournalFailed, 0, recovered.detail);

  // First pass: *MEXP marks for long mail.
  std::vector<std::string> lines;
  if (std::optional<TSplitResult> stopped = MarkLongMailPass(folder, lines)) return *stopped;

  // Second pass: routing, from the lines as the first pass left them.
  mok::TParseResult parsed = mok::ParseMok(lines, mailForum_);
  if (parsed.status == mok::TParseStatus::Incomplete) return Failure(TSplitFailure::Incomplete, parsed.failedLine + 1);
  if (parsed.status == mok::TParseStatus::BadName)
    return Failure(TSplitFailure::BadName, parsed.failedLine + 1, parsed.badName);

  // The destination files there are, listed once: a case-blind lookup per block would list the
  // folder again and again.
  std::map<std::string, dosfs::DirEntry> existing;
  for (const dosfs::DirEntry& e : dosfs::List(directory_, "*.MOK")) existing.emplace(cp932::ToUpperAscii(e.name), e);
  std::vector<TDestination> destinations;
  const std::string kept = SortBlocks(lines, parsed.blocks, existing, destinations);

  // Every new file is written whole beside the one it replaces; the journal then puts them in place.
  mok::TMokJournal journal(folder, observer_);
  for (const TDestination& d : destinations) {
    std::string bytes;
    if (!ReadWhole(folder / d.host, bytes) ||
        !journal.Stage(d.host + std::string(mok::kWorkSuffix), d.host, bytes + Crlf(d.text), false)) {
      return Failure(TSplitFailure::DestinationFailed, 0, Path(d.host));
    }
  }

  TSplitResult result;
  result.status = TSplitStatus::Split;
  for (const auto& [key, entry] : existing) {
    if (!entry.isDirectory) result.listed.push_back(entry.name);
  }
  for (const TDestination& d : destinations) {
    if (!d.existed) result.listed.push_back(d.host);
  }
  std::sort(result.listed.begin(), result.listed.end());

  // The patrol file holds area passwords: it stays private to the member.
  const std::string patrolName = HostName(directory_, "ttlmok.");
  std::string patrol;
  if (!ReadWhole(folder / patrolName, patrol) ||
      !journal.Stage(patrolName + std::string(mok::kWorkSuffix), patrolName, patrol + Crlf(MokListBlock(result.listed)),
                     false)) {
    result.status = TSplitStatus::PatrolFileFailed;
  }

  const std::string backupName = HostName(directory_, "mok.bak");
  if (!journal.Stage(backupName + std::string(mok::kWorkSuffix), backupName, JoinLines(lines, 0, lines.size()), true) ||
      !journal.Stage("mok.buf", HostName(directory_, "mok."), kept, true)) {
    return Failure(TSplitFailure::WorkFileFailed, 0, Path("mok.buf"));
  }

  switch (journal.Commit()) {
    case mok::TMokJournal::TCommit::Done: return result;
    case mok::TMokJournal::TCommit::NotStarted: return Failure(TSplitFailure::WorkFileFailed, 0, Path(mok::kJournalName));
    case mok::TMokJournal::TCommit::Pending: break;
  }
  return Failure(TSplitFailure::JournalPending, 0, Path(mok::kJournalName));
}
