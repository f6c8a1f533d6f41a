// The patrol's writes for the board area, Home Parties, Patios and topic forums.
#include "dll/engine/area_store.h"

#include <cstdio>
#include <set>

#include "dll/engine/patrol_plan.h"
#include "helpers/file_ops.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Two digits at most, so "%02d" gives each number a fixed-width name. Zero fails here, which is
// why sub-board 0 is tested apart in BoardFile.
bool IsLevel(int n) { return n >= 1 && n <= 99; }

// The format must take exactly one int. Callers may format a number before it has been checked; 24
// bytes hold "SUB" with any int, and snprintf would cut a longer text.
std::string Two(const char* format, int n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// The refusal of an empty path is what lets TopicFile take path.end() - 1 and path.back().
bool IsTopicPath(const std::vector<int>& path) {
  if (path.empty() || path.size() > kTopicDepthMax) return false;
  for (int n : path)
    if (!IsLevel(n)) return false;
  return true;
}

std::vector<std::string> Entries(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const std::string& line : lines)
    if (EntryNumber(line) > 0) entries.push_back(line);
  return entries;
}

// Joins the messages in order with nothing between them, so that one AppendLines call stores the
// whole batch.
std::vector<std::string> Flat(const std::vector<std::vector<std::string>>& messages) {
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.insert(lines.end(), m.begin(), m.end());
  return lines;
}

}  // namespace

// {2, 1, 3} gives "2.1.3": the dot is put before each number but the first. An empty path gives
// "".
std::string TopicPathText(const std::vector<int>& path) {
  std::string text;
  for (int n : path) text += (text.empty() ? "" : ".") + std::to_string(n);
  return text;
}

// `path` is filled while reading, so after false it may hold the part read so far: "2.x" leaves
// {2}. Leading zeros are accepted, "02" reading as 2. Empty text, a zero or a sixth number gets as
// far as IsTopicPath and fails there.
bool ParseTopicPath(std::string_view text, std::vector<int>& path) {
  path.clear();
  while (!text.empty()) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // Digits only and at most two of them, so std::stoi can neither throw nor overflow.
    if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
    path.push_back(std::stoi(std::string(part)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
    // A trailing dot, as in "2.1.", would otherwise end the loop and pass as "2.1".
    if (text.empty()) return false;
  }
  return IsTopicPath(path);
}

// Each level is made inside the one before, so the order runs from the outermost folder inwards. A
// failure stops there and leaves the folders already made.
bool TAreaStore::MakeFolders(const std::vector<std::string>& levels) const {
  std::string base = store_.LogPath();
  for (const std::string& level : levels) {
    if (!MakeSubdirectory(level, base)) return false;
    base = dosfs::Join(base, level);
  }
  return true;
}

// Lines come without line ends; each gets one here. Commit is reached only after the open and the
// full write succeeded. No lines at all give an empty file.
bool TAreaStore::Replace(const std::string& path, const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  dosfs::TReplaceFile out(path, true);
  return out.IsOpen() && out.File().Write(bytes) && out.Commit();
}

// ---- the board area ----

std::string TAreaStore::BoardFile(int board, int sub, char kind) const {
  // Board 3 with sub 0 and kind 'R' is bbs\bbs.R03; sub-board 7 of it is bbs\SUB03\bbs.R07, the
  // board number moving into the folder name.
  if (!IsLevel(board) || (sub != 0 && !IsLevel(sub))) return {};
  std::string folder = dosfs::Join(store_.LogPath(), "bbs");
  if (sub != 0) folder = dosfs::Join(folder, Two("SUB%02d", board));
  return dosfs::Join(folder, std::string("bbs.") + kind + Two("%02d", sub != 0 ? sub : board));
}

bool TAreaStore::WriteBoardMenu(const std::vector<std::string>& lines) {
  std::vector<std::string> page = lines;
  page.emplace_back("＞");
  return Replace(dosfs::Join(store_.LogPath(), "bbs.frm"), page);
}

bool TAreaStore::AppendBoardTitles(int board, int sub, const std::vector<std::string>& lines) {
  const std::vector<std::string> entries = Entries(lines);
  if (entries.empty()) return true;
  const std::string file = BoardFile(board, sub, 'R');
  std::vector<std::string> folders = {"bbs"};
  if (sub != 0) folders.push_back(Two("SUB%02d", board));
  // The empty name of a refused board number stops the chain before a folder is made from that
  // number.
  return !file.empty() && MakeFolders(folders) && store_.AppendLines(file, entries);
}

bool TAreaStore::AppendBoardBodies(int board, int sub, const std::vector<std::vector<std::string>>& messages) {
  if (messages.empty()) return true;
  const std::string file = BoardFile(board, sub, 'M');
  std::vector<std::string> folders = {"bbs"};
  if (sub != 0) folders.push_back(Two("SUB%02d", board));
  return !file.empty() && MakeFolders(folders) && store_.AppendLines(file, Flat(messages));
}

// ---- Home Party and Patio ----

bool TAreaStore::AppendParty(const std::string& code, const std::vector<std::vector<std::string>>& messages) {
  if (!logstore::IsValidForumCode(code)) return false;
  if (messages.empty()) return true;
  return MakeFolders({"hp"}) && store_.AppendLines(dosfs::Join(dosfs::Join(store_.LogPath(), "hp"), code), Flat(messages));
}

// A Patio is stored as a single room, so the room number is always 1.
std::string TAreaStore::PatioFile(const std::string& code, char kind) const {
  if (!logstore::IsValidForumCode(code)) return {};
  return dosfs::Join(dosfs::Join(store_.LogPath(), "PATIO"), logstore::RoomFileName(code, kind, 1));
}

bool TAreaStore::WritePatioMenu(const std::string& code, const std::vector<std::string>& lines) {
  return logstore::IsValidForumCode(code) && Replace(logstore::MenuPath(store_.LogPath(), code), lines);
}

bool TAreaStore::AppendPatioTitles(const std::string& code, const std::vector<std::string>& lines) {
  const std::vector<std::string> entries = Entries(lines);
  const std::string file = PatioFile(code, 'R');
  // A bad code fails even when there is nothing to append; the PATIO folder is made only when
  // there is.
  if (file.empty()) return false;
  return entries.empty() || (MakeFolders({"PATIO"}) && store_.AppendLines(file, entries));
}

bool TAreaStore::AppendPatioBodies(const std::string& code, const std::vector<std::vector<std::string>>& messages) {
  const std::string file = PatioFile(code, 'M');
  if (file.empty()) return false;
  return messages.empty() || (MakeFolders({"PATIO"}) && store_.AppendLines(file, Flat(messages)));
}

// ---- topic forums ----

bool TAreaStore::AddTopicForum(const std::string& code) {
  if (!logstore::IsValidForumCode(code)) return false;
  // Tested before the rewrite, so a forum already listed leaves the file untouched.
  if (logstore::IsTopicForum(store_.LogPath(), code)) return true;
  // Appended as one line of its own, also after a list that ends without a line end.
  const std::string path = logstore::TopicListPath(store_.LogPath());
  std::vector<std::string> known;
  ReadTextLines(path, known);
  known.push_back(code);
  return Replace(path, known);
}

bool TAreaStore::WriteTopicSelection(const std::string& code, const std::vector<std::string>& rooms) {
  if (!logstore::IsValidForumCode(code)) return false;
  const std::string path = dosfs::Join(store_.LogPath(), code + ".dat");
  // An existing selection counts as success, whatever rooms it holds.
  if (dosfs::Exists(path)) return true;
  std::vector<std::string> lines = {"[MAIN]"};
  lines.insert(lines.end(), rooms.begin(), rooms.end());
  return Replace(path, lines);
}

// {2, 1, 3} with kind 'R' is <code>\SUB02\SUB01\<code>.R03: all numbers but the last are folders,
// the last is the file's number.
std::string TAreaStore::TopicFile(const std::string& code, const std::vector<int>& path, char kind) const {
  if (!logstore::IsValidForumCode(code) || !IsTopicPath(path)) return {};
  const std::vector<int> folders(path.begin(), path.end() - 1);
  return dosfs::Join(logstore::SubFolder(store_.LogPath(), code, folders), logstore::RoomFileName(code, kind, path.back()));
}

bool TAreaStore::PrepareTopic(const std::string& code, const std::vector<int>& path) const {
  if (!logstore::IsValidForumCode(code) || !IsTopicPath(path)) return false;
  std::vector<std::string> levels = {code};
  // Comparing i + 1 leaves out the last number, which names the file and not a folder.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) levels.push_back(Two("SUB%02d", path[i]));
  return MakeFolders(levels);
}

bool TAreaStore::WriteTopicPage(const std::string& code, const std::vector<int>& path,
                                const std::vector<std::string>& lines, bool library) {
  // PrepareTopic also checks code and path, so TopicFile cannot return "" below.
  if (!PrepareTopic(code, path)) return false;
  // The .R page goes first; if the .L page then fails, the result is false though the .R page is
  // already replaced.
  return Replace(TopicFile(code, path, 'R'), lines) && (!library || Replace(TopicFile(code, path, 'L'), lines));
}

bool TAreaStore::AppendTopicTitles(const std::string& code, const std::vector<int>& path,
                                   const std::vector<std::string>& lines, bool entriesOnly) {
  const std::vector<std::string> kept = entriesOnly ? Entries(lines) : lines;
  // Unlike the Patio appends, the folders are made even when no line is kept.
  if (!PrepareTopic(code, path)) return false;
  return kept.empty() || store_.AppendLines(TopicFile(code, path, 'R'), kept);
}

bool TAreaStore::AppendTopicBodies(const std::string& code, const std::vector<int>& path,
                                   const std::vector<std::vector<std::string>>& messages) {
  if (!PrepareTopic(code, path)) return false;
  return messages.empty() || store_.AppendLines(TopicFile(code, path, 'M'), Flat(messages));
}

bool TAreaStore::AppendTopicLibrary(const std::string& code, const std::vector<int>& path,
                                    const std::vector<std::string>& lines) {
  if (!PrepareTopic(code, path)) return false;
  const std::string file = TopicFile(code, path, 'L');
  std::vector<std::string> known;
  ReadTextLines(file, known);
  // Whole lines are compared, not entry numbers: an entry whose text changed is appended beside
  // its old line. With no list read, every entry line counts as new.
  const std::set<std::string> have(known.begin(), known.end());
  std::vector<std::string> added;
  for (const std::string& line : lines)
    if (EntryNumber(line) > 0 && have.count(line) == 0) added.push_back(line);
  return added.empty() || store_.AppendLines(file, added);
}

}  // namespace engine
