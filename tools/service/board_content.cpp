// The stand-in's service boards, Home Parties and Patios.
#include "service/board_content.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "service/content_folder.h"
#include "settings/member_id.h"

namespace service {
namespace {

// Keeps boards and member-run areas as plain files under one root and turns numbers and owner IDs
// into their paths. Posting reads the existing records to pick the next number, stamps the date
// and appends. Seen numbers live in separate text files that are rewritten whole on a change. No
// results are held between calls, so each call works from the files as they are then.
std::string Two(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Keys that aren't numbers become 0 through atoi and are dropped with the rest outside 1-99. The
// upper bound keeps numbers within the two digits used in file names. A missing section gives an
// empty map, which is how an ordinary board shows that it has no sub-boards.
std::map<int, std::string> Numbered(const TIniFile& ini, const std::string& section) {
  std::map<int, std::string> out;
  auto s = ini.find(section);
  if (s == ini.end()) return out;
  for (const auto& [key, value] : s->second) {
    const int n = std::atoi(key.c_str());
    if (n >= 1 && n <= 99) out[n] = value;
  }
  return out;
}

// A folder that already exists is no error for create_directories, so this can run before each
// write.
bool Prepare(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return !ec;
}

// "<ID> <key> <number>" lines; key "" for files of one area ("<ID> <number>").
int SeenIn(const std::filesystem::path& file, const std::string& id, const std::string& key) {
  // The closing blank is part of the match: without it, a search for board "03" would also hit the
  // line for "03.01". The number starts right after this head.
  const std::string head = id + " " + (key.empty() ? std::string() : key + " ");
  for (const std::string& line : ReadLines(file))
    if (line.starts_with(head)) return std::atoi(line.c_str() + head.size());
  return 0;
}

// Drops the old line for this head and adds the new one at the end, so there is one line per head
// afterwards even if there were several before. Lines of other members and boards are carried
// over.
bool SetSeenIn(const std::filesystem::path& file, const std::string& id, const std::string& key, int number) {
  if (!IsValidMemberId(id)) return false;
  const std::string head = id + " " + (key.empty() ? std::string() : key + " ");
  std::string bytes;
  for (const std::string& line : ReadLines(file))
    if (!line.starts_with(head) && !line.empty()) bytes += line + "\r\n";
  bytes += head + std::to_string(number) + "\r\n";
  return Prepare(file) && WriteFileBytes(file, bytes);
}

std::optional<TRecord> Append(const std::filesystem::path& file, TRecord message) {
  // Cancelled records count here, so a cancelled 7 at the end still makes the next message 8 and
  // its number isn't given out twice. An empty file starts at 1.
  int largest = 0;
  for (const TRecord& r : ReadRecords(file)) largest = std::max(largest, r.number);
  message.number = largest + 1;
  message.date = NowStamp();
  if (!Prepare(file) || !AppendRecord(file, message)) return std::nullopt;
  return message;
}

// Board 3 gives "03" and its sub-board 2 gives "03.02".
std::string BoardKey(int board, int sub) { return sub == 0 ? Two(board) : Two(board) + "." + Two(sub); }

}  // namespace

TBoardContent::TBoardContent(std::filesystem::path root) : root_(std::move(root)) {}

std::map<int, std::string> TBoardContent::Boards() const { return Numbered(ReadIni(root_ / "bbs" / "boards.ini"), "boards"); }

std::map<int, std::string> TBoardContent::SubBoards(int board) const {
  return Numbered(ReadIni(root_ / "bbs" / "boards.ini"), "sub" + Two(board));
}

// Board 3 is bbs/03.txt, and its sub-board 2 is bbs/03/02.txt. The range is checked by the
// callers.
std::filesystem::path TBoardContent::BoardFile(int board, int sub) const {
  return sub == 0 ? root_ / "bbs" / (Two(board) + ".txt") : root_ / "bbs" / Two(board) / (Two(sub) + ".txt");
}

std::vector<TRecord> TBoardContent::BoardRecords(int board, int sub) const {
  if (board < 1 || board > 99 || sub < 0 || sub > 99) return {};
  return ReadRecords(BoardFile(board, sub));
}

std::optional<TRecord> TBoardContent::PostBoard(int board, int sub, TRecord message) {
  if (board < 1 || board > 99 || sub < 0 || sub > 99) return std::nullopt;
  return Append(BoardFile(board, sub), std::move(message));
}

int TBoardContent::BoardSeen(const std::string& id, int board, int sub) const {
  return SeenIn(root_ / "bbs" / "seen.txt", id, BoardKey(board, sub));
}

bool TBoardContent::SetBoardSeen(const std::string& id, int board, int sub, int number) {
  return SetSeenIn(root_ / "bbs" / "seen.txt", id, BoardKey(board, sub), number);
}

// The owner becomes a folder name here, so public methods check it with IsValidMemberId before
// they call this.
std::filesystem::path TBoardContent::ClubFolder(TClubKind kind, const std::string& owner) const {
  return root_ / (kind == TClubKind::Party ? "hp" : "patio") / owner;
}

std::optional<TClubInfo> TBoardContent::Club(TClubKind kind, const std::string& owner) const {
  if (!IsValidMemberId(owner)) return std::nullopt;
  const std::string section = kind == TClubKind::Party ? "party" : "patio";
  const std::filesystem::path file = ClubFolder(kind, owner) / (section + ".ini");
  std::error_code ec;
  // The ini file is what makes an area exist; a folder without it is reported as no such area.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  TIniFile ini = ReadIni(file);
  // Indexing adds an empty string for a key that isn't there, so a missing password comes back
  // empty, and TAreaSession then refuses entry.
  return TClubInfo{owner, ini[section]["name"], ini[section]["password"]};
}

std::vector<TRecord> TBoardContent::ClubRecords(TClubKind kind, const std::string& owner) const {
  if (!IsValidMemberId(owner)) return {};
  return ReadRecords(ClubFolder(kind, owner) / "messages.txt");
}

std::optional<TRecord> TBoardContent::PostClub(TClubKind kind, const std::string& owner, TRecord message) {
  if (!IsValidMemberId(owner)) return std::nullopt;
  return Append(ClubFolder(kind, owner) / "messages.txt", std::move(message));
}

int TBoardContent::ClubSeen(TClubKind kind, const std::string& owner, const std::string& id) const {
  if (!IsValidMemberId(owner)) return 0;
  return SeenIn(ClubFolder(kind, owner) / "seen.txt", id, "");
}

bool TBoardContent::SetClubSeen(TClubKind kind, const std::string& owner, const std::string& id, int number) {
  if (!IsValidMemberId(owner)) return false;
  return SetSeenIn(ClubFolder(kind, owner) / "seen.txt", id, "", number);
}

}  // namespace service
