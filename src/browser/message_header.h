// The four facts the reader needs of the message on display (number, sender ID, handle, subject),
// cut out of its header line by fixed rules per area code.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosfs/file.h"

struct TMessageFields {
  std::string number;    // "%d" of the number read, at most 12 bytes
  std::string senderId;  // member ID, "INET:" + address or "CIS>" + number, at most 261 bytes
  std::string handle;    // at most 30 bytes
  std::string subject;   // at most 179 bytes
};

inline constexpr std::size_t kNumberSize = 12;
inline constexpr std::size_t kSenderIdSize = 261;
inline constexpr std::size_t kHandleSize = 30;
inline constexpr std::size_t kSubjectSize = 179;

// Parses a header line of the given area code into fields. "MES", "INE", "PATIO", "MAIL", "PARTY",
// "BUL" and "TPB" have rules: the fields are emptied first, and a field the line ends before stays
// empty. Any other area code leaves the fields as they were and returns false.
//   MES  "00123/00456 ABC01234 Handle           Hello world" -> 123, ABC01234, Handle, Hello world
//   MAIL " 1  #Handle           ABC01234 ..."               -> 1, ABC01234, Handle (subject empty)
//   PARTY "12  [97/03/01 12:34]  ABC01234 Subject"           -> 12, ABC01234, subject Subject
//   BUL  "  5   ABC01234 ..."                                -> 5, ABC01234
// Mail through an internet gateway (handle "INET GATE", "WIDE GATE", "ＮＥＴ連携") takes the sender
// from the fourth line after the header, read from `reader` at its current position, which is
// restored afterwards; without a reader the sender stays empty.
bool ParseMessageHeader(std::string_view area, std::string_view header, dosfs::TFile* reader,
                        TMessageFields& fields);

// Mail in the CompuServe form: the from line and the subject line after a "Date:" header.
//   "From:  Taro Yamada [12345,678]" -> handle "Taro Yamada ", ID "CIS>12345.678"
// Subject: the subject line from byte 7 on. A from line shorter than 7 bytes gives empty fields;
// one without "[" gives the subject alone.
void ParseCisHeader(std::string_view fromLine, std::string_view subjectLine, TMessageFields& fields);

// True when a header line has the internet-mail form: "Date" at 0-3, ':' at 4, '-' at 9 and 13,
// ':' at 19 (the reader's first page then uses ParseCisHeader).
bool IsCisDateLine(std::string_view line);
