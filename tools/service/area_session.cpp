// The board area, Home Parties and Patios of the stand-in's session.
#include "service/area_session.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "service/area_pages.h"
#include "service/command_words.h"
#include "service/content_folder.h"
#include "service/service_pages.h"

namespace service {
namespace {

// Runs one member's visit as a small state machine: each typed line goes to Input, which picks a
// handler by the current step and returns false when the visit ends. A board visit starts at a
// menu, while a Party or Patio visit must pass an owner step and a password step before its
// commands open. Titles and reads compare record numbers with the member's stored seen number, and
// composing gathers lines until a send command posts them. Nearly all handlers leave the prompt to
// Input, so a step change has to come before the prompt is printed.
constexpr std::size_t kMaxComposeLines = 5000;
constexpr int kMaxThreeDigits = 999;

// Cancelled records are passed over, so numbers 1, 2 and a cancelled 3 give 2. An empty list gives
// 0, which is never above a seen number and so never moves one.
int Newest(const std::vector<TRecord>& records) {
  int newest = 0;
  for (const TRecord& r : records)
    if (!r.cancelled) newest = std::max(newest, r.number);
  return newest;
}

}  // namespace

TAreaSession::TAreaSession(TAreaKind kind, TBoardContent content, std::string memberId, std::string handle,
                           bool expert, TAreaOutput out)
    : kind_(kind),
      content_(std::move(content)),
      memberId_(std::move(memberId)),
      handle_(std::move(handle)),
      expert_(expert),
      out_(std::move(out)) {}

void TAreaSession::Start() {
  if (kind_ == TAreaKind::Board) {
    ShowBoardMenu();
    return;
  }
  out_.line(std::string(kind_ == TAreaKind::Party ? page::kPartyAreaLine : page::kPatioAreaLine));
  step_ = TStep::Owner;
  out_.prompt(page::kOwnerPrompt);
}

// The prompt follows from step_ alone, which lets callers change the step and then call this
// without arguments. Compose prints nothing, so the member can type text lines without a prompt
// between them.
void TAreaSession::Prompt() {
  switch (step_) {
    case TStep::BoardMenu:
    case TStep::SubBoardMenu: out_.prompt(page::kMenuPrompt); break;
    case TStep::Board: out_.prompt(page::kBoardPrompt); break;
    case TStep::Owner: out_.prompt(page::kOwnerPrompt); break;
    case TStep::Password: out_.prompt(page::kAreaPasswordPrompt); break;
    case TStep::Inside:
      out_.prompt(kind_ == TAreaKind::Party ? page::kPartyPrompt
                                            : expert_ ? page::kPatioPromptExpert : page::kPatioPromptNovice);
      break;
    case TStep::Compose: break;
  }
}

bool TAreaSession::Input(std::string_view line) {
  // Composing is tested before the line is split, because message text must reach the body with
  // its case and blanks intact. A text line that is just "E" is therefore stored and does not end
  // the visit.
  if (step_ == TStep::Compose) {
    ComposeLine(line);
    return true;
  }
  auto [word, rest] = SplitCommand(line);
  if (step_ == TStep::Owner) {
    // The word is already upper-cased by SplitCommand, so an owner's ID may be typed in either
    // case. An unknown owner ends the visit instead of asking again.
    std::optional<TClubInfo> club = content_.Club(kind_ == TAreaKind::Party ? TClubKind::Party : TClubKind::Patio, word);
    if (!club) {
      out_.line((kind_ == TAreaKind::Party ? "ホームパーティー " : "パティオ ") + word + " はありません");
      return false;
    }
    // The owner kept here is the key that Records, Seen, SetSeen and posting use later, so it must
    // be set before the Inside step is reached.
    club_ = *club;
    step_ = TStep::Password;
    Prompt();
    return true;
  }
  if (step_ == TStep::Password) {
    // The raw line is compared, not the split word, so case and blanks count. An area whose
    // password is empty can't be entered at all, and a single wrong try ends the visit.
    if (club_.password.empty() || std::string(line) != club_.password) {
      out_.line("パスワードが違います");
      return false;
    }
    step_ = TStep::Inside;
    out_.line(std::string(page::kClubHead) + club_.name);
    out_.line(club_.owner);
    Prompt();
    return true;
  }
  // From here on "E" leaves the whole area, from a sub-board menu or a board as well as from the
  // first menu. An empty line just repeats the prompt.
  if (word == "E" || word.empty()) {
    if (word == "E") return false;
    Prompt();
    return true;
  }
  const bool stay = kind_ == TAreaKind::Board ? BoardInput(word, rest) : ClubInput(word, rest);
  // A command that began a message has moved the step to Compose and gets no prompt here;
  // ComposeLine prints it once the message is finished.
  if (stay && step_ != TStep::Compose) Prompt();
  return stay;
}

// ---- the board area ----

void TAreaSession::ShowBoardMenu() {
  out_.line(std::string(page::kBoardAreaLine));
  std::vector<std::string> entries;
  for (const auto& [n, name] : content_.Boards()) entries.push_back(page::BoardEntry(n, name));
  // Entries are laid out two to a row. With three boards the rows are (1st, 2nd) and (3rd, empty),
  // so an odd count doesn't read past the end.
  for (std::size_t i = 0; i < entries.size(); i += 2)
    out_.line(page::MenuRow(entries[i], i + 1 < entries.size() ? entries[i + 1] : std::string()));
  step_ = TStep::BoardMenu;
  Prompt();
}

// The same number means a board or a sub-board depending on the step, and titles, SAY and RD are
// accepted once a board is open. It always returns true: leaving is handled in Input before this
// is called.
bool TAreaSession::BoardInput(const std::string& word, const std::string& rest) {
  int n = 0;
  if (step_ == TStep::BoardMenu || step_ == TStep::SubBoardMenu) {
    const bool sub = step_ == TStep::SubBoardMenu;
    const std::map<int, std::string> names = sub ? content_.SubBoards(board_) : content_.Boards();
    if (!rest.empty() || !ParseNumber(word, n) || names.count(n) == 0) {
      out_.line("掲示板 " + word + " はありません");
      return true;
    }
    // A board that has sub-boards is not opened itself. Its number is held in board_ while the
    // second menu waits for the sub-board number.
    if (!sub && !content_.SubBoards(n).empty()) {
      board_ = n;
      out_.line(std::string(page::kClassifiedLine));
      std::vector<std::string> entries;
      for (const auto& [m, name] : content_.SubBoards(n)) entries.push_back(page::BoardEntry(m, name));
      for (std::size_t i = 0; i < entries.size(); i += 2)
        out_.line(page::MenuRow(entries[i], i + 1 < entries.size() ? entries[i + 1] : std::string()));
      step_ = TStep::SubBoardMenu;
      return true;
    }
    // Typing 3 for a classified board and then 2 enters (3, 2); typing 5 for an ordinary board
    // enters (5, 0). Sub 0 stands for the board itself throughout the content calls.
    EnterBoard(sub ? board_ : n, sub ? n : 0);
    return true;
  }
  if (word == "TI") {
    BoardTitles();
  } else if (word == "SAY") {
    StartCompose(0);
  } else if (word == "RD") {
    ReadRecords(content_.BoardRecords(board_, sub_), rest, false);
  } else {
    out_.line("コマンドが違います: " + word);
  }
  return true;
}

void TAreaSession::EnterBoard(int board, int sub) {
  board_ = board;
  sub_ = sub;
  // Boards and SubBoards return maps by value, so indexing touches a temporary, and the name has
  // to be copied before that temporary goes away.
  const std::string name = sub == 0 ? content_.Boards()[board] : content_.SubBoards(board)[sub];
  out_.line(page::BoardLine(board, sub, name));
  step_ = TStep::Board;
}

// Listing titles is what moves a board's seen number; RD on a board leaves it alone. With seen 4
// and records 3, 5 and a cancelled 6, title 5 is shown and the number becomes 5.
void TAreaSession::BoardTitles() {
  const std::vector<TRecord> records = content_.BoardRecords(board_, sub_);
  const int seen = content_.BoardSeen(memberId_, board_, sub_);
  int shown = 0;
  for (const TRecord& r : records) {
    if (r.cancelled || r.number <= seen) continue;
    out_.line(page::TitleLine(r));
    ++shown;
  }
  if (shown == 0) out_.line("新しい発言はありません");
  // The number is written just when it grows, so a listing with nothing new leaves the stored file
  // untouched.
  if (Newest(records) > seen) content_.SetBoardSeen(memberId_, board_, sub_, Newest(records));
}

// ---- Home Party and Patio ----

std::vector<TRecord> TAreaSession::Records() const {
  return content_.ClubRecords(kind_ == TAreaKind::Party ? TClubKind::Party : TClubKind::Patio, club_.owner);
}

int TAreaSession::Seen() const {
  return content_.ClubSeen(kind_ == TAreaKind::Party ? TClubKind::Party : TClubKind::Patio, club_.owner, memberId_);
}

void TAreaSession::SetSeen(int number) {
  content_.SetClubSeen(kind_ == TAreaKind::Party ? TClubKind::Party : TClubKind::Patio, club_.owner, memberId_, number);
}

// The two kinds share RD but differ in the rest: a Party writes with WRITE, a Patio with SAY, TI
// and RE. RE without a plain number falls through to the wrong-command line.
bool TAreaSession::ClubInput(const std::string& word, const std::string& rest) {
  int n = 0;
  if (word == "RD") {
    // "RD": the new messages; "RD ALL": every one; "RD <list>" (Patio).
    ReadRecords(Records(), Upper(rest) == "ALL" ? std::string() : rest, rest.empty());
  } else if (word == "TI" && kind_ == TAreaKind::Patio) {
    ClubTitles();
  } else if (word == "WRITE" && kind_ == TAreaKind::Party) {
    StartCompose(0);
  } else if (word == "SAY" && kind_ == TAreaKind::Patio) {
    StartCompose(0);
  } else if (word == "RE" && kind_ == TAreaKind::Patio && ParseNumber(rest, n)) {
    StartCompose(n);
  } else {
    out_.line("コマンドが違います: " + word);
  }
  return true;
}

void TAreaSession::ClubTitles() {
  const std::vector<TRecord> records = Records();
  const int seen = Seen();
  int shown = 0;
  for (const TRecord& r : records) {
    if (r.cancelled || r.number <= seen) continue;
    out_.line(page::TitleLine(r));
    ++shown;
  }
  if (shown == 0) out_.line("新しい発言はありません");
  if (Newest(records) > seen) SetSeen(Newest(records));
}

// `list` empty: every message (or, with `onlyNew`, those above the member's seen number, which then
// moves to the newest).
void TAreaSession::ReadRecords(const std::vector<TRecord>& records, const std::string& list, bool onlyNew) {
  std::vector<int> numbers;
  if (!list.empty() && !ParseNumberList(list, numbers)) {
    out_.line("RD には番号を 1,3,5-9 のように指定してください");
    return;
  }
  const int newest = Newest(records);
  const int seen = onlyNew ? Seen() : 0;
  // These point into the caller's records, so that vector must stay alive and unchanged until the
  // output loop is done.
  std::vector<const TRecord*> found;
  std::string missing;
  auto find = [&records](int number) -> const TRecord* {
    for (const TRecord& r : records)
      if (r.number == number && !r.cancelled) return &r;
    return nullptr;
  };
  if (list.empty()) {
    for (const TRecord& r : records)
      if (!r.cancelled && r.number > seen) found.push_back(&r);
  } else {
    for (int n : numbers) {
      if (const TRecord* r = find(n)) {
        found.push_back(r);
      } else {
        missing += (missing.empty() ? "" : ",") + std::to_string(n);
      }
    }
  }
  // Notices before the first header, so that none lands inside a captured message.
  if (!missing.empty()) out_.line("ありません: " + missing);
  if (found.empty() && list.empty()) out_.line("新しい書き込みはありません");
  for (const TRecord* r : found) {
    std::vector<std::string> lines;
    switch (kind_) {
      case TAreaKind::Board: lines = page::MessageLines(*r, newest, true); break;
      case TAreaKind::Party: lines = page::PartyLines(*r); break;
      case TAreaKind::Patio: lines = page::PatioLines(*r, newest); break;
    }
    for (std::string& l : lines) out_.line(std::move(l));
  }
  // Saved after the messages have gone out, and never lowered. The club's seen number is used
  // here, so onlyNew must not be passed for a board.
  if (onlyNew && newest > seen) SetSeen(newest);
}

// Clears what the previous message left behind before anything else, since the members are reused
// for each message. A reply number of 0 means no reply and skips the lookup.
void TAreaSession::StartCompose(int reply) {
  reply_ = reply;
  started_ = false;
  subject_.clear();
  body_.clear();
  const std::vector<TRecord> records = Records();
  if (reply > 0 && std::none_of(records.begin(), records.end(), [reply](const TRecord& r) { return r.number == reply; })) {
    out_.line(std::to_string(reply) + " はありません");
    Prompt();
    return;
  }
  step_ = TStep::Compose;
  out_.line("本文を入力してください（/POST か /E で送信）");
}

void TAreaSession::ComposeLine(std::string_view line) {
  if (line == "/POST" || line == "/E") {
    // The step goes back first, because Prompt prints nothing while it is Compose.
    step_ = kind_ == TAreaKind::Board ? TStep::Board : TStep::Inside;
    TRecord record;
    record.from = memberId_;
    record.handle = handle_;
    record.subject = subject_;
    record.comment = reply_;
    record.body = body_;
    const std::vector<TRecord> records =
        kind_ == TAreaKind::Board ? content_.BoardRecords(board_, sub_) : Records();
    // The body stops growing at 5001 lines, one past the limit, and that extra line is what tells
    // a message that is too long from one of exactly 5000.
    if (body_.size() > kMaxComposeLines) {
      out_.line("本文が長すぎます。送信を中止しました");
    } else if (kind_ != TAreaKind::Patio && Newest(records) >= kMaxThreeDigits) {
      // Board and Home Party headers have three columns for the number.
      out_.line("書き込みがいっぱいです。登録を中止しました");
    } else {
      // The number shown comes from the stored record, as the content assigns it on posting; the
      // record built here carries none.
      std::optional<TRecord> stored =
          kind_ == TAreaKind::Board
              ? content_.PostBoard(board_, sub_, record)
              : content_.PostClub(kind_ == TAreaKind::Party ? TClubKind::Party : TClubKind::Patio, club_.owner, record);
      out_.line(stored ? "発言番号 " + std::to_string(stored->number) + " で登録しました" : "登録できませんでした");
    }
    Prompt();
    return;
  }
  // Header lines count just before the first body line. Once started_ is set, a later "SUB:" or
  // "#3" is ordinary text.
  if (!started_) {
    // A Home Party's "#n subject" answers message n; a Patio's "SUB:" gives the subject.
    if (kind_ == TAreaKind::Party && line.starts_with("#") && subject_.empty()) {
      const std::string text(line.substr(1));
      // For "#12 Hello" the blank is at 2, giving reply 12 and subject "Hello". For "#12" there is
      // no blank, so the whole text is the number and the subject stays empty. "#abc" fails to
      // parse and becomes body text.
      const std::size_t blank = text.find(' ');
      int n = 0;
      if (ParseNumber(text.substr(0, blank), n)) {
        reply_ = n;
        subject_ = blank == std::string::npos ? std::string() : text.substr(blank + 1);
        return;
      }
    }
    if (kind_ != TAreaKind::Party && line.starts_with("SUB:") && subject_.empty()) {
      subject_ = std::string(line.substr(4));
      return;
    }
    started_ = true;
  }
  if (body_.size() <= kMaxComposeLines) body_.emplace_back(line);
}

}  // namespace service
