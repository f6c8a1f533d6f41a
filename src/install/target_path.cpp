// The default target in the member's home, and "~" in a typed target.
#include "install/target_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"

namespace {

// $HOME, else the home of the user's account entry, in CP932 when it can be written so (a folder
// name CP932 cannot hold stays in its host bytes, which the file layer takes as they are).
std::string Home() {
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (std::optional<std::string> sjis = cp932::FromUtf8(home)) return *sjis;
  return home;
}

}  // namespace

std::string DefaultTarget() { return dosfs::Join(Home(), "MOKTUR"); }

std::string TypedTarget(std::string_view typed) {
  if (typed == "~") return Home();
  if (typed.size() >= 2 && typed[0] == '~' && (typed[1] == '/' || typed[1] == '\\'))
    return dosfs::Join(Home(), typed.substr(2));
  return std::string(typed);
}
