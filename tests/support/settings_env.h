// A sandbox for tests of the settings file: a fresh current directory, a Windows directory
// (MOKTUR_WINDIR) and a PATH of one empty folder, all restored afterwards.
#pragma once

#include <filesystem>

#include "support/env_var.h"
#include "support/sjis_file.h"

namespace testsupport {

class TSettingsEnv {
 public:
  TSettingsEnv() : oldCwd_(std::filesystem::current_path()) {
    std::filesystem::create_directories(Cwd());
    std::filesystem::create_directories(Windows());
    std::filesystem::create_directories(PathDir());
    std::filesystem::current_path(Cwd());
  }
  ~TSettingsEnv() { std::filesystem::current_path(oldCwd_); }
  TSettingsEnv(const TSettingsEnv&) = delete;
  TSettingsEnv& operator=(const TSettingsEnv&) = delete;

  std::filesystem::path Cwd() const { return dir_.path() / "cwd"; }
  std::filesystem::path Windows() const { return dir_.path() / "win"; }
  std::filesystem::path PathDir() const { return dir_.path() / "bin"; }
  std::filesystem::path Root() const { return dir_.path(); }

 private:
  TTempDir dir_;
  std::filesystem::path oldCwd_;
  TEnv windir_{"MOKTUR_WINDIR", Windows().string()};
  TEnv path_{"PATH", PathDir().string()};
};

}  // namespace testsupport
