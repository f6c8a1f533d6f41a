// DOS meaning for file names on a Linux file system: both separators, drive letters mapped through
// MOKTUR_DRIVE_<X>, case-insensitive components, "name." as a name without extension, Shift-JIS names
// stored as UTF-8 on disk. Every file operation of the system goes through here.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

enum class Error {
  None,
  NotFound,       // the file or a folder on the way does not exist
  UnmappedDrive,  // "X:" with no MOKTUR_DRIVE_X set
  Exists,         // the target already exists
  NotEmpty,       // a folder to remove still holds files
  Denied,         // permission refused
  BadName,        // empty name, or a name the host cannot hold
  Io,             // any other failure (disk full, read error)
};

// Short English description for logs and tests; the member sees texts of the message table instead.
const char* ErrorName(Error e);

// Packed FAT date and time, as DOS listings give them: date = (year-1980)<<9 | month<<5 | day,
// time = hour<<11 | minute<<5 | second/2. Compared as numbers: date first, then time.
struct DosDateTime {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  friend auto operator<=>(const DosDateTime&, const DosDateTime&) = default;
};
DosDateTime ToDosDateTime(std::time_t t);      // in local time
std::time_t FromDosDateTime(DosDateTime dt);   // local time; seconds rounded down to even

// Joins a folder and a name with '/'; an empty base gives the name, a separator is never doubled.
// Both '/' and '\' (not as trail byte) count as separators at the end of base.
std::string Join(std::string_view base, std::string_view name);
// The folder part of a path: what stands before its last separator ('/' or '\', never a two-byte
// character's trail byte); "" when it has none, "/" for a name in the root.
std::string FolderOf(std::string_view path);

// Maps a DOS-style path (CP932 bytes, relative to the current directory unless absolute or with a
// drive) to the host path. Existing components are matched without regard to ASCII case, a name
// stored in raw CP932 bytes is found too; missing components keep the given spelling (converted to
// UTF-8) so that the result can be created. A trailing dot of a component is dropped ("mok." = "mok").
struct Resolved {
  std::filesystem::path host;
  Error error = Error::None;  // UnmappedDrive or BadName; None otherwise (also when nothing exists)
};
Resolved Resolve(std::string_view dosPath);
// One name inside a folder already resolved (a Resolved::host), looked up as Resolve looks up a
// component: a folder resolved once serves many names without its path being walked again. Empty
// for a name that is only dots.
std::filesystem::path ResolveIn(const std::filesystem::path& hostFolder, std::string_view name);

// "MOKTUR_DRIVE_C" for a path that begins with the drive letter C:, "" for a path without one.
std::string DriveVariable(std::string_view dosPath);
// Why nothing can be written at `dosPath`, so that the member can be told: UnmappedDrive; NotFound
// when its folder does not exist (or is no folder); Denied when the folder, or a file or folder there
// already, may not be written; Io otherwise (a full disk, a read-only file system). Never None.
Error WriteProblem(std::string_view dosPath);
// Why `dosPath` is no usable folder: None when it is one, UnmappedDrive, or NotFound (missing, or
// a file).
Error FolderProblem(std::string_view dosPath);

bool Exists(std::string_view path);
bool IsDirectory(std::string_view path);
std::optional<std::uint64_t> FileSize(std::string_view path);
std::optional<DosDateTime> GetDateTime(std::string_view path);
// Sets the file's mtime to the given DOS stamp (the test store builder uses it).
Error SetDateTime(std::string_view path, DosDateTime dt);

// One entry of a listing; the name is CP932 as the system sees it.
struct DirEntry {
  std::string name;
  bool isDirectory = false;
  std::uint64_t size = 0;
  DosDateTime stamp;
};
// DOS wildcard match ("*.M??", "code.l??", "*.*"), ASCII case-insensitive. As in DOS, "*.*" and "*"
// match every name and "name.*" matches "name" without extension.
bool MatchWildcard(std::string_view pattern, std::string_view name);
// Entries of folder dir (not "." or "..") whose names match pattern, sorted by name.
// A missing folder gives an empty list.
std::vector<DirEntry> List(std::string_view dir, std::string_view pattern = "*.*");
// The same with the pattern as the last component of one path, as DOS searches take it
// ("C:\MOKTUR\log\hosoku\*.ﾎｿｸ"); a path without a folder part lists the current directory.
std::vector<DirEntry> Find(std::string_view dosPattern);

Error Rename(std::string_view from, std::string_view to);  // fails with Exists when `to` exists
Error Remove(std::string_view path);                       // a file
Error MakeDir(std::string_view path);                      // one level; Exists when already there
Error RemoveDir(std::string_view path);                    // an empty folder
Error CopyFile(std::string_view from, std::string_view to); // replaces `to`; complete or Error
std::optional<std::uint64_t> FreeSpace(std::string_view path);

// Current directory as the system writes paths (host form, for example "/home/me/moktur").
std::string CurrentDirectory();
bool ChangeDirectory(std::string_view path);

// "The Windows directory": $MOKTUR_WINDIR, else $XDG_CONFIG_HOME/moktur, else ~/.config/moktur.
// Created when missing. "The system directory" is system/ inside it.
std::string WindowsDirectory();
std::string SystemDirectory();

// Looks a file name up in the current directory and then along PATH. With ownedOnly, a file found
// along PATH counts only when it belongs to the user and neither group nor others can write to it.
std::optional<std::string> SearchPath(std::string_view name, bool ownedOnly = true);

}  // namespace dosfs
