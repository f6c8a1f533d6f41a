// A topic forum (special boards) in a patrol: the forum joins topic.lst, its topic selection
// <code>.dat is written on the first visit, and the pages of the selected topics are walked down to
// five levels: menu, room list and library list pages are kept whole at their level, the title lists
// of rooms and leaves (news, topic boards, boards) are appended, and the bodies reserved from them
// (*GO code, *TPC path, *MES n, *#...) are read into the sub-forum folders.
//
//   TOPIC 2       -> the page of topic 2 (<code>\<code>.R02)
//   TOPIC 2.1     -> the page of entry 1 on it (<code>\SUB02\<code>.R01)
//   TOPIC 2.1 RD 3,5 -> messages 3 and 5 of the room or leaf 2.1 (<code>\SUB02\<code>.M01)
//   TOPIC 3.1 DOWN 1 -> file 1 of the library 3.1 (into the download folder)
//   TOPIC 3.1 HOSOKU 1 -> the supplementary description of that file (into the hosoku folder)
//   TOPIC 2.1 RE 3   -> a reply to message 3 in the room 2.1, then the lines of the post
#include <algorithm>
#include <cstdlib>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "mok/mok_language.h"
#include "store/log_store.h"

namespace engine {
namespace {

// The heads of pages that are title lists themselves (texts 14, 22, 16 and 26).
bool IsLeafHead(std::string_view line) {
  return line == logstore::kNewsListHeader || line == logstore::kFlashListHeader ||
         line == logstore::kTopicBoardHeader || line == logstore::kBoardListHeader;
}

// The leading number of the first two bytes ("02.音楽", " 5  ..."), 0 when none.
int LeadingTwo(std::string_view text) {
  if (text.size() < 2) return 0;
  const std::string head(text.substr(0, 2));
  if (head.find_first_not_of(" 0123456789") != std::string::npos) return 0;
  const int n = std::atoi(head.c_str());
  return n >= 1 && n <= 99 ? n : 0;
}

// Menu entries "NN.name", two a line side by side (the second from byte 32); their texts.
std::vector<std::pair<int, std::string>> MenuEntries(const std::vector<std::string>& lines) {
  std::vector<std::pair<int, std::string>> entries;
  for (const std::string& line : lines) {
    for (std::size_t at : {std::size_t{0}, std::size_t{32}}) {
      if (line.size() < at + 3 || line[at + 2] != '.') continue;
      const int n = LeadingTwo(line.substr(at));
      if (n == 0) continue;
      std::string text = line.substr(at, at == 0 ? 31 : std::string::npos);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      entries.emplace_back(n, text);
    }
  }
  return entries;
}

// The rows under a list head (rooms: the first two bytes; libraries: the first four) up to a short line.
std::vector<int> RowsAfter(const std::vector<std::string>& lines, std::string_view head, std::size_t width) {
  std::vector<int> numbers;
  bool collecting = false;
  for (const std::string& line : lines) {
    if (line == head) {
      collecting = true;
      continue;
    }
    if (!collecting) continue;
    if (line.size() < 3) break;
    const std::string lead = line.substr(0, width);
    if (lead.find_first_not_of(" 0123456789") != std::string::npos) continue;
    const int n = std::atoi(lead.c_str());
    if (n >= 1 && n <= 99) numbers.push_back(n);
  }
  return numbers;
}

// The header shape of a reserved topic log by its area word.
std::string_view ShapeOf(std::string_view word) {
  if (word == "*NWS") return "NWS";
  if (word == "*BUL") return "BUL";
  if (word == "*TPB") return "TPB";
  if (word == "*ETC") return "TPC";
  return "MES";
}

// A "*TPC" line: the word alone (one level) or with the levels before the own number.
bool IsTopicPathLine(std::string_view line) { return line == "*TPC" || line.starts_with("*TPC "); }

// The path text "a.b.n" of a "*TPC a,b" line and the own number n.
std::string JoinedPath(std::string_view tpcLine, std::string_view own) {
  std::string text(tpcLine.size() > 5 ? tpcLine.substr(5) : std::string_view());
  std::replace(text.begin(), text.end(), ',', '.');
  return text + (text.empty() ? "" : ".") + std::string(own);
}

// A file number as a reservation carries it: 1-6 digits, not 0.
bool IsFileNumber(std::string_view text) {
  return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string_view::npos &&
         text.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace

void TPatrolCore::TopicForum(std::shared_ptr<TForumJob> job, const std::vector<std::string>& page) {
  if (!areas_->AddTopicForum(job->code)) {
    Fail(TPatrolEnd::StoreFailed, logstore::TopicListPath(store_->LogPath()));
    return;
  }
  std::vector<std::vector<int>> paths = job->topicPaths;
  if (paths.empty()) {
    std::vector<std::string> chosen = job->topicSelection;
    if (!job->topicSection) {
      // The selection file of the member's (written now on the first visit: every topic).
      std::vector<std::string> dat;
      if (ReadTextLines(dosfs::Join(store_->LogPath(), job->code + ".dat"), dat)) {
        for (const std::string& line : dat)
          if (!line.empty() && line != "[MAIN]" && line != "[LIB]") chosen.push_back(line);
      } else {
        std::vector<std::string> all;
        for (const auto& [n, text] : MenuEntries(page)) all.push_back(text);
        if (!areas_->WriteTopicSelection(job->code, all)) {
          Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), job->code + ".dat"));
          return;
        }
        chosen = all;
      }
    }
    for (const std::string& line : chosen) {
      const int n = LeadingTwo(line);
      if (n == 0) {
        Note("*GO TOPIC " + job->code + " " + line + ": 特設掲示板の番号が正しくありません");
        continue;
      }
      if (std::find(paths.begin(), paths.end(), std::vector<int>{n}) == paths.end()) paths.push_back({n});
    }
  }
  for (const std::vector<int>& path : paths) WalkTopic(job, path, false);
  // A *TOPIC unit only walks its topics: the forum's reservations go with its own visit.
  if (job->topicUnit) job->file = nullptr;
  if (job->file) {
    for (std::size_t i = 0; i < job->file->Blocks().size(); ++i) {
      if (job->file->Done(i)) continue;
      if (job->file->Blocks()[i].kind == mok::TBlockKind::Quit) {
        job->quit = i;
      } else if (!TopicBlock(job, i) && !ForumBlock(job, i)) {
        Note(job->file->Lines()[job->file->Blocks()[i].first] + " (" + job->code +
             "): この予約にはまだ対応していません（行き先ファイルに残しました）");
      }
    }
  }
  LeaveForum(job);
}

void TPatrolCore::WalkTopic(std::shared_ptr<TForumJob> job, std::vector<int> path, bool room) {
  const std::string code = job->code;
  const std::string text = TopicPathText(path);
  std::vector<TStep> steps;
  steps.push_back(Step({"TOPIC " + text}, [this, job, path, room, code, text](const TAnswer& a) {
    if (!Expect(a, dialect::kForumPrompt, "TOPIC")) return;
    std::vector<std::string> lines = a.lines;
    if (!lines.empty() && lines.back() == job->titleLine) lines.pop_back();
    if (lines.size() == 1 && ContainsText(dialect::kNotThere, lines.front())) {
      Note("TOPIC " + code + " " + text + ": " + lines.front());
      return;
    }
    const std::string pageFile = areas_->TopicFile(code, path, 'R');
    if (room) {
      if (!areas_->AppendTopicTitles(code, path, lines, true)) Fail(TPatrolEnd::StoreFailed, pageFile);
      return;
    }
    const bool deeper = path.size() < kTopicDepthMax;
    auto child = [&path](int n) {
      std::vector<int> next = path;
      next.push_back(n);
      return next;
    };
    if (std::find(lines.begin(), lines.end(), logstore::kRoomListHeader) != lines.end()) {
      if (!areas_->WriteTopicPage(code, path, lines, false)) {
        Fail(TPatrolEnd::StoreFailed, pageFile);
        return;
      }
      if (deeper)
        for (int r : RowsAfter(lines, logstore::kRoomListHeader, 2)) WalkTopic(job, child(r), true);
    } else if (std::find(lines.begin(), lines.end(), logstore::kLibraryListHeader) != lines.end()) {
      if (!areas_->WriteTopicPage(code, path, lines, true)) {
        Fail(TPatrolEnd::StoreFailed, pageFile);
        return;
      }
      if (!deeper) return;
      std::vector<TStep> libraries;
      for (int l : RowsAfter(lines, logstore::kLibraryListHeader, 4)) {
        const std::vector<int> at = child(l);
        libraries.push_back(Step({"TOPIC " + TopicPathText(at)}, [this, code, at](const TAnswer& b) {
          if (!Expect(b, dialect::kForumPrompt, "TOPIC")) return;
          if (!areas_->AppendTopicLibrary(code, at, b.lines)) Fail(TPatrolEnd::StoreFailed, areas_->TopicFile(code, at, 'L'));
        }));
      }
      Then(std::move(libraries));
    } else if (std::any_of(lines.begin(), lines.end(), IsLeafHead)) {
      // A leaf: its head (which tells the navigator what it is) and its title lines.
      std::vector<std::string> kept;
      for (const std::string& line : lines)
        if (IsLeafHead(line) || EntryNumber(line) > 0) kept.push_back(line);
      if (!areas_->AppendTopicTitles(code, path, kept, false)) Fail(TPatrolEnd::StoreFailed, pageFile);
    } else {
      // A menu (or a plain text page, shown as it is).
      if (!areas_->WriteTopicPage(code, path, lines, false)) {
        Fail(TPatrolEnd::StoreFailed, pageFile);
        return;
      }
      if (deeper)
        for (const auto& [n, entry] : MenuEntries(lines)) WalkTopic(job, child(n), false);
    }
  }));
  Then(std::move(steps));
}

bool TPatrolCore::TopicBlock(std::shared_ptr<TForumJob> job, std::size_t index) {
  TReservationFile& file = *job->file;
  const std::vector<std::string> lines = file.BlockLines(index);
  if (file.Blocks()[index].kind == mok::TBlockKind::Shortcut) {
    // *code, *TPC a,b, *MES n, *SAY or *RE m, SUB:..., the body, /POST: a post in a topic room.
    if (lines.size() < 5 || !lines[1].starts_with("*TPC") || !lines[2].starts_with("*MES ") ||
        (lines[3] != "*SAY" && !lines[3].starts_with("*RE ")) || (lines.back() != "/POST" && lines.back() != "/E"))
      return false;
    std::string text = lines[1].size() > 5 ? lines[1].substr(5) : std::string();
    std::replace(text.begin(), text.end(), ',', '.');
    text += (text.empty() ? "" : ".") + lines[2].substr(5);
    std::vector<int> path;
    if (!ParseTopicPath(text, path)) return false;
    const std::string reply = lines[3].substr(1);  // "SAY" or "RE m"
    if (reply != "SAY" && (reply.size() < 4 || reply.size() > 9 ||
                           reply.find_first_not_of("0123456789", 3) != std::string::npos))
      return false;
    for (const std::string& line : lines)
      if (line.size() > 2000) return false;
    std::vector<std::string> sent = {"TOPIC " + TopicPathText(path) + " " + reply};
    sent.insert(sent.end(), lines.begin() + 4, lines.end());
    std::vector<TStep> steps;
    steps.push_back(Step(std::move(sent), [this, &file, index, head = lines.front()](const TAnswer& a) {
      if (Contains(a, dialect::kPosted)) {
        file.MarkDone(index);
      } else {
        Note(head + ": " + FirstLine(a) + "（予約は残しました）");
      }
    }));
    Then(std::move(steps));
    return true;
  }
  if (file.Blocks()[index].kind != mok::TBlockKind::Forum) return false;
  if (lines.size() >= 4 && IsTopicPathLine(lines[1]) && lines[2].starts_with("*LIB") && lines[3] == "*HOSOKU") {
    // *GO code, *TPC a,b, *LIB n, *HOSOKU, the file's number, its name: a supplementary description.
    // Its lines become a command and a file name in the store: a bad one is refused and stays.
    const std::string head = lines[0] + " " + lines[1] + " " + lines[2] + " *HOSOKU";
    std::vector<int> path;
    const char* refusal = nullptr;
    if (lines.size() != 6) {
      refusal = "補足説明の予約の形が正しくありません";
    } else if (!lines[2].starts_with("*LIB ") || !ParseTopicPath(JoinedPath(lines[1], lines[2].substr(5)), path)) {
      refusal = "特設掲示板の番号が正しくありません";
    } else if (!IsFileNumber(lines[4])) {
      refusal = "ファイル番号が正しくありません";
    } else if (!mok::IsPlainFileName(lines[5])) {
      refusal = "ファイル名が正しくありません";
    }
    if (refusal != nullptr) {
      Note(head + " (" + job->code + "): " + refusal + "（予約は残しました）");
      return true;
    }
    const std::string code = job->code;
    const std::string name = lines[5];
    std::vector<TStep> steps;
    steps.push_back(Step({"TOPIC " + TopicPathText(path) + " HOSOKU " + lines[4]},
                         [this, job, code, path, name, head, &file, index](const TAnswer& a) {
                           if (!Expect(a, dialect::kForumPrompt, "TOPIC HOSOKU")) return;
                           std::vector<std::string> page = a.lines;
                           if (!page.empty() && page.back() == job->titleLine) page.pop_back();
                           if (page.empty() || (page.size() == 1 && ContainsText(dialect::kNotThere, page.front()))) {
                             Note(head + " (" + code + "): " + FirstLine(a) + "（予約は残しました）");
                             return;
                           }
                           // The library's own number names it, as the topic library list writes it.
                           if (!store_->SaveFolderSupplement(code, path.back(), name, page)) {
                             Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), "hosoku"));
                             return;
                           }
                           file.MarkDone(index);
                         }));
    Then(std::move(steps));
    return true;
  }
  // *GO code, *TPC a,b, *LIB n, *DOWN PROT:BPL, the file's number, its name: a download.
  if (lines.size() >= 6 && lines[1].starts_with("*TPC") && lines[2].starts_with("*LIB ") &&
      lines[3] == "*DOWN PROT:BPL" && !lines[4].empty() && lines[4].size() <= 6 &&
      lines[4].find_first_not_of("0123456789") == std::string::npos) {
    std::string text = lines[1].size() > 5 ? lines[1].substr(5) : std::string();
    std::replace(text.begin(), text.end(), ',', '.');
    text += (text.empty() ? "" : ".") + lines[2].substr(5);
    std::vector<int> path;
    if (!ParseTopicPath(text, path)) return false;
    const std::string code = job->code;
    const std::string name = lines[5];
    std::vector<TStep> steps;
    steps.push_back(Step({"TOPIC " + TopicPathText(path) + " DOWN " + lines[4]}, [this, code, name, &file, index](const TAnswer& a) {
      if (!Expect(a, dialect::kForumPrompt, "TOPIC DOWN")) return;
      SaveDownload(code, name, a, [&file, index] { file.MarkDone(index); });
    }));
    Then(std::move(steps));
    return true;
  }
  // *GO code, *TPC a,b (empty for one level), *MES|*NWS|*BUL|*TPB|*ETC n, *#numbers
  if (lines.size() < 4 || !lines[1].starts_with("*TPC") || !lines[3].starts_with("*#") ||
      !mok::IsNumberList(lines[3].substr(2)))
    return false;
  const std::string& area = lines[2];
  const std::size_t blank = area.find(' ');
  if (blank == std::string::npos) return false;
  const std::string word = area.substr(0, blank);
  if (word != "*MES" && word != "*NWS" && word != "*BUL" && word != "*TPB" && word != "*ETC") return false;
  std::string text = lines[1].size() > 5 ? lines[1].substr(5) : std::string();
  std::replace(text.begin(), text.end(), ',', '.');
  text += (text.empty() ? "" : ".") + area.substr(blank + 1);
  std::vector<int> path;
  if (!ParseTopicPath(text, path)) return false;
  const std::string code = job->code;
  const std::string shape(ShapeOf(word));
  std::vector<TStep> steps;
  steps.push_back(Step({"TOPIC " + TopicPathText(path) + " RD " + lines[3].substr(2)},
                       [this, job, code, path, shape, &file, index, head = lines.front()](const TAnswer& a) {
                         if (!Expect(a, dialect::kForumPrompt, "TOPIC RD")) return;
                         std::vector<std::string> page = a.lines;
                         if (!page.empty() && page.back() == job->titleLine) page.pop_back();
                         const auto messages = SplitMessages(page, shape);
                         if (messages.empty()) {
                           Note(head + " " + TopicPathText(path) + ": " + FirstLine(a) + "（予約は残しました）");
                           return;
                         }
                         if (!areas_->AppendTopicBodies(code, path, messages)) {
                           Fail(TPatrolEnd::StoreFailed, areas_->TopicFile(code, path, 'M'));
                           return;
                         }
                         progress_.messages += static_cast<int>(messages.size());
                         file.MarkDone(index);
                       }));
  Then(std::move(steps));
  return true;
}

}  // namespace engine
