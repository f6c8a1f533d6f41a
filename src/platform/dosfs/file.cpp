// TFile (DOS open modes, CR LF text writes) and TReplaceFile (write a temporary, rename over).
#include "platform/dosfs/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/dosfs/internal.h"

namespace dosfs {
namespace {

struct Mode {
  int flags = 0;
  const char* fdopenMode = "r";
  bool text = true;
  bool writes = false;
  bool valid = false;
};

// "r", "w", "a" with optional "+", and "t" or "b". Without either, a file is text (the DOS default).
Mode ParseMode(std::string_view m) {
  // The default Mode is invalid, so an empty mode or an unknown first letter is rejected. Only the
  // first letter selects the case; '+' and 'b' count anywhere, so "rb+" and "r+b" both give
  // O_RDWR, "r+" and binary.
  Mode mode;
  if (m.empty()) return mode;
  bool plus = m.find('+') != std::string_view::npos;
  if (m.find('b') != std::string_view::npos) mode.text = false;
  switch (m[0]) {
    case 'r':
      mode.flags = plus ? O_RDWR : O_RDONLY;
      mode.fdopenMode = plus ? "r+" : "r";
      mode.writes = plus;
      break;
    case 'w':
      mode.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      mode.fdopenMode = plus ? "w+" : "w";
      mode.writes = true;
      break;
    case 'a':
      mode.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      mode.fdopenMode = plus ? "a+" : "a";
      mode.writes = true;
      break;
    default: return mode;
  }
  mode.valid = true;
  return mode;
}

}  // namespace

TFile::~TFile() {
  if (file_ != nullptr) std::fclose(file_);
}

TFile::TFile(TFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), text_(other.text_), failed_(other.failed_), error_(other.error_) {}

TFile& TFile::operator=(TFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    // The source is left null, so just one object closes the stream.
    file_ = std::exchange(other.file_, nullptr);
    text_ = other.text_;
    failed_ = other.failed_;
    error_ = other.error_;
  }
  return *this;
}

TFile TFile::Open(std::string_view dosPath, std::string_view mode, Access access) {
  Resolved r = Resolve(dosPath);
  if (r.error != Error::None) {
    TFile f;
    f.error_ = r.error;
    return f;
  }
  return OpenHost(r.host, mode, access);
}

TFile TFile::OpenHost(const std::filesystem::path& host, std::string_view mode, Access access) {
  TFile f;
  Mode m = ParseMode(mode);
  // Checked before open, so a bad mode neither creates nor truncates anything.
  if (!m.valid) {
    f.error_ = Error::BadName;
    return f;
  }
  mode_t perms = access == Access::Private ? 0600 : 0666;
  int fd = ::open(host.c_str(), m.flags | O_CLOEXEC, perms);
  if (fd < 0) {
    f.error_ = FromErrno(errno);
    return f;
  }
  struct stat st;
  // Opening a folder with O_RDONLY succeeds, so folders have to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    f.error_ = Error::Denied;
    return f;
  }
  // A file that is to hold a secret must not stay readable by others, even when it existed before.
  if (access == Access::Private && m.writes && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::fchmod(fd, 0600);
  f.file_ = ::fdopen(fd, m.fdopenMode);
  if (f.file_ == nullptr) {
    // errno is read before close, which could overwrite it.
    f.error_ = FromErrno(errno);
    ::close(fd);
    return f;
  }
  f.text_ = m.text;
  return f;
}

std::size_t TFile::Read(void* buffer, std::size_t size) {
  if (file_ == nullptr) return 0;
  return std::fread(buffer, 1, size, file_);
}

// failed_ is sticky: one short write makes this and later calls, Flush and Close return false,
// even if later bytes go out.
bool TFile::Write(std::string_view bytes) {
  if (file_ == nullptr) return false;
  if (!text_) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
  }
  // Each round writes the piece before a line feed, then CR LF: "a\nb" goes out as "a", "\r\n",
  // "b". Callers pass bare line feeds, since "a\r\n" would become "a\r\r\n".
  while (!bytes.empty()) {
    std::size_t lf = bytes.find('\n');
    std::string_view piece = bytes.substr(0, lf);
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size()) failed_ = true;
    if (lf == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, file_) != 2) failed_ = true;
    bytes.remove_prefix(lf + 1);
  }
  return !failed_;
}

bool TFile::Printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass over the same arguments needs its own copy.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  bool ok;
  if (n < 0) {
    failed_ = true;
    ok = false;
  } else if (static_cast<std::size_t>(n) < sizeof small) {
    ok = Write(std::string_view(small, static_cast<std::size_t>(n)));
  } else {
    // n leaves out the terminating NUL, so 511 characters fit in small and 512 come here. The
    // extra byte takes the NUL, and resize drops it before writing.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    big.resize(static_cast<std::size_t>(n));
    ok = Write(big);
  }
  va_end(copy);
  return ok;
}

bool TFile::PutC(char c) { return Write(std::string_view(&c, 1)); }

bool TFile::Seek(long offset, int whence) { return file_ != nullptr && std::fseek(file_, offset, whence) == 0; }

long TFile::Tell() { return file_ == nullptr ? -1 : std::ftell(file_); }

bool TFile::AtEnd() {
  if (file_ == nullptr) return true;
  // Reads one byte ahead and puts it back, so the end is seen before a caller's read has failed on
  // it. A read error also counts as the end.
  int c = getc_unlocked(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

bool TFile::Flush() {
  if (file_ == nullptr) return false;
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

bool TFile::Close() {
  // On a closed file this repeats the earlier result, so Discard may call it again after Commit or
  // Seal.
  if (file_ == nullptr) return !failed_;
  if (std::ferror(file_)) failed_ = true;
  if (std::fclose(std::exchange(file_, nullptr)) != 0) failed_ = true;
  return !failed_;
}

TFile TFile::AdoptForWriting(int fd, bool textMode) {
  TFile f;
  f.file_ = ::fdopen(fd, "w");
  if (f.file_ == nullptr) {
    f.error_ = FromErrno(errno);
    ::close(fd);
    return f;
  }
  f.text_ = textMode;
  return f;
}

namespace {

std::filesystem::path ParentOf(const std::filesystem::path& file) {
  // A bare name such as "a.txt" has an empty parent, which open would reject.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// ".<name>.tmp" and 64 random bits in hex: another user cannot guess it ahead of us.
std::string TemporaryName(const std::filesystem::path& target, std::random_device& rd) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Two 32-bit draws fill the high and low halves; the loop then emits 16 digits, lowest four bits
  // first, the form RemoveStaleTemporaries looks for.
  std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  std::string name = "." + target.filename().string() + ".tmp";
  for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
  return name;
}

}  // namespace

TReplaceFile::TReplaceFile(std::string_view dosPath, bool textMode, Access access) {
  Resolved r = Resolve(dosPath);
  if (r.error != Error::None) return;
  Begin(r.host, textMode, access);
}

TReplaceFile::TReplaceFile(const THostPath& host, bool textMode, Access access) { Begin(host.path, textMode, access); }

void TReplaceFile::Begin(std::filesystem::path target, bool textMode, Access access) {
  target_ = std::move(target);
  mode_t perms = access == Access::Private ? 0600 : 0666;
  struct stat st;
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  // rename needs write permission on the folder, not on the target, so without this test a
  // read-only file would be replaced.
  if (exists && S_ISREG(st.st_mode) && ::access(target_.c_str(), W_OK) != 0) return;  // read-only
  const bool keepPerms = access == Access::Normal && exists && S_ISREG(st.st_mode);
  RemoveStaleTemporaries(ParentOf(target_));
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Same folder as the target, because rename cannot cross file systems.
    std::filesystem::path temp = target_;
    temp.replace_filename(TemporaryName(target_, rd));
    // O_EXCL: never an existing file, never through a link.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, perms);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    // fchmod is not subject to the umask, unlike the mode given to open; 07777 strips the file
    // type bits from st_mode.
    if (keepPerms) ::fchmod(fd, st.st_mode & 07777);  // the new file keeps the old one's permissions
    temp_ = temp;
    file_ = TFile::AdoptForWriting(fd, textMode);
    if (!file_) {
      ::unlink(temp_.c_str());
      temp_.clear();
    }
    return;
  }
}

TReplaceFile::~TReplaceFile() {
  if (!committed_ && !temp_.empty()) Discard();
}

void TReplaceFile::Discard() {
  file_.Close();
  ::unlink(temp_.c_str());
  temp_.clear();
}

bool TReplaceFile::Commit() {
  if (committed_ || !file_) return false;
  // Contents reach the disk before the rename; otherwise a crash could leave the target's name on
  // incomplete data.
  bool ok = file_.Flush() && ::fsync(fileno(file_.Stream())) == 0;
  ok = file_.Close() && ok;
  if (!ok) {
    Discard();
    return false;
  }
  if (!Rename()) return false;
  // Make the rename itself durable.
  int dir = ::open(ParentOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// No fsync here: TReplaceBatch::Commit syncs the whole file system later. On success temp_ stays
// set for Rename or Discard.
bool TReplaceFile::Seal() {
  if (committed_ || !file_) return false;
  if (!file_.Close()) {
    Discard();
    return false;
  }
  return true;
}

bool TReplaceFile::Rename() {
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temp_.clear();
  committed_ = true;
  return true;
}

bool TReplaceBatch::Add(std::string_view dosPath, std::string_view bytes, bool textMode, Access access) {
  // TReplaceFile can be neither copied nor moved; a deque builds it in place and never relocates
  // it when growing at the end.
  TReplaceFile& file = files_.emplace_back(dosPath, textMode, access);
  struct stat st;
  // fstat needs the descriptor, so it comes before Seal closes it.
  if (file.IsOpen() && file.File().Write(bytes) && ::fstat(fileno(file.File().Stream()), &st) == 0 && file.Seal()) {
    // One folder per device is enough for syncfs: three files on one file system and one on
    // another give two folders.
    if (std::find(devices_.begin(), devices_.end(), st.st_dev) == devices_.end()) {
      devices_.push_back(st.st_dev);
      folders_.push_back(ParentOf(file.target_));
    }
    return true;
  }
  files_.pop_back();  // its destructor removes the temporary
  failed_ = true;
  return false;
}

bool TReplaceBatch::Commit() {
  // One sync per file system that holds a temporary makes every temporary durable before any
  // rename can put it in place.
  bool synced = true;
  for (const std::filesystem::path& folder : folders_) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // synced stands last so that a failure in one folder does not skip the sync of the rest.
    synced = dir >= 0 && ::syncfs(dir) == 0 && synced;
    if (dir >= 0) ::close(dir);
  }
  // A failed Add only makes the result false; the files that were added are still renamed. A
  // failed sync discards them all.
  bool ok = synced && !failed_;
  for (TReplaceFile& file : files_) {
    if (!synced) {
      file.Discard();
    } else if (!file.Rename()) {
      ok = false;
    }
  }
  files_.clear();
  devices_.clear();
  folders_.clear();
  failed_ = false;
  return ok;
}

}  // namespace dosfs
