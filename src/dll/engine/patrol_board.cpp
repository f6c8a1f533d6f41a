// The service's board area in a patrol: the board menu (*BBSLIST, and at every entry), the titles
// of the boards the MOK file names (*BULTITLE n; a classified board: the titles and messages of
// every sub-board), the board bodies reserved from the board's title list (*GO bbs, *BUL n, *#...),
// and the planning of every area visit outside the forum rooms.
#include <algorithm>
#include <cstdlib>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "mok/mok_language.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Plans and carries out the visits outside the forum rooms. PlanAreaJobs fills jobs_ in visiting
// order: board menu, board titles, board reservations, then parties, patios and topics. A job
// queues steps when its turn comes, and a step's callback checks the prompt of the answer before
// it stores data or adds follow-up steps. Board visits start at the top level with BBS and return
// there with E, so the next job finds the service where it expects it. Blocks are marked carried
// out from those callbacks, so block indexes and the destination files must stay valid until the
// jobs have run.
constexpr std::string_view kBoardCode = "bbs";

// The limit of six digits keeps std::atoi within an int; range checks on the board number come
// later, in the jobs.
bool IsDigits(std::string_view s) {
  return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "mok/fabc.mok" gives "fabc". A path without a separator works too, since npos + 1 is 0, and a
// name without a dot is returned whole.
std::string FileCode(const TReservationFile& file) {
  const std::string& path = file.Path();
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  return name.substr(0, name.rfind('.'));
}

// Folds ASCII letters only and does not depend on the locale, so other bytes must match exactly.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
           return up(x) == up(y);
         });
}

// The numbers of a numbered menu's rows: "NN.name", a second entry from byte 32.
std::vector<int> MenuNumbers(const std::vector<std::string>& lines) {
  std::vector<int> numbers;
  for (const std::string& line : lines) {
    for (std::size_t at : {std::size_t{0}, std::size_t{32}}) {
      // The length is tested first, so that the dot's position and the two digits before it exist;
      // a short line simply has no second entry.
      if (line.size() < at + 3 || line[at + 2] != '.') continue;
      const std::string head = line.substr(at, 2);
      const int n = std::atoi(head.c_str());
      // std::atoi would read "1a" as 1, hence the extra test that both bytes are digits or blanks.
      // " 3." is accepted as 3, "00." is not.
      if (n >= 1 && n <= 99 && head.find_first_not_of(" 0123456789") == std::string::npos) numbers.push_back(n);
    }
  }
  return numbers;
}

}  // namespace

TPatrolCore::TStep TPatrolCore::Step(std::vector<std::string> lines, std::function<void(const TAnswer&)> done) {
  TStep step;
  step.lines = std::move(lines);
  step.barrier = true;
  step.done = std::move(done);
  return step;
}

// Used for commands that move into an area, such as BBS or a board's number; commands given inside
// a board and the E that leaves it use plain Step.
TPatrolCore::TStep TPatrolCore::EntryStep(std::vector<std::string> lines, std::function<void(const TAnswer&)> done) {
  TStep step = Step(std::move(lines), std::move(done));
  step.areaEntry = true;
  return step;
}

// Returns a borrowed pointer: destinations_ keeps the file, and planned jobs hold the pointer
// until they run. Null means there are no reservations for that code.
TReservationFile* TPatrolCore::DestinationOf(const std::string& code) {
  for (const auto& file : destinations_)
    if (SameText(FileCode(*file), code)) return file.get();
  return nullptr;
}

// Also true for parties and patios that are listed but not visited this time, so their code counts
// as taken although no job is planned for them.
bool TPatrolCore::ClaimedByArea(const std::string& code) const {
  if (SameText(code, kBoardCode)) return true;
  auto same = [&code](const TClubVisit& v) { return SameText(v.login.code, code); };
  if (std::any_of(plan_.parties.begin(), plan_.parties.end(), same)) return true;
  if (std::any_of(plan_.patioVisits.begin(), plan_.patioVisits.end(), same)) return true;
  // A Home Party or Patio of the lists that this patrol does not visit: its reservations wait.
  auto listed = [&code](const TAreaLogin& a) { return SameText(a.code, code); };
  if (std::any_of(plan_.homeParties.begin(), plan_.homeParties.end(), listed)) return true;
  if (std::any_of(plan_.patios.begin(), plan_.patios.end(), listed)) return true;
  return std::any_of(plan_.topics.begin(), plan_.topics.end(), [&code](const TTopicVisit& t) { return SameText(t.code, code); });
}

// A login-only patrol claims nothing. Otherwise topic units are claimed, as are "*BULTITLE n"
// blocks with a plain number; b.first is the block's first line within the file's lines.
bool TPatrolCore::ClaimedAtServiceLevel(std::size_t block) const {
  if (plan_.loginOnly) return false;
  const mok::TBlock& b = serviceMok_.Blocks()[block];
  const std::string& head = serviceMok_.Lines()[b.first];
  if (b.kind == mok::TBlockKind::TopicUnit) return true;
  return head.starts_with("*BULTITLE ") && IsDigits(head.substr(10));
}

void TPatrolCore::PlanAreaJobs() {
  // The board area: the menu once, the boards of *BULTITLE, the reserved bodies.
  std::vector<std::size_t> boardBlocks;
  std::vector<std::size_t> topicUnits;
  for (std::size_t i = 0; i < serviceMok_.Blocks().size(); ++i) {
    if (!ClaimedAtServiceLevel(i)) continue;
    (serviceMok_.Blocks()[i].kind == mok::TBlockKind::TopicUnit ? topicUnits : boardBlocks).push_back(i);
  }
  TReservationFile* boardFile = DestinationOf(std::string(kBoardCode));
  // The menu is fetched even when not asked for, as soon as there is any other work in the board
  // area, and it comes before that work.
  if (plan_.boardList || !boardBlocks.empty() || boardFile) jobs_.push_back([this] { BoardMenu(); });
  for (std::size_t i : boardBlocks) {
    // The text after "*BULTITLE " starts at offset 10, and ClaimedAtServiceLevel has already
    // checked that it is a number.
    const int board = std::atoi(serviceMok_.Lines()[serviceMok_.Blocks()[i].first].substr(10).c_str());
    jobs_.push_back([this, board, i] { BoardTitles(board, i); });
  }
  if (boardFile) {
    for (std::size_t i = 0; i < boardFile->Blocks().size(); ++i) {
      const std::vector<std::string> lines = boardFile->BlockLines(i);
      // *GO bbs, *BUL n, *#a,b,...
      if (boardFile->Blocks()[i].kind == mok::TBlockKind::Forum && lines.size() >= 3 && lines[1].starts_with("*BUL ") &&
          IsDigits(lines[1].substr(5)) && lines[2].starts_with("*#") && mok::IsNumberList(lines[2].substr(2))) {
        const int board = std::atoi(lines[1].substr(5).c_str());
        const std::vector<int> numbers = NumbersOf(lines[2].substr(2));
        jobs_.push_back([this, boardFile, i, board, numbers] { BoardBodies(boardFile, i, board, numbers); });
      } else if (boardFile->Blocks()[i].kind == mok::TBlockKind::Shortcut && lines.size() >= 3 &&
                 lines[1].starts_with("*BUL ") && IsDigits(lines[1].substr(5)) &&
                 (lines.back() == "/POST" || lines.back() == "/E")) {
        // *bbs, *BUL n, SUB:..., the body, /POST: a post onto the board.
        const int board = std::atoi(lines[1].substr(5).c_str());
        // The block's own command and its "*BUL n" line are dropped; what follows, with the
        // closing command, goes out as a single step after SAY.
        std::vector<std::string> text = {"SAY"};
        text.insert(text.end(), lines.begin() + 2, lines.end());
        jobs_.push_back([this, boardFile, i, board, text] {
          // Checked before IntoBoard, so a number out of range sends nothing and the reservation
          // stays.
          if (board < 1 || board > 99) {
            Note("*bbs *BUL " + std::to_string(board) + ": 掲示板の番号が範囲外です（予約は残しました）");
            return;
          }
          IntoBoard(board, 0, [this, boardFile, i, text] {
            std::vector<TStep> inside;
            inside.push_back(Step(text, [this, boardFile, i](const TAnswer& a) {
              // The block is marked only when the answer holds the confirmation; any other answer
              // is noted and leaves the post in the file.
              if (Contains(a, dialect::kPosted)) {
                boardFile->MarkDone(i);
              } else {
                Note("*bbs: " + FirstLine(a) + "（予約は残しました）");
              }
            }));
            return inside;
          }, "*bbs *BUL " + std::to_string(board));
        });
      } else {
        Note(lines.front() + " (bbs): この予約にはまだ対応していません（行き先ファイルに残しました）");
      }
    }
    // Pushed after the jobs for this file's blocks, because consuming it earlier would act before
    // they could mark anything.
    jobs_.push_back([this, boardFile] { ConsumeFile(*boardFile); });
  }

  for (const auto& file : destinations_) {
    const std::string code = FileCode(*file);
    auto visited = [&code](const TClubVisit& v) { return SameText(v.login.code, code); };
    auto listed = [&code](const TAreaLogin& a) { return SameText(a.code, code); };
    const bool club = std::any_of(plan_.homeParties.begin(), plan_.homeParties.end(), listed) ||
                      std::any_of(plan_.patios.begin(), plan_.patios.end(), listed);
    // Tells the member once per destination file that its reservations wait, since no job will
    // open that party or patio.
    if (club && std::none_of(plan_.parties.begin(), plan_.parties.end(), visited) &&
        std::none_of(plan_.patioVisits.begin(), plan_.patioVisits.end(), visited))
      Note(code + ".MOK: この巡回では " + code + " を訪れないので、予約は次の巡回まで残します");
  }
  for (const TClubVisit& visit : plan_.parties) jobs_.push_back([this, visit] { VisitClub(visit, true); });
  for (const TClubVisit& visit : plan_.patioVisits) jobs_.push_back([this, visit] { VisitClub(visit, false); });

  for (const TTopicVisit& topic : plan_.topics) {
    auto job = std::make_shared<TForumJob>();
    job->code = topic.code;
    job->visit.code = topic.code;
    job->topicSection = true;
    job->topicSelection = topic.rooms;
    // Rooms and libraries share one selection list, with the rooms first.
    job->topicSelection.insert(job->topicSelection.end(), topic.libraries.begin(), topic.libraries.end());
    jobs_.push_back([this, job] { VisitForum(job); });
  }
  // *TOPIC, the forum code, topic paths ("2.1.3"), *END: the pages and titles of those topics.
  for (std::size_t i : topicUnits) {
    const std::vector<std::string> lines = serviceMok_.BlockLines(i);
    auto job = std::make_shared<TForumJob>();
    job->code = lines.size() > 1 ? lines[1] : std::string();
    job->visit.code = job->code;
    job->topicSection = true;
    job->topicUnit = i;
    // Needs a valid forum code and at least one line after it. The loop ends at "*END" or at the
    // first path that does not parse, and one bad path drops the whole unit, which then stays in
    // the MOK file.
    bool good = lines.size() > 2 && logstore::IsValidForumCode(job->code);
    for (std::size_t k = 2; good && k < lines.size(); ++k) {
      if (lines[k] == "*END") break;
      std::vector<int> path;
      good = ParseTopicPath(lines[k], path);
      job->topicPaths.push_back(path);
    }
    if (!good) {
      Note("*TOPIC " + job->code + ": フォーラムコードか特設掲示板の番号が正しくありません（MOKファイルに残しました）");
      continue;
    }
    jobs_.push_back([this, job] { VisitForum(job); });
  }
}

// Both steps are queued at once, since E is needed to get back to the top level whatever the
// callback of BBS does with the menu.
void TPatrolCore::BoardMenu() {
  progress_.area = std::string(kBoardCode);
  progress_.room = 0;
  Queue(EntryStep({"BBS"}, [this](const TAnswer& a) {
    if (!Expect(a, dialect::kMenuPrompt, "BBS")) return;
    if (!areas_->WriteBoardMenu(a.lines)) Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), "bbs.frm"));
  }));
  Queue(Step({"E"}, [this](const TAnswer& a) { Expect(a, dialect::kTopPrompt, "BBS E"); }));
}

// Enters a board, or with a non-zero `sub` a sub-board through the classified board's menu, and
// calls `inside` only once the board prompt has appeared. Commands built by `inside` are therefore
// never sent to a board that refused entry. Everything is captured by value, as the callbacks run
// after this method has returned.
void TPatrolCore::IntoBoard(int board, int sub, std::function<std::vector<TStep>()> inside, const std::string& head) {
  auto atBoard = [this, inside, head](const TAnswer& a) {
    if (a.prompt == dialect::kBoardPrompt) {
      std::vector<TStep> steps = inside();
      // Added behind the caller's steps, so callers must not send E themselves.
      steps.push_back(Step({"E"}, [this](const TAnswer& b) { Expect(b, dialect::kTopPrompt, "BBS E"); }));
      Then(std::move(steps));
      return;
    }
    Note(head + ": " + FirstLine(a) + "（予約は残しました）");
    // A refused entry still leaves the board area, so that the next job starts from the top level.
    std::vector<TStep> out;
    out.push_back(Step({"E"}, [this](const TAnswer& b) { Expect(b, dialect::kTopPrompt, "BBS E"); }));
    Then(std::move(out));
  };
  Queue(EntryStep({"BBS"}, [this](const TAnswer& a) { Expect(a, dialect::kMenuPrompt, "BBS"); }));
  if (sub == 0) {
    Queue(EntryStep({std::to_string(board)}, atBoard));
    return;
  }
  Queue(EntryStep({std::to_string(board)}, [this, sub, atBoard, head](const TAnswer& a) {
    if (a.prompt != dialect::kMenuPrompt || !Contains(a, dialect::kClassified)) {
      atBoard(a);
      return;
    }
    std::vector<TStep> next;
    next.push_back(EntryStep({std::to_string(sub)}, atBoard));
    Then(std::move(next));
  }));
}

// The answer to the board's number decides the path. A board prompt means an ordinary board, whose
// titles are read on the spot; a classified menu means one new job per sub-board; anything else is
// noted and the block stays.
void TPatrolCore::BoardTitles(int board, std::size_t block) {
  progress_.area = std::string(kBoardCode);
  progress_.room = board;
  const std::string head = "*BULTITLE " + std::to_string(board);
  if (board < 1 || board > 99) {
    Note(head + ": 掲示板の番号が範囲外です（MOKファイルに残しました）");
    return;
  }
  Queue(EntryStep({"BBS"}, [this](const TAnswer& a) { Expect(a, dialect::kMenuPrompt, "BBS"); }));
  Queue(EntryStep({std::to_string(board)}, [this, board, block, head](const TAnswer& a) {
    std::vector<TStep> steps;
    if (a.prompt == dialect::kBoardPrompt) {
      // An ordinary board: its titles.
      steps.push_back(Step({"TI"}, [this, board, block](const TAnswer& b) {
        if (!Expect(b, dialect::kBoardPrompt, "BBS TI")) return;
        // Stored first and marked afterwards, so a failed write keeps the reservation.
        if (!areas_->AppendBoardTitles(board, 0, b.lines)) {
          Fail(TPatrolEnd::StoreFailed, areas_->BoardFile(board, 0, 'R'));
          return;
        }
        serviceMok_.MarkDone(block);
      }));
      steps.push_back(Step({"E"}, [this](const TAnswer& b) { Expect(b, dialect::kTopPrompt, "BBS E"); }));
    } else if (a.prompt == dialect::kMenuPrompt && Contains(a, dialect::kClassified)) {
      // A classified board: every sub-board's titles and new messages, each entered anew.
      steps.push_back(Step({"E"}, [this](const TAnswer& b) { Expect(b, dialect::kTopPrompt, "BBS E"); }));
      const std::vector<int> subs = MenuNumbers(a.lines);
      // Counts the sub-boards still to finish and is shared by their jobs, which run long after
      // this callback. With three of them it goes 3, 2, 1, 0 and the block is marked at 0; a
      // sub-board that fails never counts down, so the block stays.
      auto left = std::make_shared<std::size_t>(subs.size());
      // With an empty menu no job exists to bring the counter to 0, so the block is settled here.
      if (subs.empty()) serviceMok_.MarkDone(block);
      // Pushed to the front in reverse, so that they run in menu order before anything else.
      for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        const int sub = *it;
        // For sub-boards 1, 2, 3 the pushes go 3, 2, 1, which leaves 1 at the front.
        jobs_.push_front([this, board, sub, block, left, head] {
          IntoBoard(board, sub, [this, board, sub, block, left] {
            std::vector<TStep> inside;
            inside.push_back(Step({"TI"}, [this, board, sub, block, left](const TAnswer& b) {
              if (!Expect(b, dialect::kBoardPrompt, "BBS TI")) return;
              if (!areas_->AppendBoardTitles(board, sub, b.lines)) {
                Fail(TPatrolEnd::StoreFailed, areas_->BoardFile(board, sub, 'R'));
                return;
              }
              std::vector<int> numbers;
              for (const std::string& line : b.lines)
                if (const int n = EntryNumber(line); n > 0) numbers.push_back(n);
              auto finish = [this, block, left] {
                if (--*left == 0) serviceMok_.MarkDone(block);
              };
              // Without titles there is nothing to read, yet the sub-board must still count as
              // finished.
              if (numbers.empty()) {
                finish();
                return;
              }
              std::vector<TStep> read;
              read.push_back(Step({"RD " + NumberListText(numbers)}, [this, board, sub, finish](const TAnswer& c) {
                if (!Expect(c, dialect::kBoardPrompt, "BBS RD")) return;
                if (!areas_->AppendBoardBodies(board, sub, SplitMessages(c.lines, "BUL"))) {
                  Fail(TPatrolEnd::StoreFailed, areas_->BoardFile(board, sub, 'M'));
                  return;
                }
                finish();
              }));
              // Then and not Queue: the E from IntoBoard is already waiting, and the messages have
              // to be read before the board is left.
              Then(std::move(read));
            }));
            return inside;
          }, head);
        });
      }
    } else {
      Note(head + ": " + FirstLine(a) + "（MOKファイルに残しました）");
      steps.push_back(Step({"E"}, [this](const TAnswer& b) { Expect(b, dialect::kTopPrompt, "BBS E"); }));
    }
    Then(std::move(steps));
  }));
}

// Reads the reserved numbers with one RD, where 1, 2, 3 and 7 become "RD 1-3,7". The block is
// marked after the bodies are stored, so a wrong prompt or a failed write keeps the reservation.
// `file` is borrowed and must still exist when the answer arrives.
void TPatrolCore::BoardBodies(TReservationFile* file, std::size_t block, int board, const std::vector<int>& numbers) {
  progress_.area = std::string(kBoardCode);
  progress_.room = board;
  const std::string head = "*GO bbs *BUL " + std::to_string(board);
  if (board < 1 || board > 99) {
    Note(head + ": 掲示板の番号が範囲外です（予約は残しました）");
    return;
  }
  IntoBoard(board, 0, [this, file, block, board, numbers] {
    std::vector<TStep> inside;
    inside.push_back(Step({"RD " + NumberListText(numbers)}, [this, file, block, board](const TAnswer& a) {
      if (!Expect(a, dialect::kBoardPrompt, "BBS RD")) return;
      if (!areas_->AppendBoardBodies(board, 0, SplitMessages(a.lines, "BUL"))) {
        Fail(TPatrolEnd::StoreFailed, areas_->BoardFile(board, 0, 'M'));
        return;
      }
      file->MarkDone(block);
    }));
    return inside;
  }, head);
}

}  // namespace engine
