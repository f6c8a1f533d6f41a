// The body rewrite: check every message, copy what stays and what moves in one pass, then the
// backup and the rename.
#include "store/body_rewrite.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 4u << 20;

enum class TTarget { None, Body, Destination };

TTarget TargetOf(TMessageFate fate) {
  switch (fate) {
    case TMessageFate::Keep: return TTarget::Body;
    case TMessageFate::Move: return TTarget::Destination;
    case TMessageFate::Drop: return TTarget::None;
  }
  return TTarget::None;
}

// A run of bytes of the body that goes to one target.
struct TRegion {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  TTarget target = TTarget::None;
};

// Writes pieces of the body with CR LF turned into LF; a region that ends without a line feed gets
// one, so the next one written starts on a line of its own.
class TLineEndWriter {
 public:
  explicit TLineEndWriter(dosfs::TFile& out) : out_(out) {}

  // Compacts [data, data + size) in place and writes it.
  void Put(char* data, std::size_t size) {
    if (size == 0) return;
    char* w = data;
    const char* r = data;
    const char* end = data + size;
    if (pendingCr_) {
      pendingCr_ = false;
      if (*r != '\n') Emit("\r", 1);
    }
    while (r < end) {
      const char* cr = static_cast<const char*>(std::memchr(r, '\r', static_cast<std::size_t>(end - r)));
      const char* stop = cr != nullptr ? cr : end;
      if (w != r) std::memmove(w, r, static_cast<std::size_t>(stop - r));
      w += stop - r;
      if (cr == nullptr) break;
      r = cr + 1;
      if (r == end) {
        pendingCr_ = true;  // the next piece tells whether a line feed follows
      } else if (*r != '\n') {
        *w++ = '\r';  // a carriage return alone is text
      }
    }
    Emit(data, static_cast<std::size_t>(w - data));
  }

  void EndRegion() {
    if (pendingCr_) {
      pendingCr_ = false;
      Emit("\r", 1);
    }
    if (written_ && last_ != '\n') Emit("\n", 1);
  }

  bool Ok() const { return ok_; }

 private:
  void Emit(const char* data, std::size_t size) {
    if (size == 0) return;
    if (!out_.Write(std::string_view(data, size))) ok_ = false;
    last_ = data[size - 1];
    written_ = true;
  }

  dosfs::TFile& out_;
  bool pendingCr_ = false;
  bool written_ = false;
  char last_ = '\n';
  bool ok_ = true;
};

// The line at `offset` as the shared line reader gives it: up to the line feed (a carriage return
// before it dropped), at most one 511-byte piece.
std::optional<std::string> LineAt(dosfs::TFile& body, std::uint64_t offset) {
  char buffer[kReadLineMax];
  if (!body.Seek(static_cast<long>(offset))) return std::nullopt;
  const std::size_t got = body.Read(buffer, sizeof buffer);
  if (got == 0) return std::nullopt;
  const void* lf = std::memchr(buffer, '\n', got);
  std::size_t length = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - buffer) : got;
  if (lf != nullptr && length > 0 && buffer[length - 1] == '\r') --length;
  return std::string(buffer, length);
}

// The regions of the body in order: what lies before the first message, each message (adjacent
// messages of one target joined), and what follows the index.
std::vector<TRegion> RegionsOf(const TBodyRewrite& rewrite, std::uint64_t size) {
  std::vector<TRegion> regions;
  auto add = [&](std::uint64_t from, std::uint64_t to, TTarget target) {
    if (from >= to) return;
    if (!regions.empty() && regions.back().target == target && regions.back().to == from) {
      regions.back().to = to;
    } else {
      regions.push_back(TRegion{from, to, target});
    }
  };
  const auto& messages = rewrite.messages;
  add(0, messages.empty() ? rewrite.indexEnd : messages.front().offset, TTarget::Body);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::uint64_t to = i + 1 < messages.size() ? messages[i + 1].offset : rewrite.indexEnd;
    add(messages[i].offset, to, TargetOf(messages[i].fate));
  }
  add(rewrite.indexEnd, size, TTarget::Body);
  return regions;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// The destination as it was before the append, to take the append back.
struct TDestinationState {
  fs::path host;
  std::optional<std::uint64_t> size;  // nullopt: it did not exist

  void Restore() const {
    std::error_code ec;
    if (size) {
      fs::resize_file(host, *size, ec);
    } else {
      fs::remove(host, ec);
    }
  }
};

// Whether the file's last byte is a line feed (true for an empty or missing file).
bool EndsWithLineFeed(std::string_view path, std::uint64_t size) {
  if (size == 0) return true;
  dosfs::TFile file = dosfs::TFile::Open(path, "rb");
  char last = '\n';
  return file && file.Seek(static_cast<long>(size - 1)) && file.Read(&last, 1) == 1 && last == '\n';
}

// A new name beside `target` for the link that becomes the backup.
fs::path LinkName(const fs::path& target, int attempt) {
  fs::path name = target;
  name.replace_filename(target.filename().string() + "~" + std::to_string(::getpid()) + "_" + std::to_string(attempt));
  return name;
}

// The old body under a new name beside the backup: a second link to it, or a copy where links
// cannot be made. Empty on failure.
fs::path KeepOldBody(const fs::path& body, const fs::path& backup) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path link = LinkName(backup, attempt);
    std::error_code ec;
    if (fs::exists(link, ec)) continue;
    fs::create_hard_link(body, link, ec);
    if (!ec) return link;
    if (fs::copy_file(body, link, fs::copy_options::none, ec) && !ec) return link;
    fs::remove(link, ec);
    return {};
  }
  return {};
}

}  // namespace

std::string StoredSpelling(std::string_view path) {
  const std::size_t slash = cp932::FindLastChar(path, '/');
  const std::size_t backslash = cp932::FindLastChar(path, '\\');
  std::size_t cut = 0;
  if (slash != std::string_view::npos) cut = slash + 1;
  if (backslash != std::string_view::npos && backslash + 1 > cut) cut = backslash + 1;
  const std::string_view folder = path.substr(0, cut);
  const std::string_view name = path.substr(cut);
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return std::string(path);
  const std::vector<dosfs::DirEntry> found = dosfs::Find(path);
  if (found.size() != 1 || found.front().isDirectory) return std::string(path);
  return std::string(folder) + found.front().name;
}

std::string BodyBackupPath(std::string_view bodyPath) { return StoredSpelling(bodyPath) + ".BAK"; }

TBodyRewriteResult RewriteBodyFile(const TBodyRewrite& rewrite) {
  TBodyRewriteResult result;
  const auto fail = [&result](TBodyRewriteStatus status) {
    result.status = status;
    result.kept = result.moved = result.dropped = 0;
    return result;
  };
  const fs::path bodyHost = dosfs::Resolve(rewrite.bodyPath).host;
  bool moves = false;
  for (const TBodyMessage& m : rewrite.messages) moves = moves || m.fate == TMessageFate::Move;
  fs::path destinationHost;
  if (moves) {
    if (rewrite.destinationPath.empty()) return fail(TBodyRewriteStatus::DestinationFailed);
    destinationHost = dosfs::Resolve(rewrite.destinationPath).host;
    if (IsSameFile(bodyHost, destinationHost)) return fail(TBodyRewriteStatus::SameFile);
  }

  dosfs::TFile body = dosfs::TFile::Open(rewrite.bodyPath, "rb");
  if (!body || !body.Seek(0, SEEK_END)) return fail(TBodyRewriteStatus::BodyFailed);
  const long end = body.Tell();
  if (end < 0) return fail(TBodyRewriteStatus::BodyFailed);
  const auto size = static_cast<std::uint64_t>(end);

  // Every message must still be where the index says, before anything is written.
  const auto& messages = rewrite.messages;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    result.message = i;
    const std::uint64_t next = i + 1 < messages.size() ? messages[i + 1].offset : rewrite.indexEnd;
    if (messages[i].offset >= next || next > size) return fail(TBodyRewriteStatus::LookupFailed);
    if (!rewrite.check) continue;
    const std::optional<std::string> line = LineAt(body, messages[i].offset);
    if (!line || !rewrite.check(i, *line)) return fail(TBodyRewriteStatus::LookupFailed);
  }
  result.message = 0;
  if (messages.empty() && rewrite.indexEnd > size) return fail(TBodyRewriteStatus::LookupFailed);

  dosfs::TReplaceFile out(rewrite.bodyPath, false);
  if (!out.IsOpen()) return fail(TBodyRewriteStatus::WorkFailed);
  TDestinationState before;
  dosfs::TFile destination;
  if (moves) {
    before.host = destinationHost;
    before.size = dosfs::FileSize(rewrite.destinationPath);
    const bool lineEnd = EndsWithLineFeed(rewrite.destinationPath, before.size.value_or(0));
    destination = dosfs::TFile::Open(rewrite.destinationPath, "ab");
    if (!destination || (!lineEnd && !destination.Write("\n"))) {
      destination.Close();
      before.Restore();
      return fail(TBodyRewriteStatus::DestinationFailed);
    }
  }

  TLineEndWriter toBody(out.File());
  std::optional<TLineEndWriter> toDestination;
  if (moves) toDestination.emplace(destination);
  std::vector<char> buffer(kBlock);
  bool readFailed = false;
  for (const TRegion& region : RegionsOf(rewrite, size)) {
    if (region.target == TTarget::None) continue;
    TLineEndWriter& writer = region.target == TTarget::Body ? toBody : *toDestination;
    if (!body.Seek(static_cast<long>(region.from))) {
      readFailed = true;
      break;
    }
    for (std::uint64_t at = region.from; at < region.to;) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, region.to - at));
      const std::size_t got = body.Read(buffer.data(), want);
      if (got == 0) {
        readFailed = true;
        break;
      }
      writer.Put(buffer.data(), got);
      at += got;
    }
    if (readFailed) break;
    writer.EndRegion();
  }
  if (readFailed) {
    if (moves) {
      destination.Close();
      before.Restore();
    }
    return fail(TBodyRewriteStatus::BodyFailed);
  }
  if (!toBody.Ok()) {
    if (moves) {
      destination.Close();
      before.Restore();
    }
    return fail(TBodyRewriteStatus::WorkFailed);
  }
  if (moves) {
    // The moved messages are on disk before the body lets them go.
    const bool ok = toDestination->Ok() && destination.Flush() && ::fsync(fileno(destination.Stream())) == 0;
    if (!destination.Close() || !ok) {
      before.Restore();
      return fail(TBodyRewriteStatus::DestinationFailed);
    }
  }
  body.Close();

  const fs::path backupHost = dosfs::Resolve(BodyBackupPath(rewrite.bodyPath)).host;
  const fs::path oldBody = KeepOldBody(bodyHost, backupHost);
  if (oldBody.empty()) {
    if (moves) before.Restore();
    return fail(TBodyRewriteStatus::BackupFailed);
  }
  if (!out.Commit()) {
    std::error_code ec;
    fs::remove(oldBody, ec);
    if (moves) before.Restore();
    return fail(TBodyRewriteStatus::ReplaceFailed);
  }
  // The old body becomes the backup; should this rename fail, it stays under the link's name.
  std::error_code ec;
  fs::rename(oldBody, backupHost, ec);

  for (const TBodyMessage& m : messages) {
    switch (m.fate) {
      case TMessageFate::Keep: ++result.kept; break;
      case TMessageFate::Move: ++result.moved; break;
      case TMessageFate::Drop: ++result.dropped; break;
    }
  }
  return result;
}
