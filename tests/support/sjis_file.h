// Test helpers for files of Shift-JIS bytes: a temporary folder per test, and writing or reading a
// file's exact bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TTempDir {
 public:
  // Memory: in /dev/shm when it can be written (tests that sync many files stay fast on a busy disk).
  enum class Where { System, Memory };
  explicit TTempDir(Where where = Where::System);
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // path()/name as a string, for the system's path arguments.
  std::string operator/(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Writes bytes exactly as given (no line-end translation), creating parent folders.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// The file's bytes; "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace testsupport
