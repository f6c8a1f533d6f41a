// Senders of list lines into address books.
#include "browser/sender_registration.h"

#include <algorithm>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/member_id.h"

namespace {

constexpr std::size_t kNameColumn = 21;
constexpr std::string_view kBookStart = "!@#";
constexpr int kLinesAfterStart = 5;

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
    return TSenderPair{std::string(Field(text, 4, 16)), std::string(WordFrom(Field(text, 22, 8), 0))};
  }
  if (area == "MES" || area == "INE" || area == "PATIO") {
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
    const std::size_t close = cp932::FindChar(text, ']');
    if (close == std::string_view::npos) return std::nullopt;
    return TSenderPair{"", std::string(WordFrom(text, SkipBlanks(text, close + 1)))};
  }
  if (area == "BUL") return TSenderPair{"", std::string(WordFrom(text, 6))};
  return std::nullopt;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  if (!in) return false;
  char buffer[8192];
  std::size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  return true;
}

}  // namespace

TSenders CollectSenders(std::string_view area, const std::vector<std::string>& texts) {
  TSenders senders;
  std::vector<std::string> seen;
  for (const std::string& text : texts) {
    if (area == "MAIL") {
      const std::string_view name = Field(text, 4, 16);
      if (name == "WIDE GATE       " || name == "INET GATE       ") {
        senders.gateway = true;
        senders.pairs.clear();
        return senders;
      }
    }
    const std::string key = ExtractSenderId(text, area);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    std::optional<TSenderPair> pair = SenderOf(area, text);
    if (!pair) continue;
    if (!IsValidMemberId(pair->id)) {
      ++senders.refused;
      continue;
    }
    if (senders.pairs.size() < kMaxSenderPairs) senders.pairs.push_back(std::move(*pair));
  }
  return senders;
}

std::string AddressBookLine(std::string_view name, std::string_view id) {
  std::string line(cp932::SafeCut(name, kNameColumn - 1));
  line.resize(kNameColumn, ' ');
  line.append(id);
  return line;
}

TRegisterStatus AddToAddressBook(std::string_view logpath, const std::string& groupFile,
                                 const std::vector<TSenderPair>& pairs) {
  const std::string work = dosfs::Join(logpath, "_idsrc.tmp");
  const std::string old = dosfs::Join(logpath, "deleted.def");
  std::string book;
  if (!ReadAll(groupFile, book)) return TRegisterStatus::GroupFailed;
  // New lines end as the book's own lines do.
  const std::string end = book.find("\r\n") != std::string::npos || book.empty() ? "\r\n" : "\n";
  if (!book.empty() && book.back() != '\n') book += end;
  for (const TSenderPair& pair : pairs) book += AddressBookLine(pair.name, pair.id) + end;
  {
    dosfs::TFile out = dosfs::TFile::Open(work, "wb");
    if (!out) return TRegisterStatus::WorkFailed;
    const bool written = out.Write(book);
    if (!out.Close() || !written) {
      dosfs::Remove(work);
      return TRegisterStatus::WorkFailed;
    }
  }
  dosfs::Remove(old);
  if (dosfs::Rename(groupFile, old) != dosfs::Error::None) {
    dosfs::Remove(work);
    return TRegisterStatus::ReplaceFailed;
  }
  if (dosfs::Rename(work, groupFile) != dosfs::Error::None) {
    dosfs::Rename(old, groupFile);
    dosfs::Remove(work);
    return TRegisterStatus::ReplaceFailed;
  }
  return TRegisterStatus::Ok;
}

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
    for (int i = 0; i < kLinesAfterStart && ReadLine(in, line); ++i) {
    }
    while (ReadLine(in, line)) {
      if (WordFrom(line, kNameColumn) == id && !id.empty()) return line;
    }
  }
  return std::nullopt;
}
