// An open file with DOS modes: "r"/"rt"/"rb", "w"/"wt"/"wb", "a"/"at"/"ab", with "+" allowed.
// Text-mode writes turn each line feed into CR LF; reading never translates. RAII: closes on destruction.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace dosfs {

enum class Access { Normal, Private };  // Private: created with mode 0600 (files holding passwords)

class TFile {
 public:
  TFile() = default;
  ~TFile();
  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&& other) noexcept;
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  // Opens a DOS path; check with IsOpen() or operator bool. error() tells why it failed.
  static TFile Open(std::string_view dosPath, std::string_view mode, Access access = Access::Normal);
  // Adopts a host path as it is (no DOS resolution); used for temporaries.
  static TFile OpenHost(const std::filesystem::path& host, std::string_view mode, Access access = Access::Normal);

  bool IsOpen() const { return file_ != nullptr; }
  explicit operator bool() const { return IsOpen(); }
  Error error() const { return error_; }
  bool IsText() const { return text_; }

  // One byte, or EOF. Unlocked and cheap: the line readers call it per byte.
  int GetC() { return getc_unlocked(file_); }
  // The bytes already in the stream's buffer and not yet taken, for readers that scan a buffer at a
  // time (ReadLine); may be empty, and GetC() refills it. Consume(n) takes n of them.
  std::string_view Buffered() const {
#ifdef __GLIBC__
    if (file_ != nullptr && file_->_IO_read_ptr < file_->_IO_read_end)
      return std::string_view(file_->_IO_read_ptr, static_cast<std::size_t>(file_->_IO_read_end - file_->_IO_read_ptr));
#endif
    return {};
  }
  void Consume(std::size_t n) {
#ifdef __GLIBC__
    file_->_IO_read_ptr += n;
#else
    (void)n;
#endif
  }
  std::size_t Read(void* buffer, std::size_t size);
  // Writes bytes; in text mode "\n" becomes "\r\n". False once any write failed.
  bool Write(std::string_view bytes);
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool PutC(char c);
  bool Seek(long offset, int whence = SEEK_SET);
  long Tell();
  bool AtEnd();
  bool Flush();
  // Closes; false when a write, the flush or the close failed (so the caller can report it).
  bool Close();
  // The stream for routines that take one (ReadLine). Owned by this object.
  std::FILE* Stream() { return file_; }
  bool Failed() const { return failed_; }

 private:
  friend class TReplaceFile;
  friend bool WriteDurable(const std::filesystem::path&, std::string_view, bool, Access);
  // Takes over an open descriptor for writing (closed on failure).
  static TFile AdoptForWriting(int fd, bool textMode);

  std::FILE* file_ = nullptr;
  bool text_ = false;
  bool failed_ = false;
  Error error_ = Error::None;
};

// Whole-file rewrite: everything goes to a temporary file in the same folder, and Commit() renames
// it over the target. Without Commit() (or when anything failed) the target stays as it was.
// The temporary has an unpredictable name and is created exclusively and written through the
// descriptor that created it, so nobody sharing the folder can slip a link in its place. A target
// that is a link is replaced by the new file (the file it pointed to is not written); a target the
// user may not write (DOS read-only) is not replaced.
// A host path given as it is, without DOS resolution (a file a program outside was given).
struct THostPath {
  std::filesystem::path path;
};

class TReplaceFile {
 public:
  TReplaceFile(std::string_view dosPath, bool textMode, Access access = Access::Normal);
  TReplaceFile(const THostPath& host, bool textMode, Access access = Access::Normal);
  ~TReplaceFile();
  TReplaceFile(const TReplaceFile&) = delete;
  TReplaceFile& operator=(const TReplaceFile&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  TFile& File() { return file_; }
  // Flushes, syncs, closes and renames over the target; false (target untouched) on any failure.
  bool Commit();

 private:
  friend class TReplaceBatch;
  // The two halves of a commit whose sync is done for many files at once: Seal flushes and closes
  // the temporary (false, temporary removed, on failure); Rename puts it in place of the target.
  bool Seal();
  bool Rename();
  void Discard();
  void Begin(std::filesystem::path target, bool textMode, Access access);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  TFile file_;
  bool committed_ = false;
};

// Many whole-file rewrites made durable together, with TReplaceFile's guarantees for each file (a
// temporary of unpredictable name in the target's folder, never written through a link, the old
// file's permissions or 0600 for Private, read-only targets left alone). Commit() syncs each file
// system once for all the temporaries, instead of once per file, and then renames each over its
// target, so after a crash each target is its old or its new self. Unlike TReplaceFile::Commit it
// does not wait for the renames to reach the disk: a crash right after it may still show old files.
class TReplaceBatch {
 public:
  // Writes the new bytes of one file to its temporary (text mode: "\n" becomes CR LF) and closes
  // it. False when the temporary cannot be made or written; that file then stays as it is.
  bool Add(std::string_view dosPath, std::string_view bytes, bool textMode, Access access = Access::Normal);
  // Puts every added file in place; false when any file given to Add was not replaced (each such
  // file stays as it was; when the sync fails, none is replaced). No temporary remains either way,
  // and the batch is empty afterwards. Temporaries of a batch destroyed without Commit are removed.
  bool Commit();

 private:
  std::deque<TReplaceFile> files_;
  std::vector<dev_t> devices_;                 // the file systems of the temporaries
  std::vector<std::filesystem::path> folders_; // one folder on each of them
  bool failed_ = false;
};

// A whole new file at a host path, for writers that keep their own journal of renames (the MOK
// split): an old file of that name is removed, the new one is created exclusively (never through a
// link), written (text mode: "\n" becomes CR LF), flushed to the disk and closed. False, and no file
// of that name left, on failure.
bool WriteDurable(const std::filesystem::path& host, std::string_view bytes, bool textMode, Access access);
// Makes the renames and removals made in a host folder durable.
bool SyncFolder(const std::filesystem::path& folder);
// Appends bytes as they are to the file at a host path, made when missing, in one piece: when a
// write fails the file is cut back to its old end, so it never holds part of them. False on failure.
bool AppendWhole(const std::filesystem::path& host, std::string_view bytes);

// Removes the temporaries that rewrites killed halfway left in a host folder: regular files of this
// user named ".<name>.tmp" and 16 hex digits, untouched for more than a minute (a younger one may
// belong to a rewrite running now). TReplaceFile calls it for the folder it writes.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace dosfs
