// TUtf8Copy: a private UTF-8 copy of a Shift-JIS file, and its conversion back.
#include "platform/win/utf8_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"

namespace win {
namespace {

// Gives a program a UTF-8 version of a Shift-JIS file and carries its edits back. The constructor
// reads the file, converts it and writes the copy into a fresh folder, remembering the bytes it
// wrote. WriteBack, called after the program has ended, compares the copy with those bytes and
// replaces the original only if they differ and convert back. The destructor then removes the
// folder unless it holds the only saved edit.
std::optional<std::string> ReadWhole(const std::string& hostPath) {
  dosfs::TFile in = dosfs::TFile::OpenHost(hostPath, "rb");
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const std::size_t n = in.Read(buffer, sizeof buffer);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  // Read gives 0 at the end and on an error alike; without this test a partly read file would pass
  // as whole.
  if (std::ferror(in.Stream())) return std::nullopt;
  return bytes;
}

std::string TemporaryRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

TUtf8Copy::TUtf8Copy(const std::string& hostPath, bool forViewing) : original_(hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::optional<std::string> bytes = ReadWhole(hostPath);
  if (!bytes || (!forViewing && !cp932::IsValid(*bytes))) return;
  std::string folder = TemporaryRoot() + "/moktur-edit-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {  // made 0700: only the member sees the copy
    error_ = std::string("cannot make a UTF-8 copy for the terminal: ") + std::strerror(errno);
    return;
  }
  // Recorded before the copy is written, so that the destructor also clears up after a failed
  // write.
  folder_ = folder;
  written_ = cp932::ToUtf8(*bytes);
  const std::string copy = folder_ + "/" + std::filesystem::path(hostPath).filename().string();
  if (!dosfs::WriteDurable(copy, written_, false, dosfs::Access::Private)) {
    error_ = "cannot write a UTF-8 copy for the terminal in " + folder_;
    return;
  }
  // Set last, so IsMade() stays false after any failure above.
  copy_ = copy;
}

TUtf8Copy::~TUtf8Copy() {
  if (folder_.empty() || keepFolder_) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

TCopyBack TUtf8Copy::WriteBack(std::string& keptCopy) {
  if (!IsMade()) return TCopyBack::None;
  const std::optional<std::string> edited = ReadWhole(copy_);
  if (edited && *edited == written_) return TCopyBack::Unchanged;
  if (edited) {
    if (std::optional<std::string> sjis = cp932::FromUtf8(*edited)) {
      dosfs::TReplaceFile out(dosfs::THostPath{original_}, false);
      if (out.IsOpen() && out.File().Write(*sjis) && out.Commit()) return TCopyBack::Written;
      keptCopy = original_ + ".utf8";
      if (dosfs::WriteDurable(keptCopy, *edited, false, dosfs::Access::Private)) return TCopyBack::Failed;
      // No room beside the original: the temporary copy becomes the kept text, so its folder must
      // outlive this object.
      keptCopy = copy_;
      keepFolder_ = true;
      return TCopyBack::Failed;
    }
  }
  // Not Shift-JIS (or not even readable): the file stays; the member's text is kept.
  keptCopy = original_ + ".utf8";
  if (edited && dosfs::WriteDurable(keptCopy, *edited, false, dosfs::Access::Private)) return TCopyBack::Refused;
  keptCopy = copy_;
  keepFolder_ = true;
  return TCopyBack::Refused;
}

}  // namespace win
