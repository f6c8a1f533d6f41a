// A forum visit: entering (or finding it crowded), the forum's reservations, the title lists and
// bodies of its rooms and board, its libraries, and leaving it.
#include <algorithm>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "platform/dosfs/dosfs.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Folds only a to z, so the comparison does not depend on the locale. The size test comes first
// because std::equal reads as many characters from b as a has.
bool SameCode(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
           return up(x) == up(y);
         });
}

// Takes the name after the last slash or backslash, without its final extension: "mok/FABC.x"
// gives "FABC". A path without a separator works too, because npos + 1 wraps to 0.
std::string FileCode(const TReservationFile& file) {
  const std::string& path = file.Path();
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  return name.substr(0, name.rfind('.'));
}

// The file name of a library file line (columns 39-50), blanks taken off.
std::string LibraryFileName(const std::string& line) {
  // substr throws when its start lies past the end, so short lines leave early with an empty name.
  // A line that ends inside the name field gives what is there.
  if (line.size() <= 39) return {};
  std::string name = line.substr(39, 12);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

// Queues just the GO step; the rest of the visit grows out of its answer. A malformed code sends
// nothing, and the destination file is not consumed.
void TPatrolCore::VisitForum(std::shared_ptr<TForumJob> job) {
  progress_.area = job->code;
  progress_.room = 0;
  // The job borrows the file, which destinations_ owns. If two files carry the same code, the last
  // one is used.
  for (const auto& file : destinations_)
    if (SameCode(FileCode(*file), job->code)) job->file = file.get();
  if (!logstore::IsValidForumCode(job->code)) {
    Note(job->code + ": フォーラムコードが正しくありません（予約は残しました）");
    return;
  }
  TStep go;
  go.lines = {"GO " + job->code};
  // The answer decides whether rooms, a topic visit or nothing follows, so no later step may go
  // out before it.
  go.barrier = true;
  go.done = [this, job](const TAnswer& a) { EnterForum(job, a); };
  Queue(std::move(go));
}

// Tests for a crowded or divided forum before looking at the prompt, so those cases get their own
// record. The early returns for a refused entry queue no steps, not even LeaveForum, and so never
// reach ConsumeFile: the reservations stay for a later patrol.
void TPatrolCore::EnterForum(std::shared_ptr<TForumJob> job, const TAnswer& answer) {
  if (Contains(answer, dialect::kCrowded)) {
    records_.Crowded(job->code);
    return;
  }
  if (Contains(answer, dialect::kDivided)) {
    // The main window offers the registration of the new forums.
    dividedForum_ = true;
    Note("GO " + job->code + ": " + LineWith(answer, dialect::kDivided) + "（予約は残しました）");
    return;
  }
  if (answer.prompt != dialect::kForumPrompt) {
    Note("GO " + job->code + ": " + FirstLine(answer) + "（予約は残しました）");
    return;
  }
  // The title line before the prompt repeats the first line of the page.
  std::vector<std::string> page = answer.lines;
  // A page of one line is kept, since there the first and last line are the same line and popping
  // it would leave nothing.
  if (page.size() > 1 && page.back() == page.front()) page.pop_back();
  if (!store_->AppendForumPage(job->code, page)) {
    Fail(TPatrolEnd::StoreFailed, logstore::MenuPath(store_->LogPath(), job->code));
    return;
  }
  if (std::find(page.begin(), page.end(), dialect::kTopicMenuHead) != page.end()) {
    // Set only on this path; LeaveForum takes a non-empty title line as the sign that the topic
    // menu was reached before it marks a *TOPIC unit done.
    job->titleLine = page.front();
    TopicForum(job, page);
    return;
  }
  if (job->topicSection) Note("*GO TOPIC " + job->code + ": 特設掲示板のあるフォーラムではありません");
  if (job->file) {
    for (std::size_t i = 0; i < job->file->Blocks().size(); ++i) {
      // The withdrawal ends the visit, so it is only remembered here and sent by LeaveForum in
      // place of "E", after the other blocks, rooms and libraries.
      if (job->file->Blocks()[i].kind == mok::TBlockKind::Quit) {
        job->quit = i;
      } else if (!ForumBlock(job, i)) {
        Note(job->file->Lines()[job->file->Blocks()[i].first] + " (" + job->code +
             "): この予約にはまだ対応していません（行き先ファイルに残しました）");
      }
    }
  }
  // Rooms in the order the patrol file names them, bodies first, the board last.
  std::vector<std::pair<int, int>> rooms;  // room, RC start
  // Merges duplicates: a room keeps its first position, and a later positive RC start replaces the
  // earlier one. Body rooms 3 and 21 with title rooms 3 (RC 120) and 5 give 3/120, 21/0, 5/0; the
  // partition below then moves the board, 21, to the end.
  auto add = [&rooms](int room, int rc) {
    auto it = std::find_if(rooms.begin(), rooms.end(), [room](const auto& r) { return r.first == room; });
    if (it == rooms.end()) {
      rooms.emplace_back(room, rc);
    } else if (rc > 0) {
      it->second = rc;
    }
  };
  for (int room : job->visit.bodyRooms) add(room, 0);
  for (const TForumVisit::TTitleRoom& r : job->visit.titleRooms) add(r.room, r.rcStart);
  // The stable form is needed to keep the other rooms in the order gathered above.
  std::stable_partition(rooms.begin(), rooms.end(), [](const auto& r) { return r.first != logstore::kBoardRoom; });
  for (const auto& [room, rc] : rooms) ReadRoom(job, room, rc);
  ReadLibraries(job);
  LeaveForum(job);
}

// Entering is no barrier, so "TI" may go out before its answer is in; a refused room therefore
// shows up at the title answer's prompt, in TakeTitles. "TI" is a barrier because its answer
// decides which bodies are read, and the way back must precede the next room.
void TPatrolCore::ReadRoom(std::shared_ptr<TForumJob> job, int room, int rc) {
  TStep enter;
  enter.lines = {room == logstore::kBoardRoom ? std::string("BBS") : "MES " + std::to_string(room)};
  enter.done = [this, room](const TAnswer&) { progress_.room = room; };
  TStep titles;
  titles.lines = {rc > 0 ? "TI RC " + std::to_string(rc) : std::string("TI")};
  titles.barrier = true;
  titles.done = [this, job, room](const TAnswer& a) { TakeTitles(job, room, a); };
  std::vector<TStep> steps;
  steps.push_back(std::move(enter));
  steps.push_back(std::move(titles));
  Then(std::move(steps));
}

void TPatrolCore::TakeTitles(std::shared_ptr<TForumJob> job, int room, const TAnswer& answer) {
  // The session is not in the room, so no "E" is queued: it would leave the forum instead.
  if (!IsRoomPrompt(answer.prompt)) {
    Note(job->code + " " + std::to_string(room) + ": 会議室に入れませんでした（" + FirstLine(answer) + "）");
    return;
  }
  if (!store_->AppendTitles(job->code, room, answer.lines)) {
    Fail(TPatrolEnd::StoreFailed, logstore::RoomFilePath(store_->LogPath(), job->code, 'R', room));
    return;
  }
  std::vector<int> numbers;
  for (const std::string& line : answer.lines)
    if (const int n = EntryNumber(line); n > 0) numbers.push_back(n);
  // An empty title list does not count, so a visit without new titles does not make the patrol
  // pause in LeaveForum.
  if (!numbers.empty()) job->titles = true;
  const auto& bodies = job->visit.bodyRooms;
  std::vector<TStep> steps;
  if (!numbers.empty() && std::find(bodies.begin(), bodies.end(), room) != bodies.end()) {
    // With titles 101, 102 and 103, a bulk read sends one RD for all three; otherwise three RD
    // steps go out, one number apiece.
    if (plan_.bulkRead) {
      steps.push_back(ReadBodies(job->code, room, numbers));
    } else {
      for (int n : numbers) steps.push_back(ReadBodies(job->code, room, {n}));
    }
  }
  // Needed even when there were no titles, since the session stands in the room either way.
  steps.push_back(BackToForum());
  Then(std::move(steps));
}

// Builds the step without queuing it, so the caller can place it between entering and leaving the
// room. `after` runs only once the bodies are stored.
TPatrolCore::TStep TPatrolCore::ReadBodies(const std::string& code, int room, const std::vector<int>& numbers,
                                           std::function<void()> after) {
  TStep read;
  read.lines = {"RD " + NumberListText(numbers)};
  read.done = [this, code, room, after](const TAnswer& a) {
    if (!IsRoomPrompt(a.prompt)) {
      Fail(TPatrolEnd::Unexpected, "RD: " + FirstLine(a));
      return;
    }
    int messages = 0;
    if (!store_->AppendReading(code, room, a.lines, room == logstore::kBoardRoom ? "BUL" : "MES", messages)) {
      Fail(TPatrolEnd::StoreFailed, logstore::RoomFilePath(store_->LogPath(), code, 'M', room));
      return;
    }
    progress_.messages += messages;
    if (after) after();
  };
  return read;
}

TPatrolCore::TStep TPatrolCore::BackToForum() {
  TStep back;
  back.lines = {"E"};
  back.done = [this](const TAnswer& a) { Expect(a, dialect::kForumPrompt, "E"); };
  return back;
}

void TPatrolCore::ReadLibraries(std::shared_ptr<TForumJob> job) {
  if (!job->visit.libraries) return;
  std::vector<TStep> steps;
  TStep list;
  list.lines = {"LIB"};
  list.done = [this, job](const TAnswer& a) {
    if (!Expect(a, dialect::kForumPrompt, "LIB")) return;
    if (!store_->AppendLibraryList(job->code, a.lines))
      Fail(TPatrolEnd::StoreFailed, logstore::LibMenuPath(store_->LogPath(), job->code));
  };
  steps.push_back(std::move(list));
  for (int library : job->visit.libraryNumbers) {
    TStep files;
    files.lines = {"LIB " + std::to_string(library)};
    // With supplements, the answer adds HOSOKU steps that must come before the next library, so
    // sending waits. Without them nothing depends on the answer.
    files.barrier = plan_.supplements;
    files.done = [this, job, library](const TAnswer& a) {
      if (!Expect(a, dialect::kForumPrompt, "LIB n")) return;
      std::vector<std::string> added;
      if (!store_->AppendLibraryFiles(job->code, library, a.lines, added)) {
        Fail(TPatrolEnd::StoreFailed, logstore::RoomFilePath(store_->LogPath(), job->code, 'L', library));
        return;
      }
      if (!plan_.supplements) return;
      std::vector<TStep> descriptions;
      // `added` is filled by the store, and only those lines lead to a description request.
      for (const std::string& line : added)
        descriptions.push_back(FetchSupplement(job->code, library, EntryNumber(line), LibraryFileName(line), nullptr));
      Then(std::move(descriptions));
    };
    steps.push_back(std::move(files));
  }
  Then(std::move(steps));
}

TPatrolCore::TStep TPatrolCore::FetchSupplement(const std::string& code, int library, int number,
                                                const std::string& name, std::function<void()> after) {
  TStep step;
  step.lines = {"HOSOKU " + std::to_string(library) + " " + std::to_string(number)};
  step.done = [this, code, library, number, name, after](const TAnswer& a) {
    if (!Expect(a, dialect::kForumPrompt, "HOSOKU")) return;
    // Only a one-line answer counts as a refusal; a longer description may contain the same words.
    if (Contains(a, dialect::kNotThere) && a.lines.size() == 1) {
      Note("HOSOKU " + code + " " + std::to_string(library) + " " + std::to_string(number) + ": " + FirstLine(a));
      return;
    }
    // The forum's title line before the prompt, whose last word is the code, is no part of the description.
    std::vector<std::string> page = a.lines;
    if (!page.empty()) {
      const std::string& last = page.back();
      const std::size_t blank = last.find_last_of(' ');
      // The comparison is case-sensitive, and a last line without a blank stays part of the
      // description.
      if (blank != std::string::npos && last.compare(blank + 1, std::string::npos, code) == 0) page.pop_back();
    }
    if (!store_->SaveSupplement(code, library, number, name, page)) {
      Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), "hosoku"));
      return;
    }
    if (after) after();
  };
  return step;
}

// Closes the visit in a fixed order: blocks are marked done before ConsumeFile runs, and the file
// is consumed only after the top-level prompt is confirmed.
void TPatrolCore::LeaveForum(std::shared_ptr<TForumJob> job) {
  TStep leave;
  leave.lines = {job->quit ? std::string("QUIT") : std::string("E")};
  leave.barrier = true;
  leave.done = [this, job](const TAnswer& a) {
    if (job->quit) {
      if (Contains(a, dialect::kWithdrawn)) {
        // `quit` is an index into the blocks of job->file, set while walking that file, so the
        // pointer is not null here.
        job->file->MarkDone(*job->quit);
      } else {
        Note("*QUIT " + job->code + ": " + FirstLine(a) + "（予約は残しました）");
      }
    }
    if (!Expect(a, dialect::kTopPrompt, "E")) return;
    if (job->topicUnit && !job->titleLine.empty()) serviceMok_.MarkDone(*job->topicUnit);
    if (job->file) ConsumeFile(*job->file);
    if (job->titles) {
      // Announced only now, when the room steps are over and the session is back at the top level.
      // The patrol then pauses until ResumeAfterTitles.
      titlesArrived_ = job->code;
      waitingForTitles_ = true;
    }
  };
  std::vector<TStep> steps;
  steps.push_back(std::move(leave));
  Then(std::move(steps));
}

}  // namespace engine
