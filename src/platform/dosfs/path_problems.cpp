// Telling why a path cannot be used: the drive mapping, a missing folder, a refused write.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dosfs/dosfs.h"

namespace dosfs {

std::string DriveVariable(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return {};
  const char c = dosPath[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  // Clearing bit 0x20 turns a lower-case ASCII letter into upper case: 'c' (0x63) becomes 'C'
  // (0x43).
  return std::string("MOKTUR_DRIVE_") + static_cast<char>(c & ~0x20);
}

Error FolderProblem(std::string_view dosPath) {
  const Resolved r = Resolve(dosPath);
  // BadName is folded into NotFound.
  if (r.error != Error::None) return r.error == Error::UnmappedDrive ? r.error : Error::NotFound;
  struct stat st;
  // stat follows links, so a link to a folder counts as one.
  if (::stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Error::NotFound;
  return Error::None;
}

Error WriteProblem(std::string_view dosPath) {
  const Resolved r = Resolve(dosPath);
  if (r.error != Error::None) return r.error;
  const std::filesystem::path folder = r.host.has_parent_path() ? r.host.parent_path() : std::filesystem::path(".");
  struct stat st;
  // Tested before access, which would also fail for a missing folder and report Denied.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Error::NotFound;
  if (::access(folder.c_str(), W_OK) != 0) return Error::Denied;
  // A target that does not exist yet is no problem; control then falls through to Io.
  if (::stat(r.host.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ::access(r.host.c_str(), W_OK) != 0)) {
    return Error::Denied;
  }
  return Error::Io;
}

}  // namespace dosfs
