// The installer's copy: expands files compressed in the classic "SZDD" LZ format, copies others as
// they are, and never leaves a partial destination.
#include "helpers/lz_expand.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/dosfs/file.h"

namespace {

constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t kHeaderSize = 14;  // magic, mode 'A', missing last name character, 32-bit length
constexpr std::size_t kWindow = 4096;

// Expands the LZSS stream after the header; false when the data ends early or writing fails.
bool Expand(dosfs::TFile& in, dosfs::TFile& out, std::uint32_t length) {
  std::array<unsigned char, kWindow> window;
  window.fill(' ');
  std::size_t pos = kWindow - 16;
  std::uint32_t written = 0;
  std::string chunk;
  chunk.reserve(8192);
  auto emit = [&](unsigned char c) {
    chunk.push_back(static_cast<char>(c));
    window[pos] = c;
    pos = (pos + 1) & (kWindow - 1);
    ++written;
  };
  while (written < length) {
    int flags = in.GetC();
    if (flags == EOF) break;
    for (int bit = 0; bit < 8 && written < length; ++bit) {
      if (flags & (1 << bit)) {
        int c = in.GetC();
        if (c == EOF) break;
        emit(static_cast<unsigned char>(c));
      } else {
        int b0 = in.GetC();
        int b1 = in.GetC();
        if (b0 == EOF || b1 == EOF) break;
        std::size_t from = static_cast<std::size_t>(b0) | (static_cast<std::size_t>(b1 & 0xF0) << 4);
        int count = (b1 & 0x0F) + 3;
        for (int i = 0; i < count && written < length; ++i) emit(window[(from + static_cast<std::size_t>(i)) & (kWindow - 1)]);
      }
    }
    if (chunk.size() >= 4096) {
      if (!out.Write(chunk)) return false;
      chunk.clear();
    }
  }
  if (!out.Write(chunk)) return false;
  return written == length;
}

bool CopyOrExpand(std::string_view source, std::string_view destination) {
  dosfs::TFile in = dosfs::TFile::Open(source, "rb");
  if (!in) return false;
  unsigned char header[kHeaderSize];
  std::size_t got = in.Read(header, sizeof header);
  bool compressed = got == kHeaderSize && std::memcmp(header, kMagic, sizeof kMagic) == 0;
  dosfs::TReplaceFile out(destination, false);
  if (!out.IsOpen()) return false;
  if (compressed) {
    if (header[8] != 'A') return false;  // the only method the format defines; anything else would be garbage
    std::uint32_t length = static_cast<std::uint32_t>(header[10]) | (static_cast<std::uint32_t>(header[11]) << 8) |
                           (static_cast<std::uint32_t>(header[12]) << 16) | (static_cast<std::uint32_t>(header[13]) << 24);
    if (!Expand(in, out.File(), length)) return false;
  } else {
    if (!out.File().Write(std::string_view(reinterpret_cast<const char*>(header), got))) return false;
    char buffer[65536];
    while (std::size_t n = in.Read(buffer, sizeof buffer))
      if (!out.File().Write(std::string_view(buffer, n))) return false;
  }
  if (std::ferror(in.Stream())) return false;
  return out.Commit();
}

}  // namespace

bool LzCopyFile(std::string_view source, std::string_view destination) { return CopyOrExpand(source, destination); }
