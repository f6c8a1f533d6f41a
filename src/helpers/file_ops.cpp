// File helper routines: copy, append, making folders, the installer's folder check.
#include "helpers/file_ops.h"

#include <sys/stat.h>

#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

bool CopyFileTo(std::string_view source, std::string_view destination) {
  return dosfs::CopyFile(source, destination) == dosfs::Error::None;
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  if (!in.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (std::size_t n = in.Read(buffer, sizeof buffer)) bytes.append(buffer, n);
  if (std::ferror(in.Stream())) return std::nullopt;
  return bytes;
}

bool AppendFileTo(std::string_view source, std::string_view destination) {
  dosfs::TFile in = dosfs::TFile::Open(source, "rb");
  if (!in) return false;
  dosfs::TFile out = dosfs::TFile::Open(destination, "ab");
  if (!out) return false;
  // Appending a file to itself would read its own new bytes until the disk is full.
  struct stat a, b;
  if (::fstat(fileno(in.Stream()), &a) == 0 && ::fstat(fileno(out.Stream()), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return false;
  char buffer[65536];
  bool ok = true;
  while (std::size_t n = in.Read(buffer, sizeof buffer)) {
    if (!out.Write(std::string_view(buffer, n))) {
      ok = false;
      break;
    }
  }
  if (std::ferror(in.Stream())) ok = false;
  ok = out.Close() && ok;
  return ok;
}

namespace {

// One plain folder name: no folder part, no drive, not "." or "..", so that a name taken from a log
// or a MOK line can never reach outside <base>.
bool IsOneLevel(std::string_view name) {
  if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
  if (name.find('/') != std::string_view::npos || cp932::FindChar(name, '\\') != std::string_view::npos) return false;
  return name.find(':') == std::string_view::npos;
}

}  // namespace

bool MakeSubdirectory(std::string_view name, std::string_view base) {
  if (!IsOneLevel(name)) return false;
  std::string path = dosfs::Join(base, name);
  if (dosfs::IsDirectory(path)) return true;
  return dosfs::MakeDir(path) == dosfs::Error::None || dosfs::IsDirectory(path);
}

TDirectoryError ChangeToDirectory(std::string_view path) {
  std::string remembered = dosfs::CurrentDirectory();
  // The drive letter is part of the path: MOKTUR_DRIVE_<X> maps it, so there is no drive to switch.
  if (!dosfs::ChangeDirectory(path) && dosfs::MakeDir(path) != dosfs::Error::None) return TDirectoryError::CannotCreate;
  if (!dosfs::ChangeDirectory(remembered)) return TDirectoryError::CannotReturn;
  return TDirectoryError::None;
}
