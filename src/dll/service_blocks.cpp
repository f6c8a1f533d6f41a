// The service request blocks of the menu and the library's dialogs, and the payment check.
#include "dll/service_blocks.h"

#include <cstdio>

#include "mok/mok_language.h"
#include "settings/initial.h"

namespace serviceblock {

// Each non-zero number gets a complete five-part block of its own: {12, 0, 7} with "0130" and
// "0205" gives "*CHECKSHARE\n12\n0130\n0205\n" and then the same for 7. An empty `previous` still
// leaves its blank line, so today's date stays on the fourth line.
std::string CheckShare(const std::array<std::int16_t, 3>& numbers, std::string_view previous, std::string_view today) {
  std::string block;
  for (std::int16_t n : numbers) {
    if (n == 0) continue;
    block += "*CHECKSHARE\n" + std::to_string(n) + "\n" + std::string(previous) + "\n" + std::string(today) + "\n";
  }
  return block;
}

std::string ShareRemittance(int number) { return "*SHARE\n" + std::to_string(number) + "\n"; }

std::string ForumQuit(std::string_view code) { return "*QUIT\n" + std::string(code) + "\n"; }

std::string HandleChange(std::string_view code, std::string_view handle) {
  return "*CHGHANDLE\n" + std::string(code) + "\n" + std::string(handle) + "\n";
}

std::string NewForum(std::string_view code, std::string_view handle) {
  return "*NEWFORUM\n" + std::string(code) + "\n" + std::string(handle) + "\n";
}

std::string ForumAnnouncements(std::string_view code) { return "*GO " + std::string(code) + "\n*ANN\n"; }

std::string Telnet(std::string_view host, int port) {
  return "*TELNET " + std::string(host) + " " + std::to_string(port) + "\n";
}

// An empty vector would still give the unit's first and last line; TTopicDialog::CmOk turns that
// case away before calling.
std::string SpecialBoards(const std::vector<int>& boards) {
  std::string block = "*TOPIC\n";
  for (int b : boards) block += std::to_string(b) + "\n";
  return block + "*END\n";
}

std::string FileFinder(const std::vector<std::string>& keywords) {
  std::string block = "*FILE\n";
  for (const std::string& k : keywords) block += k + "\n";
  return block + "*END\n";
}

std::string ProfileRegistration(const std::vector<std::string>& lines) {
  std::string block = "*SETPROF\n";
  for (const std::string& l : lines) block += l + "\n";
  return block + "/POST\n";
}

// Both tests must pass: one builder line per text line means that a bad line would change the
// structure of the block around it.
bool IsSafeTextLine(std::string_view line) { return mok::IsSafeBodyLine(line) && mok::IsSafeField(line); }

bool IsValidHostName(std::string_view host) {
  // Only the first character is barred from being '-' or '.'; further on both are accepted.
  if (host.empty() || host.size() > 63 || host.front() == '-' || host.front() == '.') return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string MonthDay(const std::tm& today) {
  char text[8];
  // tm_mon counts from 0, so 5 January (0 and 5) becomes "0105". The remainders keep each field to
  // two digits, which fits the buffer even for an odd `today`.
  std::snprintf(text, sizeof text, "%02d%02d", (today.tm_mon + 1) % 100, today.tm_mday % 100);
  return text;
}

}  // namespace serviceblock

// The block carries the old `sharedate` as the previous check, so the date may move only after the
// block is built. It stays put when the write fails, and the next attempt then names the same
// previous date.
TMokWriteStatus AppendCheckShare(TInitial& settings, const std::tm& today) {
  const std::string date = serviceblock::MonthDay(today);
  const std::string block = serviceblock::CheckShare({settings.share1, settings.share2, settings.share3},
                                                     settings.sharedate, date);
  if (block.empty()) return TMokWriteStatus::NothingSelected;
  const TMokWriteStatus status = TMokWriter(settings.mokpath).Append(block);
  if (status == TMokWriteStatus::Written) settings.sharedate = date;
  return status;
}
