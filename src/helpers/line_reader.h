// The line readers every text file of the system goes through.
#pragma once

#include <cstddef>
#include <string>

#include "platform/dosfs/file.h"

// Longest piece ReadLine returns in one call (a 512-byte buffer with its terminating zero).
inline constexpr std::size_t kReadLineMax = 511;

// Reads one line into `out` without its line end (LF or CR LF). A longer line comes in pieces of
// 511 bytes. True when a line or piece was read, false at end of file. An unterminated last line is
// returned (then false), so no caller drops it.
bool ReadLine(dosfs::TFile& stream, std::string& out);
// Reads one display line of a message body: tabs as four blanks, at most 80 columns (81-83 when a tab
// or a two-byte character crosses column 80, which is never split). True when a line was read, false
// at end of file; an unterminated last line is returned.
bool ReadViewLine(dosfs::TFile& stream, std::string& out);
