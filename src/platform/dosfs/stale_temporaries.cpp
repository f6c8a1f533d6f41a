// Removing the temporaries of whole-file rewrites that were killed before their rename.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string_view>

#include "platform/dosfs/file.h"

namespace dosfs {
namespace {

// Scans one folder and unlinks leftover temporaries, judging each entry first by its name and then
// by its inode. The entry must be a regular file owned by the effective user and last modified
// more than 60 seconds ago, so a rewrite still in progress keeps its file. A folder that can't be
// opened or an entry that can't be examined is passed over silently.
constexpr std::time_t kStaleAfterSeconds = 60;
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kHexDigits = 16;

// ".<name>.tmp" and 16 lower-case hex digits, as TReplaceFile names its temporaries.
bool IsTemporaryName(std::string_view name) {
  // The minimum is 1 + 1 + 4 + 16 = 22 characters, which keeps both substr offsets below from
  // wrapping.
  if (name.size() < 1 + 1 + kTempMark.size() + kHexDigits || name.front() != '.') return false;
  const std::string_view hex = name.substr(name.size() - kHexDigits);
  for (char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return name.substr(name.size() - kHexDigits - kTempMark.size(), kTempMark.size()) == kTempMark;
}

}  // namespace

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  // On success the stream owns dirFd and closedir closes it; only this failure path closes it by
  // hand.
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  const std::time_t now = std::time(nullptr);
  const uid_t me = ::geteuid();
  while (dirent* e = ::readdir(dir)) {
    if (!IsTemporaryName(e->d_name)) continue;
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me || now - st.st_mtime <= kStaleAfterSeconds) continue;
    ::unlinkat(dirFd, e->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace dosfs
