// File helper routines: copy, append, making folders, the installer's folder check, help and editor.
#include <sys/stat.h>

#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"

int ShowHelpTopic(long context) { return win::ShowHelp(context); }

bool CopyFileTo(std::string_view source, std::string_view destination) {
  return dosfs::CopyFile(source, destination) == dosfs::Error::None;
}

int AppendFileTo(std::string_view source, std::string_view destination) {
  dosfs::TFile in = dosfs::TFile::Open(source, "rb");
  if (!in) return 0;
  dosfs::TFile out = dosfs::TFile::Open(destination, "ab");
  if (!out) return 0;
  // Appending a file to itself would read its own new bytes until the disk is full.
  struct stat a, b;
  if (::fstat(fileno(in.Stream()), &a) == 0 && ::fstat(fileno(out.Stream()), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return 0;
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
  return ok ? 1 : 0;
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

int MakeSubdirectory(std::string_view name, std::string_view base) {
  if (!IsOneLevel(name)) return 1;
  std::string path = dosfs::Join(base, name);
  if (dosfs::IsDirectory(path)) return 0;
  dosfs::Error e = dosfs::MakeDir(path);
  if (e == dosfs::Error::None || dosfs::IsDirectory(path)) return 0;
  return 1;
}

int ChangeToDirectory(std::string& path) {
  std::string remembered = dosfs::CurrentDirectory();
  path = cp932::ToUpperAscii(path);
  // The drive letter is part of the path: MOKTUR_DRIVE_<X> maps it, so there is no drive to switch.
  if (!dosfs::ChangeDirectory(path) && dosfs::MakeDir(path) != dosfs::Error::None) {
    win::MessageBox("新しいディレクトリが作成出来ません", "警告", win::MB_ICONERROR);
    return 1;
  }
  if (!dosfs::ChangeDirectory(remembered)) {
    win::MessageBox("作業ディレクトリに移動出来ません", "警告", win::MB_ICONERROR);
    return 1;
  }
  return 0;
}
