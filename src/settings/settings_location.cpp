// Where an existing settings file is found.
#include "settings/settings_location.h"

#include "platform/dosfs/dosfs.h"

// A hit along the search path ends the search at once; in the Windows directory the name must
// exist and not be a directory to count.
std::optional<std::string> FindSettingsFile(std::string_view name) {
  if (std::optional<std::string> found = dosfs::SearchPath(name)) return found;
  const std::string windows = dosfs::WindowsDirectory();
  if (windows.empty()) return std::nullopt;
  std::string inWindows = dosfs::Join(windows, name);
  if (dosfs::Exists(inWindows) && !dosfs::IsDirectory(inWindows)) return inWindows;
  return std::nullopt;
}
