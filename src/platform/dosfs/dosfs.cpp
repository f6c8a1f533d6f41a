// File services with DOS meaning: stamps, joins, listings, rename/remove, folders and PATH search.
#include "platform/dosfs/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dosfs/file.h"
#include "platform/dosfs/internal.h"
#include "platform/text/cp932.h"

namespace dosfs {

// Gives the program file operations that take DOS-style paths and carry them out with POSIX calls.
// An operation that touches the disk first has its path turned into a host path by Resolve, makes
// the system call on that, and reports a failure as an Error folded from errno, or as false,
// nullopt or an empty list where it answers a question. Joins, splits and wildcard matches work on
// the text alone and step over double-byte characters, because the second byte of one can equal a
// backslash. Listings go from Find through List to MatchWildcard. No variables are shared here,
// but results depend on the process's current directory and environment.
Error FromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return Error::NotFound;
    case EEXIST: return Error::Exists;
    case ENOTEMPTY: return Error::NotEmpty;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return Error::Denied;
    case ENAMETOOLONG:
    case EINVAL: return Error::BadName;
    default: return Error::Io;
  }
}

const char* ErrorName(Error e) {
  switch (e) {
    case Error::None: return "no error";
    case Error::NotFound: return "not found";
    case Error::UnmappedDrive: return "drive letter not mapped (set MOKTUR_DRIVE_<letter>)";
    case Error::Exists: return "already exists";
    case Error::NotEmpty: return "folder not empty";
    case Error::Denied: return "permission denied";
    case Error::BadName: return "bad file name";
    case Error::Io: return "input/output error";
  }
  // Reached only by a value that matches none of the cases above.
  return "unknown error";
}

// Packs local time into two 16-bit words: year since 1980, month and day; then hour, minute and
// seconds halved. 5 March 2024 14:30:11 gives date (44<<9)|(3<<5)|5 = 22629 and time
// (14<<11)|(30<<5)|5 = 29637, so the odd second is lost.
DosDateTime ToDosDateTime(std::time_t t) {
  std::tm tm{};
  // The year field has seven bits, 1980 to 2107. Earlier times become 1 January 1980 00:00:00, and
  // later ones 31 December 2107 23:59:58, instead of wrapping into a wrong year.
  if (::localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) return {(0 << 9) | (1 << 5) | 1, 0};
  if (tm.tm_year > 80 + 127) return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                                     static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
  DosDateTime dt;
  dt.date = static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  dt.time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return dt;
}

std::time_t FromDosDateTime(DosDateTime dt) {
  std::tm tm{};
  tm.tm_year = (dt.date >> 9) + 80;
  tm.tm_mon = ((dt.date >> 5) & 0x0F) - 1;
  tm.tm_mday = dt.date & 0x1F;
  tm.tm_hour = dt.time >> 11;
  tm.tm_min = (dt.time >> 5) & 0x3F;
  tm.tm_sec = (dt.time & 0x1F) * 2;
  // A DOS stamp does not say whether summer time applied, so mktime has to work it out for that
  // date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string Join(std::string_view base, std::string_view name) {
  // With an empty base the name comes back untouched, leading separators included; otherwise they
  // are stripped, so "/a" joined to "mok" is "mok/a".
  if (base.empty()) return std::string(name);
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
  std::string out(base);
  std::size_t last = out.size() - 1;
  // A final backslash byte may be the second half of a double-byte character. Such a base still
  // needs a separator, or the name would run on from its last character.
  bool endsWithSeparator = out[last] == '/' || (out[last] == '\\' && !cp932::IsTrailByteAt(out, last));
  if (!endsWithSeparator) out += '/';
  out += name;
  return out;
}

std::string FolderOf(std::string_view path) {
  std::size_t cut = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (cp932::IsLeadByte(path[i]) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '/' || path[i] == '\\') cut = i;
  }
  // A separator at position 0 is kept, so "/x" gives "/" and not the empty string, which means
  // that the path has no separator.
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut == 0 ? 1 : cut));
}

namespace {

std::size_t CharLen(std::string_view s, std::size_t i) {
  // A lead byte at the very end counts as one byte, so stepping by this length cannot pass the end
  // of the text. The index must be inside the text.
  return (cp932::IsLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

bool StatPath(std::string_view path, struct stat& st) {
  Resolved r = Resolve(path);
  // stat follows links, so a dangling link counts as missing, and so does a path that cannot be
  // resolved.
  return r.error == Error::None && ::stat(r.host.c_str(), &st) == 0;
}

Error Check(const Resolved& r) { return r.error; }

// The last component of a DOS path, as written.
std::string_view FullLastComponent(std::string_view path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < path.size();) {
    // The colon counts as a separator only in second place, after a drive letter: "C:a.scr" gives
    // "a.scr". A path ending in a separator gives an empty component.
    if (path[i] == '/' || path[i] == '\\' || (i == 1 && path[i] == ':')) cut = i + 1;
    // '/' is never a trail byte (see Resolve): a UTF-8 host path keeps its separators.
    i += (CharLen(path, i) == 2 && path[i + 1] != '/') ? 2 : 1;
  }
  return path.substr(cut);
}

// The last component without trailing dots ("mok." is "mok").
std::string_view LastComponent(std::string_view path) {
  std::string_view last = FullLastComponent(path);
  while (!last.empty() && last.back() == '.') last.remove_suffix(1);
  return last;
}

}  // namespace

bool Exists(std::string_view path) {
  struct stat st;
  return StatPath(path, st);
}

bool IsDirectory(std::string_view path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSize(std::string_view path) {
  struct stat st;
  // A folder has no size here; nullopt keeps it apart from an empty file, which gives 0.
  if (!StatPath(path, st) || S_ISDIR(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<DosDateTime> GetDateTime(std::string_view path) {
  struct stat st;
  if (!StatPath(path, st)) return std::nullopt;
  return ToDosDateTime(st.st_mtime);
}

Error SetDateTime(std::string_view path, DosDateTime dt) {
  Resolved r = Resolve(path);
  if (r.error != Error::None) return r.error;
  struct timespec times[2];
  // Sets the access time along with the modification time, both to the even second the stamp can
  // hold.
  times[0].tv_sec = times[1].tv_sec = FromDosDateTime(dt);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, r.host.c_str(), times, 0) != 0) return FromErrno(errno);
  return Error::None;
}

namespace {

// Folds ASCII letters only, whatever the locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Glob of one name part: '*' any run, '?' one character; trailing '?'s also match nothing (as in DOS).
bool MatchPart(std::string_view p, std::string_view n) {
  if (p.empty()) return n.empty();
  if (p[0] == '*') {
    // Tries the rest of the pattern at each character boundary, from the whole name down to the
    // empty tail. Stepping by CharLen keeps a trail byte from being matched as a character of its
    // own.
    for (std::size_t i = 0;; i += CharLen(n, i)) {
      if (MatchPart(p.substr(1), n.substr(i))) return true;
      if (i >= n.size()) return false;
    }
  }
  if (p[0] == '?') {
    if (n.empty()) return p.find_first_not_of('?') == std::string_view::npos;
    return MatchPart(p.substr(1), n.substr(CharLen(n, 0)));
  }
  if (n.empty()) return false;
  std::size_t len = CharLen(p, 0);
  if (len == 2) {
    // Both bytes must be equal as they stand. A trail byte can have the value of an ASCII letter,
    // and folding its case would confuse two different characters.
    if (n.size() < 2 || p[0] != n[0] || p[1] != n[1]) return false;
  } else if (Upper(p[0]) != Upper(n[0])) {
    return false;
  }
  return MatchPart(p.substr(len), n.substr(len));
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // Without this shortcut "*" would have an empty extension and match only names without one.
  if (pattern == "*" || pattern == "*.*") return true;
  // Both sides split at the last dot, so "a.b.txt" is "a.b" and "txt". A pattern without a dot
  // asks for an empty extension: "MOK*" takes "MOKTUR" but not "MOKTUR.SCR".
  std::size_t pdot = pattern.rfind('.');
  std::size_t ndot = name.rfind('.');
  std::string_view pbase = pattern.substr(0, pdot);
  std::string_view pext = pdot == std::string_view::npos ? std::string_view() : pattern.substr(pdot + 1);
  std::string_view nbase = name.substr(0, ndot);
  std::string_view next = ndot == std::string_view::npos ? std::string_view() : name.substr(ndot + 1);
  // A name beginning with a dot (".profile") has no base-extension split.
  if (ndot == 0) {
    nbase = name;
    next = {};
  }
  return MatchPart(pbase, nbase) && MatchPart(pext, next);
}

std::vector<DirEntry> List(std::string_view dir, std::string_view pattern) {
  std::vector<DirEntry> entries;
  Resolved r = Resolve(dir);
  // A folder that cannot be resolved or opened gives the same empty list as one without matches.
  if (r.error != Error::None) return entries;
  DIR* d = ::opendir(r.host.c_str());
  if (d == nullptr) return entries;
  while (dirent* e = ::readdir(d)) {
    std::string_view onDisk = e->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    // Matching and the returned entry use the converted name, while the stat below needs the
    // spelling on disk.
    std::string name = SystemName(onDisk);
    if (!MatchWildcard(pattern, name)) continue;
    struct stat st;
    if (::stat((r.host / std::string(onDisk)).c_str(), &st) != 0) continue;  // dangling link
    DirEntry entry;
    entry.name = std::move(name);
    entry.isDirectory = S_ISDIR(st.st_mode);
    entry.size = entry.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.stamp = ToDosDateTime(st.st_mtime);
    entries.push_back(std::move(entry));
  }
  ::closedir(d);
  // readdir promises no order; sorting by byte value makes the listing repeatable, with ASCII
  // capitals before small letters.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::vector<DirEntry> Find(std::string_view dosPattern) {
  std::string_view pattern = FullLastComponent(dosPattern);
  // The folder keeps its final separator: "C:\mok\*.scr" splits into "C:\mok\" and "*.scr". The
  // entries found carry bare names, so the caller must join the folder again.
  std::string_view folder = dosPattern.substr(0, dosPattern.size() - pattern.size());
  return List(folder.empty() ? std::string_view(".") : folder, pattern);
}

Error Rename(std::string_view from, std::string_view to) {
  Resolved src = Resolve(from);
  Resolved dst = Resolve(to);
  if (src.error != Error::None) return src.error;
  if (dst.error != Error::None) return dst.error;
  struct stat st;
  // lstat looks at a link itself, so even a dangling link can be renamed.
  if (::lstat(src.host.c_str(), &st) != 0) return FromErrno(errno);
  // A change of case only resolves both names to the same file: that is no clash.
  bool sameFile = false;
  struct stat dst_st;
  if (::lstat(dst.host.c_str(), &dst_st) == 0) {
    sameFile = dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino;
    if (!sameFile) return Error::Exists;
    // Renaming to another spelling of itself: keep the spelling the caller gave for the last part.
    dst.host = dst.host.parent_path() / HostSpelling(LastComponent(to));
  }
  // RENAME_NOREPLACE makes the kernel refuse a target that appeared after the check above. It is
  // dropped for a respelling, whose target already exists as the same file.
  if (::renameat2(AT_FDCWD, src.host.c_str(), AT_FDCWD, dst.host.c_str(), sameFile ? 0 : RENAME_NOREPLACE) == 0)
    return Error::None;
  int err = errno;
  if (err == EINVAL && !sameFile) {  // a file system without RENAME_NOREPLACE
    // Plain rename would silently replace an existing target, so it is looked for again first.
    if (::lstat(dst.host.c_str(), &dst_st) == 0) return Error::Exists;
    if (::rename(src.host.c_str(), dst.host.c_str()) == 0) return Error::None;
    err = errno;
  }
  return FromErrno(err);
}

Error Remove(std::string_view path) {
  Resolved r = Resolve(path);
  if (Error e = Check(r); e != Error::None) return e;
  // Removes a link and not the file it names. On Linux a folder fails with EISDIR, reported as
  // Denied.
  if (::unlink(r.host.c_str()) != 0) return FromErrno(errno);
  return Error::None;
}

Error MakeDir(std::string_view path) {
  Resolved r = Resolve(path);
  if (Error e = Check(r); e != Error::None) return e;
  // Creates one level only: a missing parent gives NotFound, an existing name Exists.
  if (::mkdir(r.host.c_str(), 0777) != 0) return FromErrno(errno);
  return Error::None;
}

Error RemoveDir(std::string_view path) {
  Resolved r = Resolve(path);
  if (Error e = Check(r); e != Error::None) return e;
  // POSIX lets rmdir report a folder with contents as EEXIST or ENOTEMPTY; FromErrno alone would
  // turn the first into Exists.
  if (::rmdir(r.host.c_str()) != 0) return errno == EEXIST ? Error::NotEmpty : FromErrno(errno);
  return Error::None;
}

Error CopyFile(std::string_view from, std::string_view to) {
  TFile in = TFile::Open(from, "rb");
  if (!in) return in.error();
  Access access = Access::Normal;
  struct stat st;
  // A source that gives group and others no permissions asks for a private copy, so that copying
  // does not open its contents to them.
  if (::fstat(fileno(in.Stream()), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0) access = Access::Private;
  TReplaceFile out(to, false, access);
  // A failed open that carries no error of its own becomes Io, since returning None would report
  // success.
  if (!out.IsOpen()) return out.File().error() == Error::None ? Error::Io : out.File().error();
  char buffer[65536];
  while (true) {
    std::size_t n = in.Read(buffer, sizeof buffer);
    if (n == 0) break;
    if (!out.File().Write(std::string_view(buffer, n))) return Error::Io;
  }
  // The loop stops on a zero read, which can be the end or an error. This must be settled before
  // Commit, or a partly read source would be committed as a full copy.
  if (std::ferror(in.Stream())) return Error::Io;
  if (!out.Commit()) return Error::Io;
  return Error::None;
}

std::optional<std::uint64_t> FreeSpace(std::string_view path) {
  Resolved r = Resolve(path);
  if (r.error != Error::None) return std::nullopt;
  std::filesystem::path p = r.host;
  struct statvfs vfs;
  while (::statvfs(p.c_str(), &vfs) != 0) {  // a path still to be created: ask its nearest folder
    // Stops at the root, which is its own parent, or when a relative path has no folder part left.
    if (!p.has_parent_path() || p.parent_path() == p) return std::nullopt;
    p = p.parent_path();
  }
  // Counts the blocks open to ordinary users; widening before the multiplication keeps large
  // volumes from overflowing a narrower type.
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string CurrentDirectory() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

bool ChangeDirectory(std::string_view path) {
  Resolved r = Resolve(path);
  return r.error == Error::None && ::chdir(r.host.c_str()) == 0;
}

std::string WindowsDirectory() {
  std::filesystem::path dir;
  // An empty variable counts as unset. This folder is used exactly as given, while the fallbacks
  // add "moktur" of their own.
  if (const char* w = std::getenv("MOKTUR_WINDIR"); w && *w) {
    dir = w;
  } else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    dir = std::filesystem::path(x) / "moktur";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = std::filesystem::path(h) / ".config" / "moktur";
  } else {
    dir = std::filesystem::path(".config") / "moktur";
  }
  std::error_code ec;
  // The error code form does not throw when creation fails; the path is returned all the same, and
  // a caller notices only on using it.
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

std::string SystemDirectory() {
  std::filesystem::path dir = std::filesystem::path(WindowsDirectory()) / "system";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

std::optional<std::string> SearchPath(std::string_view name, bool ownedOnly) {
  if (name.empty()) return std::nullopt;
  struct stat st;
  Resolved here = Resolve(name);
  // The name as given, relative to the current directory unless it has a folder or drive, wins
  // over any PATH entry.
  if (here.error == Error::None && ::stat(here.host.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return here.host.string();
  // A name with a folder part is not looked for along PATH.
  if (name.find('/') != std::string_view::npos || cp932::FindChar(name, '\\') != std::string_view::npos ||
      (name.size() >= 2 && name[1] == ':'))
    return std::nullopt;
  const char* pathVar = std::getenv("PATH");
  if (pathVar == nullptr) return std::nullopt;
  std::string_view dirs = pathVar;
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // Takes one folder off the front each round: "/a:/b" leaves "/b", then nothing, which ends the
    // loop.
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;  // the current directory was looked at first
    std::filesystem::path folder{std::string(dir)};
    auto found = LookupIn(folder, name);
    if (!found) continue;
    std::filesystem::path file = folder / *found;
    struct stat link;
    // A folder or dangling link of that name does not end the search; the next PATH folder is
    // tried.
    if (::lstat(file.c_str(), &link) != 0 || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (ownedOnly) {
      // Both the entry (a link someone else planted to one of our files counts as theirs) and the
      // file it names must be ours, and nobody else may write to the file.
      if (link.st_uid != ::getuid() || st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) continue;
    }
    return file.string();
  }
  return std::nullopt;
}

}  // namespace dosfs
