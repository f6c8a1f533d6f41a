// TMokWriter, the one writer of reservation blocks into the MOK file: appending, the number blocks
// of at most 21 numbers, the 799-line limit of a selection, and the message each outcome calls for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/file.h"

// A message box by number from the message text table: error text n, or text n (notices and
// questions), with caption c and the box flags. The window that acts shows it (dll/mok_message.h).
struct TMokMessage {
  enum class Series { Error, Text };
  TMokMessage() = default;
  TMokMessage(Series s, int n, int c, unsigned f) : series(s), number(n), caption(c), flags(f) {}

  Series series = Series::Error;
  int number = 0;
  int caption = 0;
  unsigned flags = 0;
  std::string path;                         // the file that failed, said after the text ("" for none)
  dosfs::Error cause = dosfs::Error::None;  // why it failed, said after the path (None: not known)
  friend bool operator==(const TMokMessage&, const TMokMessage&) = default;
};

enum class TMokWriteStatus {
  Written,          // everything asked for is in the MOK file
  NothingSelected,  // no line selected: nothing written, no message
  TooMany,          // more than 799 selected lines: nothing written (error text 62, caption 7)
  OpenFailed,       // the MOK file could not be opened (error text 1, caption 1)
  WriteFailed,      // a write failed; blocks written before it stay (error text 1, caption 1)
  UnsafeText,       // free text that would read as an instruction: nothing written
};

// The message box for a status: notice text 12, caption 5 after a batch; error text 62, caption 7
// for too many lines; error text 1, caption 1 when the file cannot be written. None for
// NothingSelected and UnsafeText (the writer that refuses text shows its own message).
std::optional<TMokMessage> MokWriteMessage(TMokWriteStatus status);

// Number blocks: header + up to 21 numbers joined by "," + trailer + "\n" each; a longer selection
// gives several blocks with the same header; no numbers give no block.
// {"*GO FABC\n*MES 3\n*#", {103,104,105}, ""} gives "*GO FABC\n*MES 3\n*#103,104,105\n".
std::vector<std::string> BuildNumberBlocks(std::string_view header, std::span<const std::uint32_t> numbers,
                                           std::string_view trailer = {});

class TMokWriter {
 public:
  static constexpr std::size_t kMaxSelectedLines = 799;
  static constexpr std::size_t kNumbersPerBlock = 21;

  enum class Mode { Text, Binary };  // Binary: lines end in LF alone (the log list's cancel block)

  // Writes to <mokDirectory>/mok. (the `mokpath` setting).
  explicit TMokWriter(std::string_view mokDirectory, Mode mode = Mode::Text);
  ~TMokWriter();
  TMokWriter(const TMokWriter&) = delete;
  TMokWriter& operator=(const TMokWriter&) = delete;

  // <mokDirectory>/mok.
  static std::string MokFilePath(std::string_view mokDirectory);
  // TooMany above `limit` lines, NothingSelected for none, Written otherwise (go ahead).
  static TMokWriteStatus CheckSelection(std::size_t selected, std::size_t limit = kMaxSelectedLines);

  // A batch: Open, any number of Write calls, Close. Close reports the first failure of the batch.
  // A MOK file whose last line has no line end gets CR LF first, so a block never joins that line.
  TMokWriteStatus Open();
  bool Write(std::string_view text);
  // Each line followed by a line end.
  bool WriteLines(std::span<const std::string> lines);
  bool WriteNumberBlocks(std::string_view header, std::span<const std::uint32_t> numbers,
                         std::string_view trailer = {});
  TMokWriteStatus Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // MokWriteMessage for a status of this writer; a file that could not be opened or written is named,
  // with the cause.
  std::optional<TMokMessage> MessageFor(TMokWriteStatus status) const;

  // One block appended on its own: open, write, close.
  TMokWriteStatus Append(std::string_view text);

 private:
  std::string path_;
  Mode mode_;
  dosfs::TFile file_;
  bool failed_ = false;
};
