// The service's notices at login (opening message, flash news) and the fixed areas of the patrol
// file: the sent-mail book, weekly news, billing, the clipping folders and the forum lists.
#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "platform/dosfs/dosfs.h"
#include "store/log_store.h"

namespace engine {
namespace {

std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& messages) {
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.insert(lines.end(), m.begin(), m.end());
  return lines;
}

// The first blank-separated word of a line.
std::string FirstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return line.substr(start, line.find(' ', start) - start);
}

}  // namespace

void TPatrolCore::LoginNotices(const TAnswer& answer) {
  std::vector<std::string> opening, flash;
  std::vector<std::string>* into = nullptr;
  for (const std::string& line : answer.lines) {
    if (line == dialect::kOpeningHead) {
      into = &opening;
    } else if (line == dialect::kFlashHead) {
      into = &flash;
    } else if (into) {
      into->push_back(line);
    }
  }
  // The notices of this login replace those of the last.
  if (!opening.empty() && !store_->ReplaceLines(dosfs::Join(store_->LogPath(), "opening.log"), opening))
    Fail(TPatrolEnd::StoreFailed, "opening.log");
  if (!flash.empty() && !store_->ReplaceLines(dosfs::Join(store_->LogPath(), "flash"), flash))
    Fail(TPatrolEnd::StoreFailed, "flash");
}

void TPatrolCore::FixedAreas() {
  if (plan_.myForums) ForumList(false);
  if (plan_.allForums) ForumList(true);
  if (plan_.loginOnly) return;
  for (const std::string& word : plan_.fixedAreas) ReadFixedArea(word);
}

void TPatrolCore::ForumList(bool all) {
  TStep list;
  list.lines = {all ? "ALLFORUM" : "MYFORUM"};
  list.barrier = true;
  list.done = [this, all](const TAnswer& a) {
    if (!Expect(a, dialect::kTopPrompt, all ? "ALLFORUM" : "MYFORUM")) return;
    // First word the code, the rest the name: only lines whose first word is a forum code.
    std::vector<std::string> forums;
    for (const std::string& line : a.lines)
      if (logstore::IsValidForumCode(FirstWord(line))) forums.push_back(line);
    const std::string name = all ? "allfrm.log" : "myforum.log";
    if (!store_->ReplaceLines(dosfs::Join(store_->LogPath(), name), forums)) Fail(TPatrolEnd::StoreFailed, name);
  };
  Queue(std::move(list));
}

void TPatrolCore::ReadFixedArea(const std::string& word, std::function<void()> read) {
  const std::string log = store_->LogPath();
  auto step = [](std::string line, std::function<void(const TAnswer&)> done) {
    TStep s;
    s.lines = {std::move(line)};
    s.barrier = true;
    s.done = std::move(done);
    return s;
  };
  // A step answered at a numbered menu's "＞", which ends an answer only where a step waits for it.
  auto menuStep = [step](std::string line, std::function<void(const TAnswer&)> done) {
    TStep s = step(std::move(line), std::move(done));
    s.areaEntry = true;
    return s;
  };
  // A follow-up of the step being answered.
  auto next = [this](TStep s) {
    std::vector<TStep> steps;
    steps.push_back(std::move(s));
    Then(std::move(steps));
  };
  // A service without the area answers at the top level: noted, and nothing more is sent for it.
  auto refused = [this, word](const TAnswer& a) {
    if (a.prompt != dialect::kTopPrompt) {
      Fail(TPatrolEnd::Unexpected, word + ": " + FirstLine(a));
      return true;
    }
    Note(word + ": " + FirstLine(a) + "（このエリアには入れませんでした）");
    return true;
  };
  // The messages of an area's answer appended to its log, whole; then back to the top level.
  auto keep = [this, log, step, next, read, word](const TAnswer& a, const char* area, const std::string& file) {
    const auto messages = SplitMessages(a.lines, area);
    if (!store_->AppendLines(dosfs::Join(log, file), Joined(messages))) {
      Fail(TPatrolEnd::StoreFailed, dosfs::Join(log, file));
      return;
    }
    progress_.messages += static_cast<int>(messages.size());
    next(step("E", [this, read, word](const TAnswer& b) {
      if (Expect(b, dialect::kTopPrompt, (word + " E").c_str()) && read) read();
    }));
  };
  progress_.area = word.substr(1);
  if (word == "*SDL") {
    Queue(step("SDL", [this, log, read](const TAnswer& a) {
      if (!Expect(a, dialect::kTopPrompt, "SDL")) return;
      if (!store_->ReplaceLines(dosfs::Join(log, "sdl.log"), a.lines)) {
        Fail(TPatrolEnd::StoreFailed, "sdl.log");
      } else if (read) {
        read();
      }
    }));
  } else if (word == "*NEWS") {
    Queue(step("NEWS", [keep, refused](const TAnswer& a) {
      if (!IsRoomPrompt(a.prompt)) refused(a);
      else keep(a, "NEWS", logstore::MainFileName("news"));
    }));
  } else if (word == "*BILL") {
    Queue(step("BILL", [keep, refused](const TAnswer& a) {
      if (a.prompt != dialect::kBillPrompt) refused(a);
      else keep(a, "BILL", "bill");
    }));
  } else if (word.starts_with("*CLIP") && word.size() == 6 && word[5] >= '1' && word[5] <= '3') {
    const std::string folder = word.substr(5);
    // The menu, the folder, then an empty line reads every new clipping of it.
    Queue(menuStep("CLIP", [this, step, menuStep, next, keep, refused, folder, word](const TAnswer& a) {
      if (a.prompt != dialect::kMenuPrompt) {
        refused(a);
        return;
      }
      next(menuStep(folder, [this, step, next, keep, folder, word](const TAnswer& b) {
        if (!Expect(b, dialect::kMenuPrompt, word.c_str())) return;
        next(step("", [this, keep, folder, word](const TAnswer& c) {
          if (IsRoomPrompt(c.prompt) || Expect(c, dialect::kRoomPromptExpert, word.c_str()))
            keep(c, "CLIP", "clip" + folder);
        }));
      }));
    }));
  }
}

}  // namespace engine
