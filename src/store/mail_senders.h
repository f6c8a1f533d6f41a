// The senders of the mail log as address-book entries: the mail header lines, the sender of a mail
// that came through an internet gateway, and the checks an ID from the log must pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mailgroup {

// A mail header line of the mail log: longer than 51 bytes, byte 1 not blank, byte 2 blank, byte 4
// not blank, bytes 21, 39 and 48 blank, "/" at bytes 42 and 45, ":" at byte 51.
//   " 1  のぞみ           AUT00001          96/05/07 12:34"
bool IsMailHeaderLine(std::string_view line);

// The sender of a gateway mail from the fourth line after its header, from byte 6 on: either
// "name <address>" (the name up to the "<", at most 20 bytes) or "address (name)" (the address up to
// the first "(" or blank, the name the text after that byte up to ")", at most 21 bytes).
//   "From: Taro <taro@example.com>" -> {"Taro ", "taro@example.com"}
//   "From: taro@example.com (Taro)" -> {"(Taro", "taro@example.com"}
struct TGatewaySender {
  std::string name;
  std::string address;
};
TGatewaySender GatewaySender(std::string_view line);

struct TSenderScan {
  std::vector<std::string> entries;  // new entries, in log order
  int refused = 0;                   // senders whose ID is no member ID or internet address
};

// The entries for the senders of `logLines`: the name field (bytes 4-19) and the ID from byte 22 up
// to the first blank (at most to byte 38), the ID at byte 21 of the entry; for "WIDE GATE" and
// "INET GATE" the gateway sender, as "INET:" and the address. An ID equal to one of `known` or to
// an earlier new one is skipped; at most `room` entries are made.
TSenderScan ExtractSenders(const std::vector<std::string>& logLines, const std::vector<std::string>& knownIds,
                           std::size_t room);

}  // namespace mailgroup
