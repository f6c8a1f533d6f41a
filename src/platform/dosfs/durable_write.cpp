// Whole files made durable for writers that record their own renames, and durable folder changes.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosfs/file.h"

namespace dosfs {

bool WriteDurable(const std::filesystem::path& host, std::string_view bytes, bool textMode, Access access) {
  // A missing old file is fine; any other unlink failure stops here, because O_EXCL below would
  // refuse a name still in use.
  if (::unlink(host.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == Access::Private ? 0600 : 0666);
  if (fd < 0) return false;
  TFile file = TFile::AdoptForWriting(fd, textMode);
  // The order matters: fsync covers only what the kernel has, so the stream's buffer must be
  // flushed first.
  bool ok = file.IsOpen() && file.Write(bytes) && file.Flush() && ::fsync(fileno(file.Stream())) == 0;
  // Close runs even after a failed step.
  ok = file.Close() && ok;
  if (!ok) ::unlink(host.c_str());
  return ok;
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool ok = ::fsync(dir) == 0;
  ::close(dir);
  return ok;
}

}  // namespace dosfs
