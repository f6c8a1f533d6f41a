// The stand-in's content folder: accounts, forums, rooms, libraries, members and mail boxes.
#include "service/content_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "settings/member_id.h"
#include "store/log_store.h"

namespace service {
namespace {

// Reads and writes the content folder: ini files for settings, accounts and forums, record files
// for messages and mail, and ID lines for members and unread numbers. IDs and codes are checked in
// many of the methods before they become part of a path. Rooms and ID lines are read through a
// cache keyed by path and checked against the file's time and size. Writers take their own copy,
// drop the cached entry and then write, so the next read loads the file again.
std::string TwoDigits(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

std::string Value(const TIniFile& ini, const std::string& section, const std::string& key, std::string fallback = {}) {
  auto s = ini.find(section);
  if (s == ini.end()) return fallback;
  auto k = s->second.find(key);
  return k == s->second.end() ? fallback : k->second;
}

// A missing or empty value gives the fallback, but text that isn't a number gives 0, as strtol
// does.
long LongValue(const TIniFile& ini, const std::string& section, const std::string& key, long fallback) {
  const std::string text = Value(ini, section, key);
  return text.empty() ? fallback : std::strtol(text.c_str(), nullptr, 10);
}

// The caller sets the highest number kept: Forum passes 20 for rooms and 99 for libraries. Keys
// that aren't numbers become 0 and are dropped.
std::map<int, std::string> Numbered(const TIniFile& ini, const std::string& section, int last) {
  std::map<int, std::string> out;
  auto s = ini.find(section);
  if (s == ini.end()) return out;
  for (const auto& [key, value] : s->second) {
    const int n = std::atoi(key.c_str());
    if (n >= 1 && n <= last) out[n] = value;
  }
  return out;
}

// "<ID> <rest>" lines of members.txt and unread.txt.
std::vector<std::pair<std::string, std::string>> IdLines(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : ReadLines(file)) {
    // The split is at the first blank alone, so a handle may hold blanks itself. A line with just
    // an ID gets an empty rest.
    const std::size_t blank = line.find(' ');
    if (line.empty()) continue;
    out.emplace_back(line.substr(0, blank), blank == std::string::npos ? std::string() : line.substr(blank + 1));
  }
  return out;
}

bool WriteIdLines(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string bytes;
  for (const auto& [id, rest] : lines) bytes += id + " " + rest + "\r\n";
  return WriteFileBytes(file, bytes);
}

// Cancelled records are counted too, so a new message never takes the number of a cancelled one.
// An empty list gives 0, and the first message then becomes 1.
int LargestNumber(const std::vector<TRecord>& records) {
  int largest = 0;
  for (const TRecord& r : records) largest = std::max(largest, r.number);
  return largest;
}

}  // namespace

std::string NowStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  // tm_year counts from 1900 and tm_mon from 0, so March 2005 has 105 and 2, which print as 05/03.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return buf;
}

// Changes ASCII letters alone and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Refuses separators, a drive colon and ".." anywhere, so the name stays one component inside its
// folder. The last test is broad: "a..b" is refused as well.
bool IsBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

TContent::TContent(std::filesystem::path root) : root_(std::move(root)) {}

namespace {

// The file's time and size, or false when it is not there.
bool Stamp(const std::filesystem::path& file, std::filesystem::file_time_type& time, std::uintmax_t& size) {
  // With an error code, a file that isn't there makes these calls report failure instead of
  // throwing.
  std::error_code ec;
  time = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  size = std::filesystem::file_size(file, ec);
  return !ec;
}

// The reference points into the cache entry. It stays good while other files are added, but a
// reload of the same file replaces its contents and Forget destroys it, so copy the value before
// changing that file.
template <class T, class Read>
const T& Cached(std::map<std::string, TCachedFile<T>>& cache, const std::filesystem::path& file, Read read) {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  // Stamped before the read: if the file changes in between, the entry holds the older stamp, and
  // the next call sees the difference and reads again.
  const bool there = Stamp(file, time, size);
  auto it = cache.find(file.string());
  if (there && it != cache.end() && it->second.time == time && it->second.size == size) return it->second.value;
  auto& entry = cache[file.string()];
  // A missing file gives an empty value and never counts as a hit, so it is noticed on the first
  // call after it appears.
  entry.value = there ? read(file) : T{};
  entry.time = time;
  entry.size = there ? size : 0;
  return entry.value;
}

}  // namespace

const std::vector<TRecord>& TContent::CachedRecords(const std::filesystem::path& file) const {
  return Cached<std::vector<TRecord>>(records_, file, [](const std::filesystem::path& f) { return ReadRecords(f); });
}

const TContent::TIdLines& TContent::CachedIdLines(const std::filesystem::path& file) const {
  return Cached<TIdLines>(idLines_, file, [](const std::filesystem::path& f) { return IdLines(f); });
}

// Needed because a rewrite can keep the size and fall within the same clock step, which the time
// and size check would miss. It clears both caches, as it isn't told which kind of file this is.
void TContent::Forget(const std::filesystem::path& file) {
  records_.erase(file.string());
  idLines_.erase(file.string());
}

// The starting values of TServiceSettings serve as fallbacks, so a missing key leaves its default
// in place. The file is read on each call.
TServiceSettings TContent::Settings() const {
  const TIniFile ini = ReadIni(root_ / "service.ini");
  TServiceSettings s;
  s.name = Value(ini, "service", "name", s.name);
  s.pageLines = static_cast<int>(LongValue(ini, "service", "page_lines", s.pageLines));
  s.maxSessions = static_cast<int>(LongValue(ini, "limits", "sessions", s.maxSessions));
  s.maxLineBytes = static_cast<std::size_t>(LongValue(ini, "limits", "line_bytes", static_cast<long>(s.maxLineBytes)));
  s.idleSeconds = static_cast<int>(LongValue(ini, "limits", "idle_seconds", s.idleSeconds));
  s.faults.dropAfterBytes = LongValue(ini, "faults", "drop_after_bytes", 0);
  s.faults.delayMs = static_cast<int>(LongValue(ini, "faults", "delay_ms", 0));
  std::istringstream crowded(Value(ini, "faults", "crowded"));
  std::string code;
  while (std::getline(crowded, code, ',')) {
    // The word stream drops blanks around each comma part, so "ab, cd" becomes AB and CD. A blank
    // inside a part also separates words.
    std::istringstream words(code);
    std::string word;
    while (words >> word) s.faults.crowded.insert(Upper(word));
  }
  return s;
}

// Section names in accounts.ini have to be in upper case, because the ID is upper-cased before the
// lookup. The handle falls back to the ID, and expert is on just for "true" in any case.
std::optional<TAccount> TContent::Account(std::string_view id) const {
  if (!IsValidMemberId(id)) return std::nullopt;
  const TIniFile ini = ReadIni(root_ / "accounts.ini");
  const std::string key = Upper(id);
  auto s = ini.find(key);
  if (s == ini.end()) return std::nullopt;
  TAccount a;
  a.id = key;
  a.password = Value(ini, key, "password");
  a.handle = Value(ini, key, "handle", key);
  a.expert = Upper(Value(ini, key, "expert")) == "TRUE";
  return a;
}

std::filesystem::path TContent::ForumFolder(const std::string& code) const { return root_ / "forums" / code; }

std::filesystem::path TContent::RoomFile(const std::string& code, int room) const {
  return ForumFolder(code) / TwoDigits("room%02d.txt", room);
}

// The code is upper-cased before it is checked and used as a folder name, so any typed case finds
// the forum. A folder without forum.ini is not a forum.
std::optional<TForumInfo> TContent::Forum(std::string_view code) const {
  const std::string key = Upper(code);
  if (!logstore::IsValidForumCode(key)) return std::nullopt;
  const std::filesystem::path file = ForumFolder(key) / "forum.ini";
  if (!std::filesystem::exists(file)) return std::nullopt;
  const TIniFile ini = ReadIni(file);
  TForumInfo f;
  f.code = key;
  f.name = Value(ini, "forum", "name", key);
  f.sysop = Value(ini, "forum", "sysop");
  f.rooms = Numbered(ini, "rooms", 20);
  f.libraries = Numbered(ini, "libraries", 99);
  return f;
}

const std::vector<TRecord>& TContent::Room(const std::string& code, int room) const {
  // The method returns a reference, so a refused code or room needs an empty list that outlives
  // the call.
  if (!logstore::IsValidForumCode(code) || !logstore::IsValidRoom(room)) return noRecords_;
  return CachedRecords(RoomFile(code, room));
}

std::optional<TRecord> TContent::Post(const std::string& code, int room, TRecord message) {
  if (!logstore::IsValidForumCode(code) || !logstore::IsValidRoom(room)) return std::nullopt;
  // The number has to be taken before Forget, which destroys the list it is read from.
  message.number = LargestNumber(CachedRecords(RoomFile(code, room))) + 1;
  message.date = NowStamp();
  Forget(RoomFile(code, room));
  if (!AppendRecord(RoomFile(code, room), message)) return std::nullopt;
  return message;
}

TContent::TCancel TContent::Cancel(const std::string& code, int room, int number, const std::string& id) {
  // A copy, not a reference: the change must not show in the cache if the write fails, and Forget
  // would destroy the list that WriteRecords still needs.
  std::vector<TRecord> records = Room(code, room);
  for (TRecord& r : records) {
    // A message that is already cancelled is passed over, so cancelling it a second time gives
    // NotFound. Ownership is tested after the number matches, so NotOwn means that the message
    // exists.
    if (r.number != number || r.cancelled) continue;
    if (r.from != id) return TCancel::NotOwn;
    r.cancelled = true;
    Forget(RoomFile(code, room));
    return WriteRecords(RoomFile(code, room), records) ? TCancel::Done : TCancel::Failed;
  }
  return TCancel::NotFound;
}

// No value means not a member, while an empty string means a member whose line has no handle.
std::optional<std::string> TContent::MemberHandle(const std::string& code, const std::string& id) const {
  for (const auto& [member, handle] : CachedIdLines(ForumFolder(code) / "members.txt"))
    if (member == id) return handle;
  return std::nullopt;
}

// Joining again replaces the handle in place and keeps the member's position; a new member goes to
// the end. The file is read afresh, since the list is edited here.
bool TContent::Join(const std::string& code, const std::string& id, const std::string& handle) {
  auto lines = IdLines(ForumFolder(code) / "members.txt");
  bool found = false;
  for (auto& [member, h] : lines) {
    if (member == id) {
      h = handle;
      found = true;
    }
  }
  if (!found) lines.emplace_back(id, handle);
  Forget(ForumFolder(code) / "members.txt");
  return WriteIdLines(ForumFolder(code) / "members.txt", lines);
}

// An ID that isn't listed changes nothing, and the result still tells whether the write worked.
bool TContent::Withdraw(const std::string& code, const std::string& id) {
  auto lines = IdLines(ForumFolder(code) / "members.txt");
  std::erase_if(lines, [&id](const auto& line) { return line.first == id; });
  Forget(ForumFolder(code) / "members.txt");
  return WriteIdLines(ForumFolder(code) / "members.txt", lines);
}

int TContent::Unread(const std::string& code, const std::string& id, int room) const {
  for (const auto& [member, rest] : CachedIdLines(ForumFolder(code) / "unread.txt")) {
    int r = 0;
    int n = 0;
    // Both numbers must parse: "3 120" answers 120 for room 3, while a lone "3" is ignored and the
    // result is 0 unless another line fits.
    if (member == id && std::sscanf(rest.c_str(), "%d %d", &r, &n) == 2 && r == room) return n;
  }
  return 0;
}

bool TContent::SetUnread(const std::string& code, const std::string& id, int room, int number) {
  auto lines = IdLines(ForumFolder(code) / "unread.txt");
  const std::string value = std::to_string(room) + " " + std::to_string(number);
  bool found = false;
  for (auto& [member, rest] : lines) {
    int r = 0;
    // The room alone is enough for a match here, so a line that lacks its number is replaced
    // instead of gaining a second line for the same room.
    if (member == id && std::sscanf(rest.c_str(), "%d", &r) == 1 && r == room) {
      rest = value;
      found = true;
    }
  }
  if (!found) lines.emplace_back(id, value);
  Forget(ForumFolder(code) / "unread.txt");
  return WriteIdLines(ForumFolder(code) / "unread.txt", lines);
}

std::vector<TRecord> TContent::Library(const std::string& code, int library) const {
  if (!logstore::IsValidForumCode(code) || library < 1 || library > 99) return {};
  return ReadRecords(ForumFolder(code) / TwoDigits("lib%02d.txt", library));
}

// The files of library 3 lie in the folder lib03, next to its list lib03.txt. The name is checked
// before it joins the path, and a folder of that name gives no value.
std::optional<std::string> TContent::LibraryFile(const std::string& code, int library, const std::string& name) const {
  if (!logstore::IsValidForumCode(code) || library < 1 || library > 99 || !IsBareName(name)) return std::nullopt;
  const std::filesystem::path file = ForumFolder(code) / TwoDigits("lib%02d", library) / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return ReadFileBytes(file);
}

std::vector<TRecord> TContent::MailBox(const std::string& id) const {
  if (!IsValidMemberId(id)) return {};
  return ReadRecords(root_ / "mail" / (id + ".txt"));
}

// Replaces the whole box with the given mails. An error from making the folder isn't returned by
// itself; the result is that of the write.
bool TContent::WriteMailBox(const std::string& id, const std::vector<TRecord>& mails) {
  if (!IsValidMemberId(id)) return false;
  std::error_code ec;
  std::filesystem::create_directories(root_ / "mail", ec);
  return WriteRecords(root_ / "mail" / (id + ".txt"), mails);
}

bool TContent::Deliver(const std::string& id, TRecord mail) {
  if (!IsValidMemberId(id)) return false;
  std::error_code ec;
  std::filesystem::create_directories(root_ / "mail", ec);
  // The number is set per receiving box, while the date stays as the caller gave it, unlike Post,
  // which stamps its own.
  mail.number = LargestNumber(MailBox(id)) + 1;
  return AppendRecord(root_ / "mail" / (id + ".txt"), mail);
}

}  // namespace service
