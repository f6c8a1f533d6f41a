// The address book's MOK blocks and the signature expansion.
#include "lists/address_book_blocks.h"

#include <algorithm>
#include <cstdio>

#include "helpers/line_reader.h"
#include "mok/mok_language.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"

namespace addressbook {

// Works through the IDs ten at a time and writes a complete mail for each slice, so 23 IDs give
// blocks of 10, 10 and 3. Subject, handle, inserted text and signature are repeated in each block,
// because each one ends with its own "/POST". An empty ID list returns an empty string.
std::string TextMailBlocks(const TTextMail& mail) {
  std::string out;
  // Decided on the whole number of recipients, not on the block's. With 11 IDs the second block
  // has a single "TO:" line and still gets its {LIST:} line and the member's own one.
  const bool list = mail.mailingList && mail.ids.size() > 1;
  for (std::size_t first = 0; first < mail.ids.size(); first += kRecipientsPerBlock) {
    const std::size_t end = std::min(mail.ids.size(), first + kRecipientsPerBlock);
    out += "*MAIL\nSUB:" + mail.subject + "\n";
    for (std::size_t i = first; i < end; ++i) out += "TO:" + mail.ids[i] + "\n";
    if (mail.from) out += "FROM:" + *mail.from + "\n";
    if (list) {
      for (std::size_t i = first; i < end; ++i) out += "{LIST:" + mail.ids[i] + "}\n";
      if (!mail.ownId.empty()) out += "{LIST:" + mail.ownId + "}\n";
    }
    // The added line feed makes sure that what follows starts a new line even when the inserted
    // text does not end with one; otherwise the signature or "/POST" would be glued to its last
    // line.
    if (mail.insert) out += *mail.insert + "\n";
    if (mail.signature) out += *mail.signature + "\n";
    out += "/POST\n";
  }
  return out;
}

// Collects member IDs in `pending` and writes them out when five are together, when an internet
// address comes, or at the end. The order of the IDs is kept: A, B, INET1, C becomes the lines
// "A,B", "INET1" and "C".
std::string BinaryMailBlock(std::string_view path, std::string_view subject, const std::vector<std::string>& ids) {
  std::string out = "*BMAIL\n*UPLOAD TYPE:BIN PROT:BPL\n";
  out += std::string(path) + "\n" + std::string(subject) + "\n";
  std::string pending;
  std::size_t count = 0;
  // Writes nothing when no ID is waiting. After exactly five IDs, or after an address, the later
  // calls therefore add no blank line ahead of the one that closes the block.
  auto flush = [&] {
    if (count > 0) out += pending + "\n";
    pending.clear();
    count = 0;
  };
  for (const std::string& id : ids) {
    if (id.starts_with("INET")) {
      flush();
      out += id + "\n";
      continue;
    }
    if (count > 0) pending += ",";
    pending += id;
    if (++count == kIdsPerLine) flush();
  }
  flush();
  out += "\n";
  return out;
}

std::string ProfileRequests(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) out += "*PROF " + id + "\n";
  return out;
}

std::string MailCancels(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) out += "*DELMAIL\n" + id + "\nメール送信取消\n";
  return out;
}

// Copies the text piece by piece through `put`, which alone watches the length limit, so replaced
// marks count with their expanded length. The "%%" pair is an unknown mark like others and leaves
// nothing: "100%%" becomes "100".
std::string ExpandSignature(std::string_view text, const std::tm& now, std::string_view userName,
                            std::string_view userId) {
  char date[32];
  char clock[16];
  std::snprintf(date, sizeof date, "%d/%02d/%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  std::snprintf(clock, sizeof clock, "%02d:%02d", now.tm_hour, now.tm_min);
  std::string out;
  bool full = false;
  auto put = [&](std::string_view piece) {
    if (full) return;
    // The piece that does not fit is cut to the room left, and `full` then stops everything after
    // it. Without the flag a shorter piece could still slip in behind a two-byte character that
    // had been left out.
    if (out.size() + piece.size() > kSignatureMax) {
      out += cp932::SafeCut(piece, kSignatureMax - out.size());
      full = true;
      return;
    }
    out += piece;
  };
  for (std::size_t i = 0; i < text.size() && !full; ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    if (c != '%') {
      // A two-byte character goes whole, so that no "%" is taken from its second byte.
      const bool pair = cp932::IsLeadByte(c) && i + 1 < text.size();
      put(text.substr(i, pair ? 2 : 1));
      if (pair) ++i;
      continue;
    }
    if (i + 1 >= text.size()) break;
    switch (text[++i]) {
      case 'D': put(date); break;
      case 'T': put(clock); break;
      case 'H': put(userName); break;
      case 'I': put(userId); break;
      default:
        if (cp932::IsLeadByte(text[i]) && i + 1 < text.size()) ++i;  // the whole character goes
        break;
    }
  }
  return out;
}

std::string OwnListId(const TInitial& settings) {
  if (settings.idsel == 0) return settings.user_id;
  if (settings.idsel == 1) return settings.user_id2;
  return {};
}

// A carriage return that stands alone is kept: "a\r\nb\rc" becomes "a\nb\rc".
std::string DropCarriageReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

bool IsSafeBodyText(std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The carriage return goes before the test, so that "/POST" from a file with CR LF line ends
    // is compared as the bare word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps through the line in pieces of the reader's length: a 1000-byte line is tested from
    // byte 0 and again from byte 511, where an end line could otherwise hide. The `at == 0`
    // condition lets an empty line be tested once too.
    for (std::size_t at = 0; at == 0 || at < line.size(); at += kReadLineMax) {
      if (!mok::IsSafeBodyLine(line.substr(at, kReadLineMax))) return false;
    }
    // The last line is tested before this exit, so text without a closing line feed is covered to
    // its end.
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + 1);
  }
}

}  // namespace addressbook
