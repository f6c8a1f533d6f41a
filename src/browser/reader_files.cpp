// Copying messages of a body file into a reader file.
#include "browser/reader_files.h"

#include <unistd.h>

#include <cstdio>

#include "platform/dosfs/file.h"

namespace {

constexpr std::size_t kMailCompare = 54;  // a mail list line carries the sender after the header

// The list line's header against the body's: equal, or (mail) the body line's first 54 bytes, or
// the whole shorter body line followed by the blank before the sender.
bool SameHeader(std::string_view listed, std::string_view body) {
  if (listed.empty() || listed == body) return true;
  if (body.size() >= kMailCompare) return listed.substr(0, kMailCompare) == body.substr(0, kMailCompare);
  return listed.size() > body.size() && listed.starts_with(body) && listed[body.size()] == ' ';
}

// Bytes [from, to) of the body with CR LF turned into LF, ending with a line feed.
bool ReadMessage(dosfs::TFile& body, long from, long to, std::string& out) {
  out.clear();
  if (to <= from || !body.Seek(from)) return false;
  std::string raw(static_cast<std::size_t>(to - from), '\0');
  const std::size_t got = body.Read(raw.data(), raw.size());
  raw.resize(got);
  if (raw.empty()) return false;
  out.reserve(raw.size() + 1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  if (out.back() != '\n') out += '\n';
  return true;
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string ReaderFileName(std::string_view workDir, int instance, int sequence) {
  char name[64];
  std::snprintf(name, sizeof name, "_BRO%ld_%03d.%03d", static_cast<long>(::getpid()), instance, sequence);
  return workDir.empty() ? std::string(name) : dosfs::Join(workDir, name);
}

TCopyResult CopyMessages(const std::string& bodyPath, const TMessageIndex& index, std::span<const TCopyPick> picks,
                         const std::string& readerPath, bool append, std::size_t limit) {
  TCopyResult result;
  dosfs::TFile out = dosfs::TFile::Open(readerPath, append ? "ab" : "wb");
  if (!out) {
    result.status = TCopyStatus::ReaderFailed;
    return result;
  }
  dosfs::TFile body = dosfs::TFile::Open(bodyPath, "rb");
  if (!body) {
    result.status = TCopyStatus::BodyFailed;
    return result;
  }
  out.Seek(0, SEEK_END);
  long position = out.Tell();
  std::string message;
  for (const TCopyPick& pick : picks) {
    if (result.copied.size() >= limit) break;
    if (pick.record < 0 || pick.record >= index.count) continue;
    const long from = index.offsets[static_cast<std::size_t>(pick.record)];
    const long to = index.offsets[static_cast<std::size_t>(pick.record) + 1];
    if (!ReadMessage(body, from, to, message)) {
      ++result.unreadable;
      continue;
    }
    if (pick.replaceHeader) {
      message = pick.header + message.substr(FirstLine(message).size());
    } else if (!SameHeader(pick.header, FirstLine(message))) {
      continue;
    }
    out.Write(message);
    result.offsets.push_back(position);
    result.copied.push_back(pick.record);
    position += static_cast<long>(message.size());
  }
  if (!out.Close()) result.status = TCopyStatus::ReaderFailed;
  return result;
}
