// Senders of list lines into address books.
#include "browser/sender_registration.h"

#include <algorithm>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"
#include "store/mail_group_file.h"

namespace {

// Takes senders out of list lines and looks up or adds their address book entries. CollectSenders
// cuts an ID, and a name where the area's line has one, from each line by that area's layout, and
// keeps the pairs whose ID is valid. AddToAddressBook passes such pairs on to the mail group code
// and narrows its outcome to this module's status. FindAddressLine goes the other way, from an ID
// to the first matching line in a series of books.
constexpr std::string_view kBookStart = "!@#";
constexpr int kLinesAfterStart = 5;

// A start beyond the end gives an empty view, where substr alone would throw.
std::string_view Field(std::string_view s, std::size_t from, std::size_t length) {
  return from < s.size() ? s.substr(from, length) : std::string_view();
}

std::string_view WordFrom(std::string_view s, std::size_t from) {
  if (from >= s.size()) return {};
  const std::size_t end = s.find(' ', from);
  return s.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

std::size_t SkipBlanks(std::string_view s, std::size_t at) {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

// The ID and name of one line, or nothing.
std::optional<TSenderPair> SenderOf(std::string_view area, std::string_view text) {
  if (area == "MAIL") {
    // Fixed columns: the name is the 16 bytes from 4, blanks included, and the ID is at most 8
    // bytes from 22, cut at the first blank.
    return TSenderPair{std::string(Field(text, 4, 16)), std::string(WordFrom(Field(text, 22, 8), 0))};
  }
  if (area == "MES" || area == "INE" || area == "PATIO") {
    // Skips the first word and takes the next two: "00123/00456 ABC01234 TARO text" has the ID at
    // byte 12 and the name at 21, giving the pair "TARO", "ABC01234".
    std::size_t at = SkipBlanks(text, 0);
    at = text.find(' ', at);
    if (at == std::string_view::npos) return std::nullopt;
    at = SkipBlanks(text, at);
    const std::string_view id = WordFrom(text, at);
    at = SkipBlanks(text, at + id.size());
    const std::string_view name = WordFrom(text, at);
    if (at + name.size() >= text.size()) return std::nullopt;  // no blank after the third word
    return TSenderPair{std::string(name), std::string(id)};
  }
  if (area == "PARTY") {
    // The search goes by characters, since the byte of "]" can also be the second half of a
    // two-byte one.
    const std::size_t close = cp932::FindChar(text, ']');
    if (close == std::string_view::npos) return std::nullopt;
    return TSenderPair{"", std::string(WordFrom(text, SkipBlanks(text, close + 1)))};
  }
  if (area == "BUL") return TSenderPair{"", std::string(WordFrom(text, 6))};
  return std::nullopt;
}


}  // namespace

TSenders CollectSenders(std::string_view area, const std::vector<std::string>& texts) {
  TSenders senders;
  std::vector<std::string> seen;
  for (const std::string& text : texts) {
    if (area == "MAIL") {
      const std::string_view name = Field(text, 4, 16);
      // One gateway line anywhere discards the pairs gathered so far and ends the collection. The
      // literals are padded to 16 bytes to match the whole name column.
      if (name == "WIDE GATE       " || name == "INET GATE       ") {
        senders.gateway = true;
        senders.pairs.clear();
        return senders;
      }
    }
    const std::string key = ExtractSenderId(text, area);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    // Noted before the line is parsed or checked, so a repeated key is neither collected nor
    // counted as refused twice.
    seen.push_back(key);
    std::optional<TSenderPair> pair = SenderOf(area, text);
    if (!pair) continue;
    if (!IsValidMemberId(pair->id)) {
      ++senders.refused;
      continue;
    }
    // Pairs beyond the limit are dropped, but the loop runs on, so a later gateway line still
    // takes effect.
    if (senders.pairs.size() < kMaxSenderPairs) senders.pairs.push_back(std::move(*pair));
  }
  return senders;
}

std::string AddressBookLine(std::string_view name, std::string_view id) { return mailgroup::MakeEntry(name, id); }

TRegisterStatus AddToAddressBook(std::string_view logpath, const std::string& groupFile,
                                 const std::vector<TSenderPair>& pairs) {
  std::vector<mailgroup::TAddress> addresses;
  for (const TSenderPair& pair : pairs) addresses.push_back({pair.name, pair.id});
  // An outcome without a return of its own leaves the switch and becomes WorkFailed.
  switch (mailgroup::RegisterAddresses(logpath, groupFile, addresses)) {
    case mailgroup::TAppendStatus::Appended: return TRegisterStatus::Ok;
    case mailgroup::TAppendStatus::GroupOpenFailed: return TRegisterStatus::GroupFailed;
    case mailgroup::TAppendStatus::RenameFailed: return TRegisterStatus::ReplaceFailed;
    case mailgroup::TAppendStatus::BadAddress:  // the senders were checked when they were collected
    case mailgroup::TAppendStatus::SwapFailed: break;
  }
  return TRegisterStatus::WorkFailed;
}

// Searches the books in the order given and returns the whole line of the first match. A book that
// cannot be opened, or that has no start line, is passed over.
std::optional<std::string> FindAddressLine(const std::vector<std::string>& groupFiles, std::string_view id) {
  for (const std::string& path : groupFiles) {
    dosfs::TFile in = dosfs::TFile::Open(path, "rb");
    if (!in) continue;
    std::string line;
    bool started = false;
    while (ReadLine(in, line)) {
      if (line == kBookStart) {
        started = true;
        break;
      }
    }
    if (!started) continue;
    // The body is empty because the condition does the reading: it skips the five lines after the
    // start, or fewer when the book ends early.
    for (int i = 0; i < kLinesAfterStart && ReadLine(in, line); ++i) {
    }
    while (ReadLine(in, line)) {
      // The word must equal the ID completely. An empty ID is ruled out because a line shorter
      // than the ID column also yields an empty word and would match it.
      if (WordFrom(line, mailgroup::kIdColumn) == id && !id.empty()) return line;
    }
  }
  return std::nullopt;
}
