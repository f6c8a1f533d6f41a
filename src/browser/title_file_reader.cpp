// Block line reader with the shared line reader's cutting rules.
#include "browser/title_file_reader.h"

#include <cstring>

#include "platform/dosfs/file.h"

namespace {
// After a seek the first read is small: the check pass reads one line per seek.
constexpr std::size_t kFirstBlock = 8192;
}  // namespace

TTitleFileReader::TTitleFileReader(dosfs::TFile& file, std::size_t blockSize)
    : file_(file), blockSize_(blockSize < kFirstBlock ? kFirstBlock : blockSize) {}

bool TTitleFileReader::Seek(std::uint64_t offset) {
  if (offset >= base_ && offset <= base_ + end_) {
    pos_ = static_cast<std::size_t>(offset - base_);
    return true;
  }
  if (!file_.Seek(static_cast<long>(offset))) return false;
  base_ = offset;
  pos_ = end_ = 0;
  eof_ = false;
  fresh_ = true;
  return true;
}

bool TTitleFileReader::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    base_ += pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  std::size_t want = fresh_ ? kFirstBlock : blockSize_;
  fresh_ = false;
  if (buffer_.size() < end_ + want) buffer_.resize(end_ + want);
  std::size_t got = file_.Read(buffer_.data() + end_, want);
  end_ += got;
  if (got < want) eof_ = true;
  return got > 0;
}

void TTitleFileReader::SkipLinesWithout(char byte, std::size_t within) {
  if (within == 0) return;
  for (;;) {
    const char* data = buffer_.data();
    const void* found = pos_ < end_ ? std::memchr(data + pos_, byte, end_ - pos_) : nullptr;
    // Every piece that starts `within` bytes or more before the first such byte (or before the end
    // of what is buffered) lacks it: move to the last piece start up to there. After a line feed a
    // piece starts, and from there every kPiece bytes until the next line feed.
    const std::size_t limit = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : end_;
    if (limit >= pos_ + within) {
      const std::size_t last = limit - within + 1;
      const void* lf = ::memrchr(data + pos_, '\n', last - pos_);
      const std::size_t from = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1 : pos_;
      pos_ = from + (last - from) / kPiece * kPiece;
    }
    if (found != nullptr || eof_ || !Fill()) return;
  }
}

bool TTitleFileReader::NextSlow(std::string_view& line) {
  for (;;) {
    std::size_t avail = end_ - pos_;
    const char* start = buffer_.data() + pos_;
    std::size_t look = avail < kPiece ? avail : kPiece;
    const char* lf = avail == 0 ? nullptr : static_cast<const char*>(std::memchr(start, '\n', look));
    if (lf == nullptr && avail < kPiece && !eof_) {
      Fill();
      continue;
    }
    if (avail == 0) return false;
    lineOffset_ = base_ + pos_;
    std::size_t length;
    std::size_t used;
    if (lf != nullptr) {
      length = static_cast<std::size_t>(lf - start);
      used = length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
    } else {  // a piece of a longer line, or an unterminated last line
      length = used = look;
    }
    line = std::string_view(start, length);
    pos_ += used;
    return true;
  }
}
