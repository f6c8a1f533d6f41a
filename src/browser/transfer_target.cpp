// The transfer's target path.
#include "browser/transfer_target.h"

#include "helpers/file_ops.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"

namespace {

// Moves a log's path from one tree to another by comparing components, then creates the folders
// the new path needs. TransferTargetOf only computes and touches no disk; MakeTransferFolders
// takes its result and creates the levels from the top down. Both rely on this test, which keeps a
// backslash that is the second byte of a CP932 character from splitting a name.
bool IsSeparatorAt(std::string_view s, std::size_t i) {
  return (s[i] == '/' || s[i] == '\\') && !cp932::IsTrailByteAt(s, i);
}

// The path's components, split at either separator (never at a trail byte).
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsSeparatorAt(path, i)) {
      // Empty parts are dropped, so "/a//b/" gives {a, b}. That also loses the leading separator,
      // which is why the caller compares absoluteness separately.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += path[i];
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

std::optional<TTransferTarget> TransferTargetOf(std::string_view logDir, std::string_view bodyPath, std::string_view root) {
  const std::vector<std::string> dir = Components(logDir);
  std::vector<std::string> body = Components(bodyPath);
  const bool dirAbsolute = !logDir.empty() && IsSeparatorAt(logDir, 0);
  const bool bodyAbsolute = !bodyPath.empty() && IsSeparatorAt(bodyPath, 0);
  // The body needs at least one component more than the directory: its file name. This also keeps
  // body[i] in range in the loop below.
  if (dirAbsolute != bodyAbsolute || body.size() <= dir.size()) return std::nullopt;
  for (std::size_t i = 0; i < dir.size(); ++i) {
    if (!cp932::EqualsNoCase(dir[i], body[i])) return std::nullopt;
  }
  TTransferTarget target;
  std::string path(root);
  for (std::size_t i = dir.size(); i < body.size(); ++i) {
    // Checked for each part before it is joined, since ".." could lead out of the chosen root.
    if (body[i] == "." || body[i] == "..") return std::nullopt;
    // The last component is the file itself, so it goes into the path but not into the folders to
    // be made.
    if (i + 1 < body.size()) target.folders.push_back(body[i]);
    path = dosfs::Join(path, body[i]);
  }
  target.bodyPath = path;
  return target;
}

bool MakeTransferFolders(std::string_view root, const TTransferTarget& target, std::string& failed) {
  // Each level of the root from the top: a prefix that ends before a separator.
  for (std::size_t i = 1; i <= root.size(); ++i) {
    // For "a/b" this lets through i = 1 ("a") and i = 3 ("a/b"). Starting at 1 avoids an empty
    // level for a leading separator.
    if (i < root.size() && !IsSeparatorAt(root, i)) continue;
    const std::string level(root.substr(0, i));
    if (level.back() == ':' || dosfs::IsDirectory(level)) continue;
    // A failed MakeDir is accepted if the directory exists by now.
    if (dosfs::MakeDir(level) != dosfs::Error::None && !dosfs::IsDirectory(level)) {
      failed = level;
      return false;
    }
  }
  std::string folder(root);
  for (const std::string& name : target.folders) {
    if (!MakeSubdirectory(name, folder)) {
      failed = dosfs::Join(folder, name);
      return false;
    }
    folder = dosfs::Join(folder, name);
  }
  return true;
}
