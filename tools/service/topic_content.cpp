// The topic areas of the stand-in's special-board forums.
#include "service/topic_content.h"

#include <algorithm>
#include <cstdlib>

#include "service/content_folder.h"
#include "settings/member_id.h"
#include "store/log_store.h"

namespace service {
namespace {

// Serves a forum's topic tree from files under the root folder, reading them afresh on each call,
// so the object keeps no state but that root. Node is the gate: it turns a path of numbers into
// its section of topics.ini, and Records, Post and LibraryFile give up when it finds none.
// TopicPathText supplies the text form of a path that names the section, the message file, the
// library folder and the field in seen.txt, so all four must agree on it. Seen and SetSeen check
// only the forum code, not that the topic exists.
struct TKindName {
  std::string_view name;
  TTopicKind kind;
};
constexpr TKindName kKinds[] = {
    {"menu", TTopicKind::Menu},       {"rooms", TTopicKind::Rooms},       {"room", TTopicKind::Room},
    {"news", TTopicKind::News},       {"flash", TTopicKind::Flash},       {"topicboard", TTopicKind::TopicBoard},
    {"board", TTopicKind::Board},     {"libraries", TTopicKind::Libraries}, {"library", TTopicKind::Library},
    {"text", TTopicKind::Text},
};

TTopicKind KindOf(const std::string& name) {
  for (const TKindName& k : kKinds)
    if (k.name == name) return k.kind;
  // An unknown or missing kind falls back to a menu.
  return TTopicKind::Menu;
}

// Creates the folder the file goes in, not the file; a folder that already exists counts as
// success.
bool Prepare(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return !ec;
}

}  // namespace

std::string TopicPathText(const std::vector<int>& path) {
  std::string text;
  for (int n : path) text += (text.empty() ? "" : ".") + std::to_string(n);
  return text;
}

// Cuts one number off the front per round. "2.1.3" gives {2, 1, 3}; an empty text, "2." and "2..1"
// fail on their empty part. "02.1" is accepted as {2, 1}, which TopicPathText writes back as
// "2.1".
std::optional<std::vector<int>> ParseTopicPath(std::string_view text) {
  std::vector<int> path;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // At most two digits reach atoi, so it cannot overflow.
    if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    const int n = std::atoi(std::string(part).c_str());
    if (n < 1 || n > 99) return std::nullopt;
    path.push_back(n);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (path.size() > kTopicDepth) return std::nullopt;
  return path;
}

TTopicContent::TTopicContent(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path TTopicContent::TopicFolder(const std::string& code) const { return root_ / "forums" / code; }

bool TTopicContent::IsTopicForum(const std::string& code) const {
  // The code becomes a folder name, so it is checked before a path is built from it.
  if (!logstore::IsValidForumCode(code)) return false;
  TIniFile ini = ReadIni(TopicFolder(code) / "forum.ini");
  return ini["forum"]["topics"] == "TRUE";
}

bool TTopicContent::IsNetnews(const std::string& code) const {
  if (!logstore::IsValidForumCode(code)) return false;
  TIniFile ini = ReadIni(TopicFolder(code) / "forum.ini");
  return ini["forum"]["netnews"] == "TRUE";
}

std::optional<TTopicNode> TTopicContent::Node(const std::string& code, const std::vector<int>& path) const {
  if (!IsTopicForum(code) || path.empty()) return std::nullopt;
  TIniFile ini = ReadIni(TopicFolder(code) / "topics.ini");
  auto s = ini.find(TopicPathText(path));
  if (s == ini.end()) return std::nullopt;
  TTopicNode node;
  node.path = path;
  // A missing key reads as empty here, since the lookup adds it to this call's own copy of the
  // file.
  node.name = s->second["name"];
  node.kind = KindOf(s->second["kind"]);
  node.netnews = s->second["netnews"] == "TRUE";
  return node;
}

std::vector<TTopicNode> TTopicContent::Children(const std::string& code, const std::vector<int>& path) const {
  std::vector<TTopicNode> children;
  if (!IsTopicForum(code)) return children;
  for (const auto& [key, values] : ReadIni(TopicFolder(code) / "topics.ini")) {
    std::optional<std::vector<int>> p = ParseTopicPath(key);
    // The size test comes first so that equal never reads past the end of p. Under {2}, "2.1" and
    // "2.10" match, while "2.1.3" and "3.1" do not.
    if (!p || p->size() != path.size() + 1 || !std::equal(path.begin(), path.end(), p->begin())) continue;
    TTopicNode node;
    node.path = *p;
    auto value = [&values](const char* k) {
      auto it = values.find(k);
      return it == values.end() ? std::string() : it->second;
    };
    node.name = value("name");
    node.kind = KindOf(value("kind"));
    node.netnews = value("netnews") == "TRUE";
    children.push_back(std::move(node));
  }
  // Paths compare as numbers, which puts 2.2 before 2.10; text order would reverse them.
  std::sort(children.begin(), children.end(), [](const TTopicNode& a, const TTopicNode& b) { return a.path < b.path; });
  return children;
}

std::vector<TRecord> TTopicContent::Records(const std::string& code, const std::vector<int>& path) const {
  if (!Node(code, path)) return {};
  return ReadRecords(TopicFolder(code) / "topic" / (TopicPathText(path) + ".txt"));
}

std::optional<TRecord> TTopicContent::Post(const std::string& code, const std::vector<int>& path, TRecord message) {
  if (!Node(code, path)) return std::nullopt;
  const std::filesystem::path file = TopicFolder(code) / "topic" / (TopicPathText(path) + ".txt");
  int largest = 0;
  // Cancelled messages count too, so their numbers are not given out again: 1, 2 and a cancelled 3
  // lead to 4, and an empty topic starts at 1.
  for (const TRecord& r : ReadRecords(file)) largest = std::max(largest, r.number);
  message.number = largest + 1;
  message.date = NowStamp();
  if (!Prepare(file) || !AppendRecord(file, message)) return std::nullopt;
  return message;
}

int TTopicContent::Seen(const std::string& code, const std::vector<int>& path, const std::string& id) const {
  if (!logstore::IsValidForumCode(code)) return 0;
  // The closing blank keeps topic 2.1 from matching a line for 2.10.
  const std::string head = id + " " + TopicPathText(path) + " ";
  for (const std::string& line : ReadLines(TopicFolder(code) / "topic" / "seen.txt"))
    if (line.starts_with(head)) return std::atoi(line.c_str() + head.size());
  // No line yet means 0, so every message numbered from 1 up counts as new.
  return 0;
}

bool TTopicContent::SetSeen(const std::string& code, const std::vector<int>& path, const std::string& id, int number) {
  if (!logstore::IsValidForumCode(code) || !IsValidMemberId(id)) return false;
  const std::filesystem::path file = TopicFolder(code) / "topic" / "seen.txt";
  const std::string head = id + " " + TopicPathText(path) + " ";
  std::string bytes;
  // Drops the member's old line for this topic and keeps the others, so one line per member and
  // topic remains. The number is stored as given, even if lower than before.
  for (const std::string& line : ReadLines(file))
    if (!line.starts_with(head) && !line.empty()) bytes += line + "\r\n";
  bytes += head + std::to_string(number) + "\r\n";
  return Prepare(file) && WriteFileBytes(file, bytes);
}

std::optional<std::string> TTopicContent::LibraryFile(const std::string& code, const std::vector<int>& path,
                                                      const std::string& name) const {
  // The name is appended to the folder as it stands, so it must be a bare file name.
  if (!Node(code, path) || !IsBareName(name)) return std::nullopt;
  const std::filesystem::path file = TopicFolder(code) / "topic" / TopicPathText(path) / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return ReadFileBytes(file);
}

}  // namespace service
