// File helper routines: copy, append, making a folder, the installer's folder check. They show no
// message: the caller words a failure from its own texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Copies source over destination. True when the copy is complete (the caller may then delete the
// source); on failure the destination is left as it was.
bool CopyFileTo(std::string_view source, std::string_view destination);
// Appends the source's bytes to the destination. False when a file could not be opened, a write
// failed or both name the same file.
bool AppendFileTo(std::string_view source, std::string_view destination);
// The bytes of a file; nullopt when it cannot be opened or a read fails.
std::optional<std::string> ReadWholeFile(std::string_view path);
// Makes sure <base>/<name> exists (one level). True when it exists afterwards; a name with a folder
// part or a drive, or "." or "..", is refused (false, nothing created).
bool MakeSubdirectory(std::string_view name, std::string_view base);

// Installer: makes sure the directory exists (creating its last level). The path is taken as typed:
// on Linux its case is part of the name. The current directory is unchanged afterwards.
enum class TDirectoryError {
  None,
  CannotCreate,  // the directory neither exists nor can be made
  CannotReturn,  // the previous current directory cannot be entered again
};
TDirectoryError ChangeToDirectory(std::string_view path);
