// TMokWriter: appending reservation blocks to the MOK file.
#include "mok/mok_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/message_box.h"
#include "resources/message_ids.h"

// Appends text to mok. in batches and maps each status to a message box. Open starts a batch, the
// write methods add to it, and Close ends it. They share one open file and a failure flag: after
// the first failed write the later ones do nothing, and Close reports the failure, so callers may
// ignore individual results. Append runs such a batch for a single text.
std::optional<TMokMessage> MokWriteMessage(TMokWriteStatus status) {
  using S = TMokMessage::Series;
  switch (status) {
    case TMokWriteStatus::Written:
      return TMokMessage{S::Text, msg::kTextMokWritten, msg::kCaptionProgram, win::MB_ICONEXCLAMATION};
    case TMokWriteStatus::TooMany:
      return TMokMessage{S::Error, msg::kErrorTooManyLines, msg::kCaptionCaution, win::MB_ICONEXCLAMATION};
    case TMokWriteStatus::OpenFailed:
    case TMokWriteStatus::WriteFailed:
      return TMokMessage{S::Error, msg::kErrorMokFile, msg::kCaptionError, win::MB_ICONSTOP};
    case TMokWriteStatus::NothingSelected:
    case TMokWriteStatus::UnsafeText:
      break;
  }
  return std::nullopt;
}

// Each pass takes the next 21 numbers and repeats the header and trailer around them: 50 numbers
// give blocks of 21, 21 and 8.
std::vector<std::string> BuildNumberBlocks(std::string_view header, std::span<const std::uint32_t> numbers,
                                           std::string_view trailer) {
  std::vector<std::string> blocks;
  for (std::size_t i = 0; i < numbers.size(); i += TMokWriter::kNumbersPerBlock) {
    std::string block(header);
    const std::size_t end = std::min(numbers.size(), i + TMokWriter::kNumbersPerBlock);
    for (std::size_t k = i; k < end; ++k) {
      if (k > i) block += ',';
      block += std::to_string(numbers[k]);
    }
    block += trailer;
    block += '\n';
    blocks.push_back(std::move(block));
  }
  return blocks;
}

TMokWriter::TMokWriter(std::string_view mokDirectory, Mode mode) : path_(MokFilePath(mokDirectory)), mode_(mode) {}

TMokWriter::~TMokWriter() {
  if (file_.IsOpen()) file_.Close();
}

std::string TMokWriter::MokFilePath(std::string_view mokDirectory) { return dosfs::Join(mokDirectory, "mok."); }

// The limit itself is still accepted: with the default, 799 lines pass and 800 give TooMany.
// Nothing is written here; Written only means the caller may go on.
TMokWriteStatus TMokWriter::CheckSelection(std::size_t selected, std::size_t limit) {
  if (selected > limit) return TMokWriteStatus::TooMany;
  if (selected == 0) return TMokWriteStatus::NothingSelected;
  return TMokWriteStatus::Written;
}

namespace {

// True when the file exists, is not empty and its last byte is not a line feed (a member's hand
// edit often leaves the last line open).
bool EndsInsideALine(const std::string& path) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  // Seeking to one byte before the end fails on an empty file, which therefore counts as having no
  // open line.
  if (!in || !in.Seek(-1, SEEK_END)) return false;
  const int last = in.GetC();
  return last != EOF && last != '\n';
}

}  // namespace

// The cause is looked up when this is called, not when the write failed, so ask for the message
// soon after the failure.
std::optional<TMokMessage> TMokWriter::MessageFor(TMokWriteStatus status) const {
  std::optional<TMokMessage> message = MokWriteMessage(status);
  if (message && (status == TMokWriteStatus::OpenFailed || status == TMokWriteStatus::WriteFailed)) {
    message->path = path_;
    message->cause = dosfs::WriteProblem(path_);
  }
  return message;
}

TMokWriteStatus TMokWriter::Open() {
  // A second Open during a batch changes nothing and keeps a failure already recorded.
  if (file_.IsOpen()) return TMokWriteStatus::Written;
  failed_ = false;
  // This must be read before the append below, which could no longer tell how the member's last
  // line ended.
  const bool openLine = EndsInsideALine(path_);
  // The MOK file may hold a password change: it stays private to the member.
  file_ = dosfs::TFile::Open(path_, mode_ == Mode::Text ? "at" : "ab", dosfs::Access::Private);
  if (!file_.IsOpen()) return TMokWriteStatus::OpenFailed;
  // Every block starts on a line of its own, never glued onto the member's last line.
  if (openLine) Write(mode_ == Mode::Text ? "\n" : "\r\n");
  return TMokWriteStatus::Written;
}

bool TMokWriter::Write(std::string_view text) {
  if (!file_.IsOpen() || failed_) return false;
  if (!file_.Write(text)) failed_ = true;
  return !failed_;
}

bool TMokWriter::WriteLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    if (!Write(line) || !Write("\n")) return false;
  }
  return true;
}

bool TMokWriter::WriteNumberBlocks(std::string_view header, std::span<const std::uint32_t> numbers,
                                   std::string_view trailer) {
  for (const std::string& block : BuildNumberBlocks(header, numbers, trailer)) {
    if (!Write(block)) return false;
  }
  return true;
}

TMokWriteStatus TMokWriter::Close() {
  // failed_ outlives the batch until the next Open, so closing again after a failed write still
  // gives WriteFailed.
  if (!file_.IsOpen()) return failed_ ? TMokWriteStatus::WriteFailed : TMokWriteStatus::OpenFailed;
  // The file is closed even after a failed write, and a failing close also counts as WriteFailed.
  const bool closed = file_.Close();
  return failed_ || !closed ? TMokWriteStatus::WriteFailed : TMokWriteStatus::Written;
}

TMokWriteStatus TMokWriter::Append(std::string_view text) {
  TMokWriteStatus status = Open();
  if (status != TMokWriteStatus::Written) return status;
  Write(text);
  return Close();
}
