// The month archive's staging: work files beside their targets, renamed over them at the end.
#include "store/archive_stage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/dosfs/file.h"

namespace archive {

namespace {

// Collects new file contents in work files beside their targets and renames them into place in one
// pass. Content staged for a target is what later reads of that target return, so an archive can
// build on its own unfinished results. Files are keyed by resolved host path, and folders made on
// the way are remembered. Until the commit the destructor removes the work files and those folders
// again; after it, nothing is undone.
dosfs::Error FromErrno(int err) {
  switch (err) {
    case ENOENT: return dosfs::Error::NotFound;
    case EEXIST: return dosfs::Error::Exists;
    case EACCES:
    case EPERM:
    case EROFS: return dosfs::Error::Denied;
    case ENOTDIR: return dosfs::Error::Exists;  // a file has the folder's name
    default: return dosfs::Error::Io;
  }
}

// A write may take only part of the bytes, so the loop drops what was written and goes on with the
// rest. An interrupted call is repeated; another error ends it with errno still set for the
// caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view dosPath) {
  dosfs::TFile in = dosfs::TFile::Open(dosPath, "rb");
  if (!in.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  // A read of 0 bytes can mean the end of the file or an error; only this test tells them apart.
  if (std::ferror(in.Stream())) return std::nullopt;
  return bytes;
}

TArchiveStage::~TArchiveStage() {
  if (committed_) return;
  std::error_code ec;
  for (auto& [key, s] : staged_) std::filesystem::remove(s.temp, ec);
  // Folders go after the files because rmdir removes only empty ones, and in reverse order so that
  // a folder made inside another goes first.
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
}

// Keyed by host path, so different DOS spellings that resolve to the same file share one staged
// entry.
std::string TArchiveStage::Key(std::string_view dosPath) { return dosfs::Resolve(dosPath).host.string(); }

std::optional<std::string> TArchiveStage::Current(std::string_view target) {
  auto it = staged_.find(Key(target));
  if (it != staged_.end()) {
    dosfs::TFile in = dosfs::TFile::OpenHost(it->second.temp, "rb");
    if (!in.IsOpen()) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    return bytes;
  }
  if (!dosfs::Exists(target)) return std::string();
  return ReadWholeFile(target);
}

bool TArchiveStage::Stage(std::string_view target, std::string_view content, dosfs::Error& error) {
  const dosfs::Resolved r = dosfs::Resolve(target);
  if (r.error != dosfs::Error::None) {
    error = r.error;
    return false;
  }
  const std::string key = r.host.string();
  auto it = staged_.find(key);
  if (it != staged_.end()) {
    std::error_code ec;
    std::filesystem::remove(it->second.temp, ec);
  }
  // A name of our own beside the target, created exclusively: an existing file is never taken over.
  std::filesystem::path temp;
  int fd = -1;
  // Only a name already in use leads to another attempt; any other error ends the loop at once.
  // With process 4711 and two targets in order_, the first name ends in ".~arc4711_2_0" and the
  // next in ".~arc4711_2_1".
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = r.host;
    temp += ".~arc" + std::to_string(::getpid()) + "_" + std::to_string(order_.size()) + "_" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno == EEXIST ? dosfs::Error::Exists : FromErrno(errno);
    if (it != staged_.end()) staged_.erase(it);
    return false;
  }
  const bool written = WriteAll(fd, content);
  // Saved at once, because close may overwrite errno.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = written ? dosfs::Error::Io : FromErrno(writeErrno);
    if (writeErrno == ENOSPC || writeErrno == EFBIG || writeErrno == EDQUOT) error = dosfs::Error::Io;
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (it != staged_.end()) staged_.erase(it);
    return false;
  }
  if (it == staged_.end()) order_.push_back(key);
  staged_[key] = TStaged{temp, r.host};
  return true;
}

bool TArchiveStage::MakeFolder(std::string_view folder, dosfs::Error& error) {
  if (dosfs::IsDirectory(folder)) return true;
  if (dosfs::Exists(folder)) {
    error = dosfs::Error::Exists;
    return false;
  }
  const dosfs::Error made = dosfs::MakeDir(folder);
  if (made != dosfs::Error::None && made != dosfs::Error::Exists) {
    error = made;
    return false;
  }
  // Looks again after the call, so success means that a folder is really there.
  if (!dosfs::IsDirectory(folder)) {
    error = dosfs::Error::Exists;
    return false;
  }
  madeFolders_.push_back(dosfs::Resolve(folder).host);
  return true;
}

bool TArchiveStage::Made(std::string_view folder) const {
  const std::filesystem::path host = dosfs::Resolve(folder).host;
  return std::find(madeFolders_.begin(), madeFolders_.end(), host) != madeFolders_.end();
}

bool TArchiveStage::HasStagedIn(std::string_view folder) const {
  const std::filesystem::path host = dosfs::Resolve(folder).host;
  // Compares the direct parent only: a file staged in a subfolder doesn't count for the folder
  // above.
  for (const auto& [key, s] : staged_)
    if (s.target.parent_path() == host) return true;
  return false;
}

void TArchiveStage::DropFolder(std::string_view folder) {
  const std::filesystem::path host = dosfs::Resolve(folder).host;
  auto it = std::find(madeFolders_.begin(), madeFolders_.end(), host);
  if (it == madeFolders_.end()) return;
  // Forgotten only once it is really gone; a folder that still holds something stays remembered
  // for the destructor.
  if (::rmdir(host.c_str()) == 0) madeFolders_.erase(it);
}

std::vector<std::string> TArchiveStage::Commit() {
  std::vector<std::string> failed;
  for (const std::string& key : order_) {
    const TStaged& s = staged_.at(key);
    std::error_code ec;
    // Work file and target share a folder, so this is a plain rename that replaces an existing
    // target without copying.
    std::filesystem::rename(s.temp, s.target, ec);
    if (ec) {
      failed.push_back(s.target.string());
      std::filesystem::remove(s.temp, ec);
    }
  }
  // Set even when some targets failed, so the destructor leaves the replaced files and the made
  // folders alone.
  committed_ = true;
  return failed;
}

}  // namespace archive
