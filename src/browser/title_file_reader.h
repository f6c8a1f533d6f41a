// Fast line reader for body and title files: reads big blocks and hands out lines with their byte
// offsets, cut the way the shared line reader cuts them (pieces of at most 511 bytes, LF or CR LF).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"

class TTitleFileReader {
 public:
  // The file stays owned by the caller and must outlive the reader; reading starts at offset 0.
  explicit TTitleFileReader(dosfs::TFile& file, std::size_t blockSize = 1 << 20);

  // Moves to a byte offset. A target inside the buffered block costs nothing; any other target
  // seeks the file. False when the seek fails.
  bool Seek(std::uint64_t offset);
  // The next line without its line end; false at the end of the file (or on a read error).
  // The view stays valid until the next call.
  bool Next(std::string_view& line) {
    // Fast path: a whole line of the buffer shorter than a piece.
    std::size_t avail = end_ - pos_;
    if (avail > kPiece) {
      const char* start = buffer_.data() + pos_;
      const void* lf = std::memchr(start, '\n', kPiece);
      if (lf != nullptr) {
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        lineOffset_ = base_ + pos_;
        pos_ += length + 1;
        if (length > 0 && start[length - 1] == '\r') --length;
        line = std::string_view(start, length);
        return true;
      }
    }
    return NextSlow(line);
  }
  // Passes over the lines (pieces, as Next() cuts them) that do not hold `byte` within their first
  // `within` bytes, so that the next Next() returns the first line that might. Reads on as far as
  // it must; a scan that ends at the end of the file ends as it would without it. within = 0 does
  // nothing.
  void SkipLinesWithout(char byte, std::size_t within);
  // Offset of the line last returned, and the offset right after it (its line end included).
  std::uint64_t LineOffset() const { return lineOffset_; }
  std::uint64_t Position() const { return base_ + pos_; }

 private:
  // The shared line reader takes at most 511 bytes a call, its line feed included.
  static constexpr std::size_t kPiece = kReadLineMax;

  bool NextSlow(std::string_view& line);
  // Keeps the unread bytes and appends more; false when nothing more could be read.
  bool Fill();

  dosfs::TFile& file_;
  std::size_t blockSize_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;      // next unread byte in buffer_
  std::size_t end_ = 0;      // end of valid bytes in buffer_
  std::uint64_t base_ = 0;   // file offset of buffer_[0]
  std::uint64_t lineOffset_ = 0;
  bool eof_ = false;
  bool fresh_ = true;        // nothing read since the last real seek: read a small first block
};
