// The log registrar: finds forum pages in a captured session and registers their forums, rooms and
// libraries in the forum table, keeping the captured entry page and library list as menu files.
#include "dll/auto_setup.h"

#include <algorithm>
#include <array>

#include "dll/communication_settings.h"
#include "dll/forum_code_check.h"
#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/log_store.h"

namespace {

// Prompts of the service's levels (each followed by the member's echoed command): a page ends at one.
constexpr std::array<std::string_view, 11> kPrompts = {
    "TOP>", "FORUM>", "MAIL>", "CCS(N)>", "CCS(P)>", "BBS>", "HP>", "PATIO(N)>", "PATIO(P)>", "ID:", "Password:"};
constexpr std::string_view kForumPrompt = "FORUM>";
constexpr std::string_view kPaging = "more>";
// First line of the menu file that the new-forum registration leaves until the first patrol.
constexpr std::string_view kPlaceholderHead = "これはフォーラム登録前のダミーファイルです";
// A page longer than this is no forum page: its oldest half is dropped so a long log stays cheap.
constexpr std::size_t kPageLinesMax = 4000;
// Rooms and libraries 1-20 are registered; 21 is the board, which has no row in these lists.
constexpr int kListedMax = 20;

bool IsPrompt(std::string_view line) {
  return std::any_of(kPrompts.begin(), kPrompts.end(), [line](std::string_view p) { return line.starts_with(p); });
}

bool IsEntryMark(std::string_view line) {
  return ContainsText("お知らせ", line) && ContainsText("掲示板", line) && ContainsText("電子会議", line);
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Field(std::string_view line, std::size_t from, std::size_t length) {
  return from < line.size() ? line.substr(from, length) : std::string_view();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The rows after `header` in the page, up to the first line that `number` gives no number 1-20 for.
template <typename TNumber>
std::vector<std::pair<int, std::string_view>> Rows(const std::vector<std::string>& page, std::string_view header,
                                                   TNumber number) {
  std::vector<std::pair<int, std::string_view>> rows;
  auto it = std::find(page.begin(), page.end(), header);
  if (it == page.end()) return rows;
  for (++it; it != page.end(); ++it) {
    const int n = number(std::string_view(*it));
    if (n < 1 || n > kListedMax) break;
    rows.emplace_back(n, *it);
  }
  return rows;
}

// " 1      12 (   3) 96/05/07 雑談": the room number in bytes 0-1.
int RoomNumber(std::string_view line) {
  if (line.size() < 17 || !IsDigit(line[1])) return 0;
  return static_cast<int>(settings::ParseLong(line.substr(0, 2)));
}

// "   1     3     3  96/05/07  ツール" or "*  1 ...": four bytes, or three after a "*".
int LibraryNumber(std::string_view line) {
  const std::string_view digits = line.starts_with("*") ? Field(line, 1, 3) : Field(line, 0, 4);
  if (digits.empty() || !IsDigit(digits.back())) return 0;
  return static_cast<int>(settings::ParseLong(digits));
}

}  // namespace

TAutoSetup::TAutoSetup(TCominit& com, bool skipRooms, bool skipLibraries, int)
    : settings_(*com.ini), skipRooms_(skipRooms), skipLibraries_(skipLibraries) {}

TAutoSetup::~TAutoSetup() { settings_.NewTitle(); }

void TAutoSetup::CheckLine(std::string_view line) {
  if (line == kPaging) return;
  if (IsPrompt(line)) {
    if (line.starts_with(kForumPrompt) && !page_.empty()) ForumPage(page_.back());
    pageHead_ = std::string(line);
    page_.clear();
    return;
  }
  if (page_.size() >= kPageLinesMax) page_.erase(page_.begin(), page_.begin() + kPageLinesMax / 2);
  page_.emplace_back(line);
}

void TAutoSetup::ForumPage(std::string_view titleLine) {
  const bool entry = std::any_of(page_.begin(), page_.end(), [](const std::string& l) { return IsEntryMark(l); });
  const bool rooms = std::find(page_.begin(), page_.end(), logstore::kRoomListHeader) != page_.end();
  const bool libraries = std::find(page_.begin(), page_.end(), logstore::kLibraryListHeader) != page_.end();
  // Only the service's forum pages say which forum they are; an answer line before "FORUM>" does not.
  if (!entry && !rooms && !libraries) return;
  const std::string_view title = TrimRight(titleLine);
  const std::size_t blank = title.rfind(' ');
  if (blank == std::string_view::npos) return;
  const std::string code(title.substr(blank + 1));
  if (CheckForumCode(code) != TForumCodeCheck::Ok) {
    if (seenRefused_.insert(code).second) refused_.push_back(code);
    return;
  }
  const int slot = Register(code, title.substr(0, blank));
  if (slot < 0) return;
  if (rooms && !skipRooms_) TakeRooms(slot);
  if (libraries && !skipLibraries_) TakeLibraries(slot);
  if (entry) KeepPage(logstore::MenuPath(settings_.logpath, code), true);
  if (libraries) KeepPage(logstore::LibMenuPath(settings_.logpath, code), false);
}

int TAutoSetup::Register(const std::string& code, std::string_view name) {
  const int slot = settings_.ScanForum(code);
  if (slot >= static_cast<int>(kForumCount)) {
    tableFull_ = true;
    return -1;
  }
  TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  if (f.code.empty()) {
    // The folder first: a forum whose room files have no place is not registered.
    if (!MakeSubdirectory(code, settings_.logpath)) {
      if (seenRefused_.insert(code).second) refused_.push_back(code);
      return -1;
    }
    f.Reset();
    f.code = code;
    std::string head = settings::Limit(TrimRight(name), upkeep::kTitleHeadWidth);
    head.append(upkeep::kTitleHeadWidth - head.size(), ' ');
    f.title = settings::Limit(head + code, kForumTitleMax);
  }
  if (std::find(registered_.begin(), registered_.end(), code) == registered_.end()) registered_.push_back(code);
  return slot;
}

void TAutoSetup::TakeRooms(int slot) {
  TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  for (const auto& [room, line] : Rows(page_, logstore::kRoomListHeader, RoomNumber)) {
    const long unread = settings::ParseLong(Field(line, 12, 4));
    if (unread <= settings_.min_mes) f.titleRooms[static_cast<std::size_t>(room - 1)] = 1;
  }
}

void TAutoSetup::TakeLibraries(int slot) {
  TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  for (const auto& row : Rows(page_, logstore::kLibraryListHeader, LibraryNumber))
    f.libRooms[static_cast<std::size_t>(row.first - 1)] = 1;
}

void TAutoSetup::KeepPage(const std::string& path, bool replacePlaceholder) const {
  if (dosfs::Exists(path)) {
    if (!replacePlaceholder) return;
    dosfs::TFile in = dosfs::TFile::Open(path, "rt");
    std::string first;
    if (!in || ReadLine(in, first) == 0 || first != kPlaceholderHead) return;
  }
  std::string bytes = pageHead_ + "\n";
  for (const std::string& l : page_) bytes += l + "\n";
  dosfs::TReplaceFile out(path, true);
  if (out.IsOpen() && out.File().Write(bytes)) out.Commit();
}
