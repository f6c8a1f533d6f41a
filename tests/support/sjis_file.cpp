// Temporary folders and exact-byte files for tests.
#include "support/sjis_file.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

// Makes a uniquely named folder for a test and removes it at the end, with helpers that write and
// read files byte for byte. mkdtemp replaces the X's in the string itself, so the template becomes
// the real path.
TTempDir::TTempDir(Where where) {
  const bool memory = where == Where::Memory && ::access("/dev/shm", W_OK) == 0;
  std::string templ =
      ((memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) / "moktur-test-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TTempDir::~TTempDir() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TTempDir::operator/(std::string_view name) const { return (path_ / std::string(name)).string(); }

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so a failed open throws here too.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
