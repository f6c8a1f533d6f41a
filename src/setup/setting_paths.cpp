// Trailing separators, path lengths and the folders of the settings.
#include "setup/setting_paths.h"

#include <filesystem>
#include <system_error>

#include "dll/message_text.h"
#include "helpers/file_ops.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace setup {

// Prepares the folder paths of the settings: trims a separator, checks the length, makes the
// folders and reports failures. MakeSettingsFolders collects the paths that failed instead of
// stopping at the first, and ReportFolders shows that list in one message.
std::string WithoutTrailingSeparator(std::string_view path) {
  if (path.size() < 2) return std::string(path);
  const std::size_t last = path.size() - 1;
  const bool separator = (path[last] == '\\' || path[last] == '/') && !cp932::IsTrailByteAt(path, last);
  return std::string(separator ? path.substr(0, last) : path);
}

// The length counts bytes, so a two-byte character counts twice; exactly kHostPathMax bytes still
// pass.
bool IsPathTooLong(std::string_view path) { return path.size() > kHostPathMax; }

bool MakeFolder(std::string_view dosPath) {
  if (dosPath.empty()) return true;
  dosfs::Resolved r = dosfs::Resolve(dosPath);
  if (r.error != dosfs::Error::None) return false;
  std::error_code ec;
  // The return value is no use here, being false for a folder that already exists. The
  // is_directory test decides instead, and with ec neither call throws on a file system error.
  std::filesystem::create_directories(r.host, ec);
  return std::filesystem::is_directory(r.host, ec);
}

std::vector<std::string> MakeSettingsFolders(const TInitial& s) {
  std::vector<std::string> failed;
  for (const std::string* path : {&s.logpath, &s.mokpath, &s.oldlogcommon, &s.mergepath, &s.downpath}) {
    if (!MakeFolder(*path)) failed.push_back(*path);
  }
  // Without logpath there is nowhere to put the two subfolders. A logpath that failed is already
  // in the list, so they are not reported on top of it.
  if (s.logpath.empty() || !dosfs::IsDirectory(s.logpath)) return failed;
  for (const char* name : {"download", "hosoku"}) {
    if (!MakeSubdirectory(name, s.logpath)) failed.push_back(dosfs::Join(s.logpath, name));
  }
  return failed;
}

void ReportFolders(const std::vector<std::string>& failed) {
  if (failed.empty()) return;
  const Message texts;
  std::string text = texts.GetError(msg::kErrorFolderCreate);
  for (const std::string& path : failed) text += "\n" + path;
  win::MessageBox(text, texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
}

}  // namespace setup
