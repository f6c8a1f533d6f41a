// File helper routines: copy, append, making folders, the installer's folder check, help and editor.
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

int MakeSubdirectory(std::string_view name, std::string_view base) {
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
