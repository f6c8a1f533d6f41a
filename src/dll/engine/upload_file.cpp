// Reading and encoding a file to upload.
#include "dll/engine/upload_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"

namespace engine {
namespace {

// Turns a file on disk into the text lines of an upload. ReadUploadFile opens, checks and reads
// the file into memory, UploadName cuts a path down to its last part, and UploadLines frames the
// bytes as base64 between a head and an end line.
std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = 0;
    // A short last group is filled with zero bits. The single byte 0x41 gives v = 0x410000 and,
    // with n = 1, two characters and two pads: "QQ==".
    for (std::size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

}  // namespace

std::optional<std::string> ReadUploadFile(const std::string& dosPath, std::string& problem) {
  const dosfs::Resolved resolved = dosfs::Resolve(dosPath);
  // Opened without waiting (a pipe would block) and checked on the open file itself, so that what
  // is read is what was checked.
  const int fd = resolved.error == dosfs::Error::None ? ::open(resolved.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd < 0) {
    problem = "送るファイルがありません";
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "送るものが普通のファイルではありません";
  } else if (static_cast<std::size_t>(st.st_size) > kMaxUploadBytes) {
    problem = "送るファイルが大きすぎます";
  } else {
    bytes.emplace();
    char buffer[65536];
    ssize_t n = 0;
    // The limit is tested again while reading, since the file can grow after fstat; the loop stops
    // soon after passing it.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes->size() <= kMaxUploadBytes)
      bytes->append(buffer, static_cast<std::size_t>(n));
    if (n < 0 || bytes->size() > kMaxUploadBytes) {
      problem = "送るファイルを読めません";
      // A partial read is dropped, so the caller gets either the whole content or nullopt.
      bytes.reset();
    }
  }
  ::close(fd);
  return bytes;
}

std::string UploadName(const std::string& path) {
  // A trail byte 0x5C of a two-byte character is no separator.
  const std::size_t slash = cp932::FindLastChar(path, '/');
  const std::size_t backslash = cp932::FindLastChar(path, '\\');
  std::size_t cut = std::string::npos;
  if (slash != std::string::npos) cut = slash;
  // The later separator wins when both kinds occur: "C:\UP/A.BIN" gives "A.BIN".
  if (backslash != std::string::npos && (cut == std::string::npos || backslash > cut)) cut = backslash;
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<std::string> UploadLines(const std::string& name, const std::string& bytes) {
  // The head line carries the raw byte count, not the base64 length.
  std::vector<std::string> lines = {"*BPL " + name + " " + std::to_string(bytes.size())};
  const std::string text = Base64(bytes);
  // 100 bytes encode to 136 characters, sent as lines of 76 and 60; an empty file has no lines
  // between head and end.
  for (std::size_t at = 0; at < text.size(); at += 76) lines.push_back(text.substr(at, 76));
  lines.push_back("*BPL END");
  return lines;
}

}  // namespace engine
