// The stand-in's notices and members' own records.
#include "service/member_content.h"

#include <algorithm>
#include <cstdio>

#include "service/content_folder.h"
#include "settings/member_id.h"

namespace service {
namespace {

// Keeps notices, members' personal records and shareware payments as files below one root folder.
// Data passes between calls through these files: what Give appends is handed out by Receive, and
// what Remit appends is counted by Payments. Changes either append a line or record, or read the
// file, alter the list and write it back whole. Methods that open a file named after a member
// check the ID first, because MemberFolder does not. Prepare runs before writes whose folder may
// not exist yet.
bool Prepare(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return !ec;
}

// Ends each line with CR LF, the last one included. An empty list gives an empty text.
std::string LinesText(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// "MMDD" of a "YY/MM/DD ..." stamp.
std::string MonthDayOf(const std::string& date) {
  // "96/03/07 12:00" gives "0307". A text too short for a date gives an empty string, which
  // Payments takes as no date.
  return date.size() >= 8 ? date.substr(3, 2) + date.substr(6, 2) : std::string();
}

}  // namespace

const char* ClipFolderName(int folder) {
  static const char* const kNames[] = {"経済", "スポーツ", "科学"};
  // Folders count from 1. kNames must hold at least kClipFolders entries, as the check relies on
  // that constant and not on the size of the array.
  return folder >= 1 && folder <= kClipFolders ? kNames[folder - 1] : "";
}

const char* GiftKindName(int kind) {
  switch (kind) {
    case 1: return "500円";
    case 2: return "1000円";
    case 3: return "取り消し";
    default: return "";
  }
}

TMemberContent::TMemberContent(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path TMemberContent::MemberFolder(const std::string& id) const { return root_ / "members" / id; }

std::vector<std::string> TMemberContent::OpeningLines() const { return ReadLines(root_ / "notices" / "opening.txt"); }
std::vector<std::string> TMemberContent::FlashLines() const { return ReadLines(root_ / "notices" / "flash.txt"); }
std::vector<TRecord> TMemberContent::News() const { return ReadRecords(root_ / "notices" / "news.txt"); }

int TMemberContent::NewsSeen(const std::string& id) const {
  for (const std::string& line : ReadLines(root_ / "notices" / "seen.txt")) {
    char who[16] = {};
    int n = 0;
    // The width 15 leaves room for the terminating zero in who. The first line that fits the ID
    // wins: "MOK00001 news 12" gives 12.
    if (std::sscanf(line.c_str(), "%15s news %d", who, &n) == 2 && id == who) return n;
  }
  return 0;
}

bool TMemberContent::SetNewsSeen(const std::string& id, int number) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = root_ / "notices" / "seen.txt";
  std::vector<std::string> lines = ReadLines(file);
  // Drops the member's old line before the new one is added, because NewsSeen stops at the first
  // match and would keep returning the old number. The blank after the ID keeps a longer ID with
  // the same beginning from matching.
  std::erase_if(lines, [&id](const std::string& l) { return l.starts_with(id + " news "); });
  lines.push_back(id + " news " + std::to_string(number));
  return Prepare(file) && WriteFileBytes(file, LinesText(lines));
}

std::vector<TRecord> TMemberContent::Clips(const std::string& id, int folder) const {
  if (!IsValidMemberId(id) || folder < 1 || folder > kClipFolders) return {};
  return ReadRecords(MemberFolder(id) / ("clip" + std::to_string(folder) + ".txt"));
}

bool TMemberContent::WriteClips(const std::string& id, int folder, const std::vector<TRecord>& clips) {
  if (!IsValidMemberId(id) || folder < 1 || folder > kClipFolders) return false;
  const std::filesystem::path file = MemberFolder(id) / ("clip" + std::to_string(folder) + ".txt");
  return Prepare(file) && WriteRecords(file, clips);
}

std::vector<std::string> TMemberContent::Bill(const std::string& id) const {
  if (!IsValidMemberId(id)) return {};
  return ReadLines(MemberFolder(id) / "bill.txt");
}

std::vector<TRecord> TMemberContent::SentBook(const std::string& id) const {
  if (!IsValidMemberId(id)) return {};
  return ReadRecords(MemberFolder(id) / "sent.txt");
}

bool TMemberContent::WriteSentBook(const std::string& id, const std::vector<TRecord>& sent) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = MemberFolder(id) / "sent.txt";
  return Prepare(file) && WriteRecords(file, sent);
}

// Replaces the number in the given record with one after the largest stored: with 1, 2 and 5 in
// the book the next is 6. An empty book starts at 1.
bool TMemberContent::AddSent(const std::string& id, TRecord sent) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = MemberFolder(id) / "sent.txt";
  int largest = 0;
  for (const TRecord& r : SentBook(id)) largest = std::max(largest, r.number);
  sent.number = largest + 1;
  return Prepare(file) && AppendRecord(file, sent);
}

std::vector<std::string> TMemberContent::Profile(const std::string& id) const {
  if (!IsValidMemberId(id)) return {};
  return ReadLines(MemberFolder(id) / "profile.txt");
}

bool TMemberContent::SetProfile(const std::string& id, const std::vector<std::string>& lines) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = MemberFolder(id) / "profile.txt";
  return Prepare(file) && WriteFileBytes(file, LinesText(lines));
}

bool TMemberContent::Disclosed(const std::string& id) const {
  std::error_code ec;
  // The existence of the file is the flag; its content is not read.
  return IsValidMemberId(id) && std::filesystem::exists(MemberFolder(id) / "disclose", ec);
}

bool TMemberContent::SetDisclosed(const std::string& id, bool disclosed) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = MemberFolder(id) / "disclose";
  // Removing a file that does not exist sets no error code, so clearing a flag that is already
  // clear succeeds.
  if (!disclosed) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return !ec;
  }
  return Prepare(file) && WriteFileBytes(file, "");
}

// An existing but empty file still means absent and gives an empty list, whereas nullopt means
// that no absence is set. ClearAbsence therefore removes the file instead of emptying it.
std::optional<std::vector<std::string>> TMemberContent::Absence(const std::string& id) const {
  std::error_code ec;
  const std::filesystem::path file = MemberFolder(id) / "absence.txt";
  if (!IsValidMemberId(id) || !std::filesystem::exists(file, ec)) return std::nullopt;
  return ReadLines(file);
}

bool TMemberContent::SetAbsence(const std::string& id, const std::vector<std::string>& lines) {
  if (!IsValidMemberId(id)) return false;
  const std::filesystem::path file = MemberFolder(id) / "absence.txt";
  return Prepare(file) && WriteFileBytes(file, LinesText(lines));
}

bool TMemberContent::ClearAbsence(const std::string& id) {
  if (!IsValidMemberId(id)) return false;
  std::error_code ec;
  std::filesystem::remove(MemberFolder(id) / "absence.txt", ec);
  return !ec;
}

// Kinds 1 and 2 add a gift to the receiver's file. Kind 3 adds nothing but removes one there, and
// returns false when the sender has no unreceived gift left.
bool TMemberContent::Give(const std::string& from, const std::string& to, int kind, const std::string& message) {
  if (!IsValidMemberId(from) || !IsValidMemberId(to) || kind < 1 || kind > 3) return false;
  const std::filesystem::path file = MemberFolder(to) / "gifts.txt";
  std::vector<TRecord> gifts = ReadRecords(file);
  if (kind == 3) {
    // The cancellation takes back the sender's last gift that was not received yet.
    for (auto it = gifts.rbegin(); it != gifts.rend(); ++it) {
      if (it->from == from && !it->read) {
        // base() of a reverse iterator points one past its element, hence the step with next. With
        // gifts 1 and 2 from the sender and 3 from another member, all unread, gift 2 is erased.
        // The erase invalidates the iterators, so the loop must end here.
        gifts.erase(std::next(it).base());
        return WriteRecords(file, gifts);
      }
    }
    return false;
  }
  TRecord gift;
  int largest = 0;
  for (const TRecord& g : gifts) largest = std::max(largest, g.number);
  gift.number = largest + 1;
  gift.from = from;
  gift.date = NowStamp();
  gift.subject = GiftKindName(kind);
  gift.body = {message};
  return Prepare(file) && AppendRecord(file, gift);
}

// Hands out each gift not yet marked as read, in file order, and marks it so that the next call
// skips it. A marked gift can no longer be cancelled through Give.
std::vector<TRecord> TMemberContent::Receive(const std::string& id) {
  if (!IsValidMemberId(id)) return {};
  const std::filesystem::path file = MemberFolder(id) / "gifts.txt";
  std::vector<TRecord> gifts = ReadRecords(file);
  std::vector<TRecord> fresh;
  for (TRecord& g : gifts) {
    if (g.read) continue;
    // Copied before the mark is set, so the caller gets the record still unread while the file
    // stores it as read.
    fresh.push_back(g);
    g.read = true;
  }
  // When the marks cannot be saved nothing is handed out, as the same gifts could otherwise be
  // received again. With no new gifts the file is not written.
  if (!fresh.empty() && !WriteRecords(file, gifts)) return {};
  return fresh;
}

// A number counts as registered when shares.ini has a section for it; without a name entry the
// number itself serves as the name. Remit and Payments use this as their check of the number.
std::optional<std::string> TMemberContent::Shareware(int number) const {
  const TIniFile ini = ReadIni(root_ / "shares.ini");
  auto it = ini.find(std::to_string(number));
  if (number < 1 || it == ini.end()) return std::nullopt;
  auto name = it->second.find("name");
  return name == it->second.end() ? std::to_string(number) : name->second;
}

bool TMemberContent::Remit(const std::string& id, int number) {
  if (!IsValidMemberId(id) || !Shareware(number)) return false;
  const std::filesystem::path file = root_ / "shares" / (std::to_string(number) + ".txt");
  // Stores the ID and the first 8 characters of the stamp, such as "MOK00001 96/03/07". Each call
  // appends a line, so repeated payments by one member all count.
  return Prepare(file) && AppendFileBytes(file, id + " " + NowStamp().substr(0, 8) + "\r\n");
}

int TMemberContent::Payments(int number, const std::string& fromMonthDay, const std::string& toMonthDay) const {
  if (!Shareware(number)) return 0;
  int count = 0;
  for (const std::string& line : ReadLines(root_ / "shares" / (std::to_string(number) + ".txt"))) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string day = MonthDayOf(line.substr(blank + 1));
    // Both bounds are included, and an empty bound leaves that side open. Comparing text works
    // because month and day have two digits each: "0307" lies between "0301" and "0331". The year
    // plays no part.
    if (day.empty() || (!fromMonthDay.empty() && day < fromMonthDay) || (!toMonthDay.empty() && day > toMonthDay))
      continue;
    ++count;
  }
  return count;
}

// Refuses an empty new password, an unknown account or a wrong old password before anything is
// written. The whole accounts file is then written back from the parsed sections, the other
// members' included.
bool TMemberContent::ChangePassword(const std::string& id, const std::string& old, const std::string& fresh) {
  if (!IsValidMemberId(id) || fresh.empty()) return false;
  const std::filesystem::path file = root_ / "accounts.ini";
  TIniFile ini = ReadIni(file);
  auto it = ini.find(id);
  if (it == ini.end() || it->second["password"] != old) return false;
  it->second["password"] = fresh;
  return WriteFileBytes(file, IniText(ini));
}

}  // namespace service
