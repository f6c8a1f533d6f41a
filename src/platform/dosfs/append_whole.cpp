// Appends that land whole or not at all, through one descriptor and no stream buffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosfs/file.h"

namespace dosfs {

bool AppendWhole(const std::filesystem::path& host, std::string_view bytes) {
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bool ok = done == bytes.size();
  // Cut back to the old end: the bytes are in the file whole or not at all.
  if (!ok && ::ftruncate(fd, st.st_size) != 0) ok = false;
  return ::close(fd) == 0 && ok;
}

}  // namespace dosfs
