// A sandbox for tests of the settings file: a fresh current directory, a Windows directory
// (MOKTUR_WINDIR) and a PATH of one empty folder, all restored afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/sjis_file.h"

namespace testsupport {

class TSettingsEnv {
 public:
  TSettingsEnv() : oldCwd_(std::filesystem::current_path()) {
    Save("MOKTUR_WINDIR", oldWindir_);
    Save("PATH", oldPath_);
    std::filesystem::create_directories(Cwd());
    std::filesystem::create_directories(Windows());
    std::filesystem::create_directories(PathDir());
    std::filesystem::current_path(Cwd());
    setenv("MOKTUR_WINDIR", Windows().c_str(), 1);
    setenv("PATH", PathDir().c_str(), 1);
  }
  ~TSettingsEnv() {
    std::filesystem::current_path(oldCwd_);
    Restore("MOKTUR_WINDIR", oldWindir_);
    Restore("PATH", oldPath_);
  }
  TSettingsEnv(const TSettingsEnv&) = delete;
  TSettingsEnv& operator=(const TSettingsEnv&) = delete;

  std::filesystem::path Cwd() const { return dir_.path() / "cwd"; }
  std::filesystem::path Windows() const { return dir_.path() / "win"; }
  std::filesystem::path PathDir() const { return dir_.path() / "bin"; }
  std::filesystem::path Root() const { return dir_.path(); }

 private:
  static void Save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TTempDir dir_;
  std::filesystem::path oldCwd_;
  std::optional<std::string> oldWindir_;
  std::optional<std::string> oldPath_;
};

}  // namespace testsupport
