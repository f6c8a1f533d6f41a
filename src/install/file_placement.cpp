// Copy beside, check, rename over: the installer's way of replacing a file.
#include "install/file_placement.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "helpers/lz_expand.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"

namespace {

// The unpacked length an SZDD header announces; nullopt for a file that is not compressed.
std::optional<std::uint64_t> CompressedLength(std::string_view path) {
  static constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  unsigned char header[14];
  if (!in || in.Read(header, sizeof header) != sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  return std::uint64_t{header[10]} | std::uint64_t{header[11]} << 8 | std::uint64_t{header[12]} << 16 |
         std::uint64_t{header[13]} << 24;
}

bool SameBytes(std::string_view a, std::string_view b) {
  dosfs::TFile x = dosfs::TFile::Open(a, "rb");
  dosfs::TFile y = dosfs::TFile::Open(b, "rb");
  if (!x || !y) return false;
  static constexpr std::size_t kChunk = 65536;
  std::string bx(kChunk, '\0'), by(kChunk, '\0');
  while (true) {
    std::size_t nx = x.Read(bx.data(), kChunk);
    std::size_t ny = y.Read(by.data(), kChunk);
    if (nx != ny || std::memcmp(bx.data(), by.data(), nx) != 0) return false;
    if (nx == 0) return !std::ferror(x.Stream()) && !std::ferror(y.Stream());
  }
}

std::optional<struct stat> Stat(std::string_view path) {
  dosfs::Resolved r = dosfs::Resolve(path);
  struct stat st;
  if (r.error != dosfs::Error::None || ::stat(r.host.c_str(), &st) != 0) return std::nullopt;
  return st;
}

}  // namespace

bool VerifyCopy(std::string_view source, std::string_view copy) {
  std::optional<std::uint64_t> length = CompressedLength(source);
  std::optional<std::uint64_t> expected = length ? length : dosfs::FileSize(source);
  if (!expected || dosfs::FileSize(copy) != expected) return false;
  if (!length) return SameBytes(source, copy);
  // A compressed source: its bytes are what a second expansion gives.
  std::string check = std::string(copy) + ".$check";
  bool same = LzCopyFile(source, check) && SameBytes(check, copy);
  dosfs::Remove(check);
  return same;
}

bool PlaceFile(std::string_view source, std::string_view destination) {
  std::optional<struct stat> from = Stat(source);
  if (!from || !S_ISREG(from->st_mode)) return false;
  if (std::optional<struct stat> to = Stat(destination); to && to->st_dev == from->st_dev && to->st_ino == from->st_ino)
    return false;  // onto itself: the caller would then delete the only copy
  std::string temp = std::string(destination) + ".$install";
  bool ok = LzCopyFile(source, temp) && VerifyCopy(source, temp);
  dosfs::Resolved tempHost = dosfs::Resolve(temp);
  dosfs::Resolved destHost = dosfs::Resolve(destination);
  ok = ok && tempHost.error == dosfs::Error::None && destHost.error == dosfs::Error::None;
  // The program must stay a program: the copy takes the source's permission bits.
  ok = ok && ::chmod(tempHost.host.c_str(), from->st_mode & 0777) == 0;
  ok = ok && std::rename(tempHost.host.c_str(), destHost.host.c_str()) == 0;
  if (!ok) dosfs::Remove(temp);
  return ok;
}
