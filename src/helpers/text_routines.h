// The shared text and file helper routines: line readers, key=value split, substring tests, file
// copy and append, making a folder, help topics. They keep no state between calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"

// Longest piece ReadLine returns in one call (a 512-byte buffer with its terminating zero).
inline constexpr std::size_t kReadLineMax = 511;

// Reads one line into `out` without its line end (LF or CR LF). A longer line comes in pieces of
// 511 bytes. Returns 1 when a line or piece was read, 0 at end of file. An unterminated last line is
// returned with 1 (then 0), so no caller drops it.
int ReadLine(dosfs::TFile& stream, std::string& out);
// Reads one display line of a message body: tabs as four blanks, at most 80 columns (81-83 when a tab
// or a two-byte character crosses column 80, which is never split). Returns 1, or 0 at end of file;
// an unterminated last line is returned with 1.
int ReadViewLine(dosfs::TFile& stream, std::string& out);

// "key=value": the text before the first '=' (the whole line without one), and the text after it
// (empty without one). Neither trims blanks.
std::string_view GetIniKey(std::string_view line);
std::string_view GetIniValue(std::string_view line);

// The decimal number at the start of a list line (after leading blanks), 0 when there is none.
std::uint16_t ReadLeadingNumber(std::string_view line);
// The sender's member ID of a title-list line; area is "MES" or "BUL".
std::string ExtractSenderId(std::string_view line, std::string_view area);
// 1 when pattern occurs in text (byte for byte, at any byte offset); 0 when either is empty.
int ContainsText(std::string_view pattern, std::string_view text);
// Nonzero when text begins with prefix.
int BeginsWithText(std::string_view prefix, std::string_view text);
// Nonzero when the title matches a keyword line of the title agent.
int MatchKeyword(std::string_view keywordLine, std::string_view title);
// The archive file name that a line of a library supplement text names ("" when none).
std::string ExtractFileName(std::string_view line);

// Opens the help text at a context number; the result tells whether it could be shown.
int ShowHelpTopic(long context);

// Copies source over destination. True when the copy is complete (the caller may then delete the
// source); on failure the destination is left as it was.
bool CopyFileTo(std::string_view source, std::string_view destination);
// Appends the source's bytes to the destination. 0 when a file could not be opened, a write failed
// or both name the same file; 1 otherwise.
int AppendFileTo(std::string_view source, std::string_view destination);
// Makes sure <base>/<name> exists (one level). 0 when it exists afterwards, nonzero otherwise; a
// name with a folder part or a drive, or "." or "..", is refused (nonzero, nothing created).
int MakeSubdirectory(std::string_view name, std::string_view base);

// Installer: copies, unpacking an LZ-compressed ("SZDD") source; reports a failure in a message box.
// Nonzero when the copy succeeded.
int LzCopyFile(std::string_view source, std::string_view destination);
// Installer: makes sure the directory exists (creating its last level); 0 on success, 1 on failure
// (reported in a message box). The current directory is unchanged afterwards.
int ChangeToDirectory(std::string& path);
