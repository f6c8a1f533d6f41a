// TArchiveStage: the month archive's files written beside their targets first and put in place all
// together, and the folders it made, so that a failed archive can be undone without a trace.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace archive {

class TArchiveStage {
 public:
  TArchiveStage() = default;
  TArchiveStage(const TArchiveStage&) = delete;
  TArchiveStage& operator=(const TArchiveStage&) = delete;
  // Removes every work file and made folder that was not committed.
  ~TArchiveStage();

  // What the target holds as the archive stands: its staged content, else the file's bytes, else
  // "" for a file that does not exist. nullopt when it exists and cannot be read.
  std::optional<std::string> Current(std::string_view target);
  // Stages `content` as the new content of `target` (a DOS path): written to a new work file in
  // the target's folder at once. False (with `error`) when it cannot be written completely.
  bool Stage(std::string_view target, std::string_view content, dosfs::Error& error);
  // Makes sure the folder exists, remembering it when it was made here. False when it cannot be made
  // or the name is taken by a file.
  bool MakeFolder(std::string_view folder, dosfs::Error& error);
  bool Made(std::string_view folder) const;
  // Whether anything is staged inside `folder`.
  bool HasStagedIn(std::string_view folder) const;
  // Removes a folder made here again (when it is empty).
  void DropFolder(std::string_view folder);

  // Puts every staged file in place. The targets that could not be replaced are returned (their
  // work files are removed); the others are in place.
  std::vector<std::string> Commit();

 private:
  struct TStaged {
    std::filesystem::path temp;
    std::filesystem::path target;
  };
  static std::string Key(std::string_view dosPath);

  std::map<std::string, TStaged> staged_;  // by the target's host path
  std::vector<std::string> order_;          // keys in staging order
  std::vector<std::filesystem::path> madeFolders_;
  bool committed_ = false;
};

// Reads a whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(std::string_view dosPath);

}  // namespace archive
