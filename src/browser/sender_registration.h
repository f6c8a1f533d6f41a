// Registering the senders of list lines in a mail group's address book, and finding a sender's
// address-book line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSenderPair {
  std::string name;  // empty where the log carries no name
  std::string id;
};

struct TSenders {
  bool gateway = false;         // a mail came through a gateway: nothing may be registered
  std::vector<TSenderPair> pairs;  // at most 50, one per sender ID
  int refused = 0;              // senders whose ID is not a member ID (8 letters or digits)
};

inline constexpr std::size_t kMaxSenderPairs = 50;

// The senders of list line texts (after their marks), by area:
//   "MAIL": name bytes 4-19, ID bytes 22-29 ("WIDE GATE       " or "INET GATE       " as name: gateway);
//   "MES", "INE", "PATIO": the second word is the ID, the third the name (a line without a blank
//   after the third word gives nothing); "PARTY": the word after "]"; "BUL": the word at byte 6.
TSenders CollectSenders(std::string_view area, const std::vector<std::string>& texts);

// An address-book line: the name cut to 20 bytes at a character boundary and padded with blanks to
// 21, then the ID (which readers take from byte 21).
std::string AddressBookLine(std::string_view name, std::string_view id);

enum class TRegisterStatus {
  Ok,
  WorkFailed,     // <logpath>/_idsrc.tmp cannot be written (error text 7)
  GroupFailed,    // the group file cannot be read (error text 8)
  ReplaceFailed,  // the new address book could not take the group file's place; it is unchanged
};

// Appends a line per pair to the group file: the new book is written to <logpath>/_idsrc.tmp and
// checked, the old book becomes <logpath>/deleted.def, and the new one takes its name.
TRegisterStatus AddToAddressBook(std::string_view logpath, const std::string& groupFile,
                                 const std::vector<TSenderPair>& pairs);

// The first address-book entry of `id` in the group files, in order (a missing file is skipped):
// the lines after "!@#" and the five after it, whose ID stands from byte 21 up to the next blank.
std::optional<std::string> FindAddressLine(const std::vector<std::string>& groupFiles, std::string_view id);
