// A special-board forum's topic pages in the stand-in's session: "TOPIC <path>" shows the page of a
// topic (a menu, a room list, a library list, a leaf's title list, a room's titles, a library's files
// or a plain text), "TOPIC <path> RD <list>" the messages of a room or leaf, "TOPIC <path> DOWN <n>" a
// library's file, "TOPIC <path> HOSOKU <n>" its supplementary description, "TOPIC <path> SAY" /
// "RE <n>" a post or reply in a topic room.
#include <algorithm>

#include "service/area_pages.h"
#include "service/service_pages.h"
#include "service/service_session.h"
#include "service/topic_content.h"
#include "store/log_store.h"

namespace service {
namespace {

int NewestOf(const std::vector<TRecord>& records) {
  int newest = 0;
  for (const TRecord& r : records)
    if (!r.cancelled) newest = std::max(newest, r.number);
  return newest;
}

std::string_view LeafHead(TTopicKind kind) {
  switch (kind) {
    case TTopicKind::News: return logstore::kNewsListHeader;
    case TTopicKind::Flash: return logstore::kFlashListHeader;
    case TTopicKind::TopicBoard: return logstore::kTopicBoardHeader;
    case TTopicKind::Board: return logstore::kBoardListHeader;
    default: return {};
  }
}

}  // namespace

// The numbered menu of a topic level: two entries a row.
std::vector<std::string> TopicMenuRows(const std::vector<TTopicNode>& children) {
  std::vector<std::string> entries;
  for (const TTopicNode& c : children) entries.push_back(page::TopicEntry(c.path.back(), c.name));
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < entries.size(); i += 2)
    rows.push_back(page::MenuRow(entries[i], i + 1 < entries.size() ? entries[i + 1] : std::string()));
  return rows;
}

void TSession::TopicCommand(const std::string& rest) {
  TTopicContent topics(content_.Root());
  const std::size_t blank = rest.find(' ');
  const std::string pathText = rest.substr(0, blank);
  const std::string tail = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  std::optional<std::vector<int>> path = ParseTopicPath(pathText);
  std::optional<TTopicNode> node;
  if (path) node = topics.Node(forum_.code, *path);
  if (!node) {
    Line("特設掲示板 " + pathText + " はありません");
    Prompt();
    return;
  }
  const std::vector<TRecord> records = topics.Records(forum_.code, *path);
  const int newest = NewestOf(records);
  if (tail.starts_with("DOWN ") && node->kind == TTopicKind::Library) {
    // "DOWN <n>": file n of a library, as a forum library's download.
    const std::string number = tail.substr(5);
    auto it = std::find_if(records.begin(), records.end(), [&number](const TRecord& r) {
      return !r.cancelled && std::to_string(r.number) == number;
    });
    std::optional<std::string> bytes;
    if (it != records.end()) bytes = topics.LibraryFile(forum_.code, *path, it->name);
    if (!bytes) {
      Line("ファイル " + number + " はありません");
    } else {
      Line("*BPL " + it->name + " " + std::to_string(bytes->size()));
      Lines(page::Base64Lines(*bytes));
      Line("*BPL END");
    }
    Prompt();
    return;
  }
  if (tail.starts_with("HOSOKU ")) {
    // "HOSOKU <n>": the supplementary description of file n, as a forum library's, its first line
    // naming the library by its path.
    const std::string number = tail.substr(7);
    auto it = std::find_if(records.begin(), records.end(), [&number](const TRecord& r) {
      return !r.cancelled && std::to_string(r.number) == number;
    });
    if (node->kind != TTopicKind::Library || it == records.end()) {
      Line("ファイル " + number + " はありません");
    } else {
      const std::optional<std::string> bytes = topics.LibraryFile(forum_.code, *path, it->name);
      std::vector<std::string> lines = page::HosokuLines(path->back(), *it, bytes ? static_cast<long>(bytes->size()) : 0);
      lines.front() = "補足説明  LIB " + TopicPathText(*path) + "  No." + number;
      Lines(lines);
    }
    Prompt();
    return;
  }
  if ((tail == "SAY" || tail.starts_with("RE ")) && node->kind == TTopicKind::Room) {
    // A post or a reply in a topic room, composed as in a forum room.
    int target = 0;
    const std::string number = tail == "SAY" ? std::string() : tail.substr(3);
    if (!number.empty() && (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)) {
      Line("RE には発言番号を指定してください");
      Prompt();
      return;
    }
    if (!number.empty()) target = std::stoi(number);
    composePath_ = *path;
    StartCompose(TCompose::TopicPost, target);
    return;
  }
  if (!tail.empty()) {
    // "RD <list>": the messages of a room or leaf, in the shape of its kind.
    std::vector<int> numbers;
    std::string missing;
    const bool list = tail.starts_with("RD ") && [&] {
      for (std::size_t at = 3; at <= tail.size();) {
        const std::size_t comma = std::min(tail.find(',', at), tail.size());
        const std::string part = tail.substr(at, comma - at);
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        numbers.push_back(std::stoi(part));
        at = comma + 1;
      }
      return true;
    }();
    if (!list) {
      Line("TOPIC の RD には発言番号を 1,3,5 のように指定してください");
      Prompt();
      return;
    }
    std::vector<const TRecord*> found;
    for (int n : numbers) {
      auto it = std::find_if(records.begin(), records.end(), [n](const TRecord& r) { return r.number == n && !r.cancelled; });
      if (it == records.end()) {
        missing += (missing.empty() ? "" : ",") + std::to_string(n);
      } else {
        found.push_back(&*it);
      }
    }
    if (!missing.empty()) Line("ありません: " + missing);
    for (const TRecord* r : found) {
      switch (node->kind) {
        case TTopicKind::Room: Lines(page::MessageLines(*r, newest, false)); break;
        case TTopicKind::Board: Lines(page::MessageLines(*r, newest, true)); break;
        case TTopicKind::TopicBoard: Lines(page::TopicBoardLines(*r)); break;
        case TTopicKind::News:
        case TTopicKind::Flash: Lines(page::TopicNewsLines(*r)); break;
        default: break;
      }
    }
    Prompt();
    return;
  }
  const std::vector<TTopicNode> children = topics.Children(forum_.code, *path);
  switch (node->kind) {
    case TTopicKind::Menu: Lines(TopicMenuRows(children)); break;
    case TTopicKind::Rooms:
      Line(std::string(logstore::kRoomListHeader));
      for (const TTopicNode& c : children) {
        const std::vector<TRecord> rs = topics.Records(forum_.code, c.path);
        const int seen = topics.Seen(forum_.code, c.path, account_.id);
        int count = 0;
        int unread = 0;
        std::string date;
        for (const TRecord& r : rs) {
          if (r.cancelled) continue;
          ++count;
          if (r.number > seen) ++unread;
          date = r.date.substr(0, 8);
        }
        Line(page::RoomListRow(c.path.back(), count, unread, date, c.name));
      }
      break;
    case TTopicKind::Libraries:
      Line(std::string(logstore::kLibraryListHeader));
      for (const TTopicNode& c : children) {
        const std::vector<TRecord> files = topics.Records(forum_.code, c.path);
        Line(page::LibraryRow(c.path.back(), static_cast<int>(files.size()), files.empty() ? "" : files.back().date.substr(0, 8),
                              c.name));
      }
      break;
    case TTopicKind::Library:
      Line("ライブラリ " + TopicPathText(*path) + "  " + node->name);
      for (const TRecord& f : records) {
        const std::optional<std::string> bytes = topics.LibraryFile(forum_.code, *path, f.name);
        Line(page::LibraryFileLine(f, bytes ? static_cast<long>(bytes->size()) : 0));
      }
      break;
    case TTopicKind::Text:
      for (const TRecord& r : records) Lines(r.body);
      break;
    default: {
      // A room or a leaf: the titles above the member's seen number.
      if (const std::string_view head = LeafHead(node->kind); !head.empty()) Line(std::string(head));
      const int seen = topics.Seen(forum_.code, *path, account_.id);
      int shown = 0;
      for (const TRecord& r : records) {
        if (r.cancelled || r.number <= seen) continue;
        Line(page::TitleLine(r));
        ++shown;
      }
      if (shown == 0) Line("新しい発言はありません");
      if (newest > seen) topics.SetSeen(forum_.code, *path, account_.id, newest);
      break;
    }
  }
  Prompt();
}

void TSession::FinishTopicCompose(TRecord record) {
  TTopicContent topics(content_.Root());
  const std::vector<TRecord> records = topics.Records(forum_.code, composePath_);
  if (composeTarget_ > 0) {
    if (std::none_of(records.begin(), records.end(), [this](const TRecord& r) { return r.number == composeTarget_ && !r.cancelled; })) {
      Line(std::to_string(composeTarget_) + " はありません。登録を中止しました");
      Prompt();
      return;
    }
    record.comment = composeTarget_;
  }
  std::optional<TRecord> stored = topics.Post(forum_.code, composePath_, record);
  Line(stored ? "発言番号 " + std::to_string(stored->number) + " で登録しました" : "登録できませんでした");
  Prompt();
}

}  // namespace service
