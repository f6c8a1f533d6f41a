// The stand-in's session dialect: login, the top menu, forums with rooms, the board and libraries,
// mail, composing, logout.
#include "service/service_session.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>

#include "service/area_pages.h"
#include "service/command_words.h"
#include "service/service_pages.h"
#include "service/topic_content.h"
#include "settings/member_id.h"
#include "store/log_store.h"

namespace service {
namespace {

// Turns one member's input lines into pages of text, without touching the network: the server
// calls Start once, then Input for each line, and fetches the bytes with TakeOutput after each.
// level_ says where the member is and so which method handles the next line. Text goes through
// Line and RawPrompt, which queue it in pending_ while paging may stop it, and Pump moves it to
// out_. A command that prints must therefore end in Prompt, RawPrompt or Pump, or its last lines
// stay queued.
constexpr int kMaxLoginTries = 3;
constexpr std::size_t kShortMailLines = 300;  // longer mail needs *MEXP
constexpr std::size_t kMaxComposeLines = 5000;
// MailHeader has two columns for the index, which 99 just fills.
constexpr int kMaxMailsPerRead = 99;

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

const TRecord* Find(const std::vector<TRecord>& records, int number) {
  // A cancelled message counts as missing. The pointer leads into the caller's vector, so that
  // vector must stay alive and unchanged while the pointer is used.
  for (const TRecord& r : records)
    if (r.number == number && !r.cancelled) return &r;
  return nullptr;
}

int Newest(const std::vector<TRecord>& records) {
  // Stays 0 for an empty list or one with only cancelled messages; no order of the records is
  // assumed.
  int newest = 0;
  for (const TRecord& r : records)
    if (!r.cancelled) newest = std::max(newest, r.number);
  return newest;
}

}  // namespace

TSession::TSession(TContent& content, TServiceSettings settings)
    : content_(content), settings_(std::move(settings)), member_(content.Root()) {}

void TSession::Start() {
  connectedAt_ = static_cast<long>(std::time(nullptr));
  Line("");
  Line(settings_.name);
  RawPrompt("ID:");
}

std::string TSession::TakeOutput() {
  // Swapping leaves out_ empty, so no byte is handed over twice.
  std::string out;
  out.swap(out_);
  return out;
}

// A line may skip the queue only if nothing waits before it and no page stop can occur, which
// takes expert mode or a page length of 0 or less. Passing queued lines would put the text out of
// order.
bool TSession::Direct() const { return pending_.empty() && !paused_ && (!Novice() || settings_.pageLines <= 0); }

void TSession::Line(std::string text) {
  if (Direct()) {
    AppendLine(text);
    return;
  }
  pending_.push_back({std::move(text), false});
}

void TSession::Lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (Direct()) {
      AppendLine(line);
    } else {
      Line(line);
    }
  }
}

void TSession::AppendLine(std::string_view text) {
  out_ += text;
  out_ += "\r\n";
  ++linesSincePrompt_;
}

void TSession::RawPrompt(std::string_view prompt) {
  // A prompt always takes the queue, so it comes after the lines still waiting, even across a page
  // stop.
  pending_.push_back({std::string(prompt), true});
  Pump();
}

void TSession::Prompt() {
  switch (level_) {
    case TLevel::Top: RawPrompt(page::kTopPrompt); break;
    case TLevel::Forum:
      // The forum prompt always follows the forum's title line, whose last word is the code.
      Line(page::ForumTitleLine(forum_.name, forum_.code));
      RawPrompt(page::kForumPrompt);
      break;
    case TLevel::Room: RawPrompt(Novice() ? page::kRoomPromptNovice : page::kRoomPromptExpert); break;
    case TLevel::Board: RawPrompt(page::kBoardPrompt); break;
    case TLevel::Mail: RawPrompt(page::kMailPrompt); break;
    default: Pump(); break;
  }
}

void TSession::Pump() {
  while (!pending_.empty() && !paused_) {
    TItem& item = pending_.front();
    if (item.prompt) {
      out_ += item.text;
      linesSincePrompt_ = 0;
    } else {
      // With a page length of 20, the 21st line since the last prompt brings the more prompt and
      // stays at the front of the queue for the next Pump. A prompt never causes a stop, so a page
      // of exactly 20 lines ends with its own prompt. The Ended level must not stop either: Input
      // returns at once there, and nothing could resume the page.
      if (Novice() && level_ != TLevel::Id && level_ != TLevel::Password && level_ != TLevel::Ended &&
          settings_.pageLines > 0 &&
          linesSincePrompt_ >= settings_.pageLines) {
        out_ += page::kMorePrompt;
        paused_ = true;
        return;
      }
      AppendLine(item.text);
    }
    pending_.pop_front();
  }
}

void TSession::Input(std::string_view line) {
  if (level_ == TLevel::Ended) return;
  // The password is never echoed; every other line is, after its prompt.
  const bool secret = level_ == TLevel::Password || level_ == TLevel::Secret ||
                      (level_ == TLevel::Area && area_ && area_->SecretInput());
  out_ += (secret ? std::string() : std::string(line)) + "\r\n";
  // Comes before the level switch: level_ may already belong to a prompt that is still queued, so
  // a line typed at the more prompt must only resume the page. Its content is ignored, LOGOUT
  // included.
  if (paused_) {
    paused_ = false;
    linesSincePrompt_ = 0;
    Pump();
    return;
  }
  switch (level_) {
    case TLevel::Id:
      typedId_ = Upper(line);
      RawPrompt("Password:");
      level_ = TLevel::Password;
      return;
    case TLevel::Password: Login(line); return;
    case TLevel::Compose: ComposeLine(line); return;
    case TLevel::MailDelete: AnswerMailDelete(line); return;
    case TLevel::Area:
      // A secret line is not read as a command, so a password that spells LOGOUT still reaches the
      // area.
      if (!secret && SplitCommand(line).first == "LOGOUT") {
        Logout();
      } else if (!area_->Input(line)) {
        area_.reset();
        level_ = TLevel::Top;
        Prompt();
      }
      return;
    case TLevel::OwnArea: AreaInput(line); return;
    case TLevel::Secret: SecretInput(line); return;
    default: Command(line); return;
  }
}

void TSession::Login(std::string_view password) {
  std::optional<TAccount> account = content_.Account(typedId_);
  // An account with an empty password cannot be used to log in, and an unknown ID gets the same
  // answer as a wrong password.
  if (account && !account->password.empty() && account->password == password) {
    account_ = *account;
    level_ = TLevel::Top;
    Line("ようこそ " + account_.handle + " さん（" + account_.id + "）");
    Line(NowStamp() + " に接続しました");
    LoginNotices();
    Prompt();
    return;
  }
  Line("ＩＤまたはパスワードが違います");
  // The first two failures ask for the ID again; the third ends the session.
  if (++failedLogins_ >= kMaxLoginTries) {
    Line("接続を終了します");
    level_ = TLevel::Ended;
    Pump();
    return;
  }
  level_ = TLevel::Id;
  RawPrompt("ID:");
}

void TSession::Command(std::string_view line) {
  auto [word, rest] = SplitCommand(line);
  if (word.empty()) {
    Prompt();
    return;
  }
  if (word == "LOGOUT") {
    Logout();
    return;
  }
  switch (level_) {
    case TLevel::Top: TopCommand(word, rest); return;
    case TLevel::Forum: ForumCommand(word, rest); return;
    case TLevel::Room:
    case TLevel::Board: RoomCommand(word, rest); return;
    case TLevel::Mail: MailCommand(word, rest); return;
    default: return;
  }
}

void TSession::TopCommand(const std::string& word, const std::string& rest) {
  if (word == "GO") {
    EnterForum(Upper(rest));
    return;
  }
  if (word == "BBS" || word == "HP" || word == "PATIO") {
    EnterArea(word == "BBS" ? TAreaKind::Board : word == "HP" ? TAreaKind::Party : TAreaKind::Patio);
    return;
  }
  if (MemberCommand(word, rest)) return;
  if (word == "MAIL") {
    level_ = TLevel::Mail;
  } else if (word == "NEWFORUM") {
    auto [code, handle] = SplitCommand(rest);
    std::optional<TForumInfo> forum = content_.Forum(code);
    if (!forum) {
      Line("フォーラム " + code + " はありません");
    } else if (handle.empty() || handle.size() > 16 || handle[0] == '*' || handle[0] == '#') {
      // A handle holds 1 to 16 bytes, the width MessageHeader gives it, and may not start with '*'
      // or '#'.
      Line("ハンドルが正しくありません");
    } else if (content_.Join(forum->code, account_.id, handle)) {
      Line(forum->code + " に入会しました（ハンドル " + handle + "）");
    } else {
      Line("入会を記録できませんでした");
    }
  } else if (word == "EXPERT") {
    // Any argument but OFF, even none, turns expert mode on.
    account_.expert = Upper(rest) != "OFF";
    Line(account_.expert ? "エキスパートモードにしました" : "ノービスモードにしました");
  } else {
    Line("コマンドが違います: " + word);
  }
  Prompt();
}

void TSession::EnterArea(TAreaKind kind) {
  // The area writes through this session's Line and RawPrompt, so its pages are queued and stopped
  // like the others. The callbacks hold this, so the session must stay at one address; the server
  // keeps it behind a unique_ptr, which lets the connection move within its vector.
  TAreaOutput out{[this](std::string text) { Line(std::move(text)); },
                  [this](std::string_view prompt) { RawPrompt(prompt); }};
  area_ = std::make_unique<TAreaSession>(kind, TBoardContent(content_.Root()), account_.id, account_.handle,
                                         account_.expert, std::move(out));
  level_ = TLevel::Area;
  area_->Start();
}

void TSession::EnterForum(const std::string& code) {
  std::optional<TForumInfo> forum = content_.Forum(code);
  if (!forum) {
    Line("フォーラム " + code + " はありません");
    Prompt();
    return;
  }
  // The refusals come before forum_ and level_ are set, so the member stays at the top menu.
  if (settings_.faults.crowded.count(forum->code) != 0) {
    Line("フォーラム " + forum->code + " は混み合っています。しばらくしてからご利用ください");
    Prompt();
    return;
  }
  if (ForumDivided(forum->code)) return;
  forum_ = *forum;
  level_ = TLevel::Forum;
  Line(page::ForumTitleLine(forum_.name, forum_.code));
  if (TTopicContent topics(content_.Root()); topics.IsTopicForum(forum_.code)) {
    // A special-board forum: its topics instead of rooms.
    Line(std::string(page::kTopicMenuHead));
    Lines(TopicMenuRows(topics.Children(forum_.code, {})));
    Prompt();
    return;
  }
  Line(std::string(page::kForumMenuLine));
  if (!content_.MemberHandle(forum_.code, account_.id)) Line("（このフォーラムには入会していません）");
  RoomList();
  Prompt();
}

void TSession::RoomList() {
  Line(std::string(logstore::kRoomListHeader));
  for (const auto& [room, name] : forum_.rooms) {
    const std::vector<TRecord>& records = content_.Room(forum_.code, room);
    // seen is used as the highest number the member has seen: with messages 1 to 5, 4 cancelled
    // and seen at 3, the row shows 4 messages and 1 unread.
    const int seen = content_.Unread(forum_.code, account_.id, room);
    int count = 0;
    int unread = 0;
    std::string date;
    for (const TRecord& r : records) {
      if (r.cancelled) continue;
      ++count;
      if (r.number > seen) ++unread;
      // The last live record wins, so this is the newest date only while the records are in order
      // of date; with none it stays empty and the row shows dashes.
      date = r.date.substr(0, 8);
    }
    Line(page::RoomListRow(room, count, unread, date, name));
  }
}

void TSession::ForumCommand(const std::string& word, const std::string& rest) {
  int number = 0;
  // EnterRoom and StartCompose finish the output themselves, so their branches return; the lists
  // and messages fall through to the Prompt at the end, which shows the level set by then.
  if (word == "MES" && rest.empty()) {
    RoomList();
  } else if (word == "MES") {
    if (ParseNumber(rest, number) && forum_.rooms.count(number) != 0) {
      EnterRoom(number);
      return;
    }
    Line("会議室 " + rest + " はありません");
  } else if (word == "BBS") {
    // The board is handled as a room with a fixed number, so RoomCommand serves both.
    level_ = TLevel::Board;
    room_ = logstore::kBoardRoom;
  } else if (word == "TOPIC" && TTopicContent(content_.Root()).IsTopicForum(forum_.code)) {
    TopicCommand(rest);
    return;
  } else if (word == "LIB" && rest.empty()) {
    LibraryList();
  } else if (word == "LIB") {
    LibraryFiles(rest);
  } else if (word == "DOWN") {
    Download(rest);
  } else if (word == "HOSOKU") {
    Hosoku(rest);
  } else if (word == "SYSOP") {
    StartCompose(TCompose::SysopMail);
    return;
  } else if (word == "UP") {
    StartUpload(rest);
    return;
  } else if (word == "CHGHANDLE") {
    if (!content_.MemberHandle(forum_.code, account_.id)) {
      Line("このフォーラムには入会していません");
    } else if (rest.empty() || rest.size() > 16 || rest[0] == '*' || rest[0] == '#') {
      Line("ハンドルが正しくありません");
    } else if (content_.Join(forum_.code, account_.id, rest)) {
      Line("ハンドルを " + rest + " に変更しました");
    } else {
      Line("ハンドルを変更できませんでした");
    }
  } else if (word == "QUIT") {
    if (content_.MemberHandle(forum_.code, account_.id) && content_.Withdraw(forum_.code, account_.id)) {
      Line(forum_.code + " を退会しました");
    } else {
      Line("このフォーラムには入会していません");
    }
    level_ = TLevel::Top;
  } else if (word == "E") {
    level_ = TLevel::Top;
  } else {
    Line("コマンドが違います: " + word);
  }
  Prompt();
}

void TSession::EnterRoom(int room) {
  room_ = room;
  level_ = TLevel::Room;
  // Callers check first that the room exists; rooms[room] would add an empty name for an unknown
  // number.
  Line(page::RoomLine(forum_.code, room, forum_.rooms[room]));
  Prompt();
}

void TSession::LibraryList() {
  Line(std::string(logstore::kLibraryListHeader));
  for (const auto& [library, name] : forum_.libraries) {
    const std::vector<TRecord> files = content_.Library(forum_.code, library);
    std::string date;
    for (const TRecord& f : files) date = f.date.substr(0, 8);
    Line(page::LibraryRow(library, static_cast<int>(files.size()), date, name));
  }
}

void TSession::LibraryFiles(const std::string& rest) {
  int library = 0;
  if (!ParseNumber(rest, library) || forum_.libraries.count(library) == 0) {
    Line("ライブラリ " + rest + " はありません");
    return;
  }
  Line("ライブラリ " + std::to_string(library) + "  " + forum_.libraries[library]);
  for (const TRecord& f : content_.Library(forum_.code, library)) {
    const std::optional<std::string> bytes = content_.LibraryFile(forum_.code, library, f.name);
    Line(page::LibraryFileLine(f, bytes ? static_cast<long>(bytes->size()) : 0));
  }
}

void TSession::Download(const std::string& rest) {
  auto [libraryText, fileText] = SplitCommand(rest);
  int library = 0;
  int number = 0;
  if (!ParseNumber(libraryText, library) || !ParseNumber(fileText, number)) {
    Line("DOWN にはライブラリ番号とファイル番号を指定してください");
    return;
  }
  const std::vector<TRecord> files = content_.Library(forum_.code, library);
  const TRecord* file = Find(files, number);
  std::optional<std::string> bytes;
  if (file != nullptr) bytes = content_.LibraryFile(forum_.code, library, file->name);
  if (!bytes) {
    Line("ファイル " + libraryText + " " + fileText + " はありません");
    return;
  }
  // The head line gives the file's byte count, not the length of the base64 text: 100 bytes make
  // 136 characters on two lines.
  Line("*BPL " + file->name + " " + std::to_string(bytes->size()));
  Lines(page::Base64Lines(*bytes));
  Line("*BPL END");
}

void TSession::Hosoku(const std::string& rest) {
  auto [libraryText, fileText] = SplitCommand(rest);
  int library = 0;
  int number = 0;
  const TRecord* file = nullptr;
  // Declared out here because file points into it after the block ends.
  std::vector<TRecord> files;
  if (ParseNumber(libraryText, library) && ParseNumber(fileText, number)) {
    files = content_.Library(forum_.code, library);
    file = Find(files, number);
  }
  if (file == nullptr) {
    Line("ファイル " + libraryText + " " + fileText + " はありません");
    return;
  }
  const std::optional<std::string> bytes = content_.LibraryFile(forum_.code, library, file->name);
  Lines(page::HosokuLines(library, *file, bytes ? static_cast<long>(bytes->size()) : 0));
}

void TSession::RoomCommand(const std::string& word, const std::string& rest) {
  if (word == "TI") {
    Titles(rest);
  } else if (word == "RD") {
    Read(rest);
  } else if (word == "MES" && level_ == TLevel::Room) {
    int number = 0;
    if (ParseNumber(rest, number) && forum_.rooms.count(number) != 0) {
      EnterRoom(number);
      return;
    }
    Line("会議室 " + rest + " はありません");
  } else if (word == "SAY") {
    StartCompose(level_ == TLevel::Board ? TCompose::BoardPost : TCompose::Post);
    return;
  } else if (word == "RE" && level_ == TLevel::Room) {
    int number = 0;
    if (!ParseNumber(rest, number)) {
      Line("RE には発言番号を指定してください");
    } else {
      // Whether the number exists is not checked until FinishCompose, after the text has been
      // typed.
      StartCompose(TCompose::Reply, number);
      return;
    }
  } else if (word == "DEL") {
    CancelMessages(rest);
  } else if (word == "E") {
    level_ = TLevel::Forum;
  } else {
    Line("コマンドが違います: " + word);
  }
  Prompt();
}

void TSession::Titles(const std::string& rest) {
  const std::vector<TRecord>& records = content_.Room(forum_.code, CurrentRoom());
  // By default the list starts after the last seen message; RC with a number sets another start.
  int from = content_.Unread(forum_.code, account_.id, CurrentRoom()) + 1;
  auto [word, number] = SplitCommand(rest);
  if (word == "RC" && !ParseNumber(number, from)) {
    Line("RC には発言番号を指定してください");
    return;
  }
  if (!word.empty() && word != "RC") {
    Line("TI には RC と番号を指定できます");
    return;
  }
  int shown = 0;
  for (const TRecord& r : records) {
    if (r.cancelled || r.number < from) continue;
    Line(page::TitleLine(r));
    ++shown;
  }
  if (shown == 0) Line("新しい発言はありません");
  const int newest = Newest(records);
  // The mark only moves forward: with seen at 10 and newest 15, a plain TI lists 11 to 15 and sets
  // 15, while a later RC 3 lists from 3 and leaves 15.
  if (newest > content_.Unread(forum_.code, account_.id, CurrentRoom()))
    content_.SetUnread(forum_.code, account_.id, CurrentRoom(), newest);
}

void TSession::Read(const std::string& rest) {
  std::vector<int> numbers;
  if (!ParseNumberList(rest, numbers)) {
    Line("RD には発言番号を 1,3,5-9 のように指定してください");
    return;
  }
  const std::vector<TRecord>& records = content_.Room(forum_.code, CurrentRoom());
  const int newest = Newest(records);
  // All numbers are looked up first, so that the missing ones are known before any message is
  // printed. Reading leaves the seen mark alone; Titles moves it.
  std::vector<const TRecord*> found;
  std::vector<int> missing;
  for (int n : numbers) {
    const TRecord* r = Find(records, n);
    if (r != nullptr) {
      found.push_back(r);
    } else {
      missing.push_back(n);
    }
  }
  // Before the first header, so that the notice never ends up inside a captured message.
  if (!missing.empty()) Line("ありません: " + NumbersText(missing));
  for (const TRecord* r : found) Lines(page::MessageLines(*r, newest, level_ == TLevel::Board));
}

void TSession::CancelMessages(const std::string& rest) {
  std::vector<int> numbers;
  if (!ParseNumberList(rest, numbers)) {
    Line("DEL には発言番号を指定してください");
    return;
  }
  for (int n : numbers) {
    switch (content_.Cancel(forum_.code, CurrentRoom(), n, account_.id)) {
      case TContent::TCancel::Done: Line(std::to_string(n) + " を取り消しました"); break;
      case TContent::TCancel::NotFound: Line(std::to_string(n) + " はありません"); break;
      case TContent::TCancel::NotOwn: Line(std::to_string(n) + " は他の会員の発言なので取り消せません"); break;
      case TContent::TCancel::Failed: Line(std::to_string(n) + " を取り消せませんでした"); break;
    }
  }
}

void TSession::MailCommand(const std::string& word, const std::string& rest) {
  if (word == "RD") {
    ReadMail(Upper(rest) == "ALL");
    return;
  }
  if (word == "SEND") {
    StartCompose(TCompose::Mail);
    return;
  }
  if (word == "E") {
    level_ = TLevel::Top;
  } else {
    Line("コマンドが違います: " + word);
  }
  Prompt();
}

void TSession::ReadMail(bool all) {
  std::vector<TRecord> box = content_.MailBox(account_.id);
  lastReadMail_.clear();
  int index = 0;
  for (TRecord& mail : box) {
    // Mail beyond the 99th keeps its unread flag: of 120 unread, one RD shows 99 and the next
    // shows 21.
    if ((!all && mail.read) || index >= kMaxMailsPerRead) continue;
    Lines(page::MailLines(++index, mail));
    mail.read = true;
    // Numbers, not indexes: AnswerMailDelete loads the box again, where positions may have
    // changed.
    lastReadMail_.push_back(mail.number);
  }
  if (index == 0) {
    Line(all ? "メールはありません" : "新しいメールはありません");
    Prompt();
    return;
  }
  content_.WriteMailBox(account_.id, box);
  level_ = TLevel::MailDelete;
  RawPrompt(page::kMailDeletePrompt);
}

void TSession::AnswerMailDelete(std::string_view line) {
  const std::string answer = SplitCommand(line).first;
  std::set<int> remove;
  // 1 removes every mail shown by the last RD, 2 the last of them; other answers, an empty line
  // too, keep all.
  if (answer == "1") remove.insert(lastReadMail_.begin(), lastReadMail_.end());
  if (answer == "2" && !lastReadMail_.empty()) remove.insert(lastReadMail_.back());
  if (!remove.empty()) {
    // Loaded again instead of kept from ReadMail, so that mail arriving in between is not
    // overwritten.
    std::vector<TRecord> box = content_.MailBox(account_.id);
    std::erase_if(box, [&remove](const TRecord& m) { return remove.count(m.number) != 0; });
    if (content_.WriteMailBox(account_.id, box)) {
      Line(std::to_string(remove.size()) + " 通を削除しました");
    } else {
      Line("メールを削除できませんでした");
    }
  }
  level_ = TLevel::Mail;
  Prompt();
}

void TSession::StartCompose(TCompose kind, int target) {
  composeKind_ = kind;
  // Must be saved before level_ changes; FinishCompose goes back to it.
  composeReturn_ = level_;
  composeTarget_ = target;
  composeLong_ = false;
  composeStarted_ = false;
  composeTooLong_ = false;
  composeSubject_.clear();
  composeTo_.clear();
  composeBody_.clear();
  level_ = TLevel::Compose;
  Line("本文を入力してください（/POST か /E で送信）");
  Pump();
}

void TSession::ComposeLine(std::string_view line) {
  // Only these exact lines end the text; "/post" in small letters becomes body text.
  if (line == "/POST" || line == "/E") {
    FinishCompose();
    return;
  }
  // Header lines count only ahead of the body: "*MEXP", "TO:ABC01234", "SUB:hi", "hello" give a
  // long mail with one recipient, the subject "hi" and a one-line body. The first line that fits
  // no header starts the body, a second SUB: after a filled subject included, and from then on
  // header words are plain text.
  if (!composeStarted_) {
    if (composeKind_ == TCompose::Mail && line == "*MEXP" && composeSubject_.empty() && composeTo_.empty()) {
      composeLong_ = true;
      return;
    }
    if (line.starts_with("SUB:") && composeSubject_.empty()) {
      composeSubject_ = std::string(line.substr(4));
      return;
    }
    if (composeKind_ == TCompose::Mail && line.starts_with("TO:")) {
      composeTo_.push_back(Upper(SplitCommand(line.substr(3)).first));
      return;
    }
    composeStarted_ = true;
  }
  if (composeBody_.size() >= kMaxComposeLines) {
    // Later lines are swallowed until the end mark, so they are not run as commands; FinishCompose
    // then refuses the whole text.
    composeTooLong_ = true;
    return;
  }
  composeBody_.emplace_back(line);
}

void TSession::FinishCompose() {
  // Restored first because the ways out call Prompt, which prints by level_.
  level_ = composeReturn_;
  TRecord record;
  record.from = account_.id;
  record.subject = composeSubject_;
  record.body = composeBody_;
  if (composeTooLong_) {
    Line("本文が長すぎます。送信を中止しました");
    Prompt();
    return;
  }
  if (composeKind_ == TCompose::Mail || composeKind_ == TCompose::SysopMail) {
    std::vector<std::string> to = composeTo_;
    if (composeKind_ == TCompose::SysopMail) to = {forum_.sysop};
    record.handle = account_.handle;
    record.date = NowStamp();
    // All recipients are checked before the first delivery, so one unknown ID stops the mail for
    // everybody.
    std::string unknown;
    for (const std::string& id : to)
      if (!content_.Account(id)) unknown += (unknown.empty() ? "" : " ") + (id.empty() ? std::string("（なし）") : id);
    if (to.empty()) {
      Line("あて先がありません。送信を中止しました");
    } else if (!unknown.empty()) {
      Line("あて先 " + unknown + " は登録されていません。送信を中止しました");
    } else if (composeKind_ == TCompose::Mail && !composeLong_ && record.body.size() > kShortMailLines) {
      // 300 lines still pass without *MEXP, 301 do not; mail to the sysop has no such limit.
      Line("本文が300行を超えています。*MEXP を付けて送ってください。送信を中止しました");
    } else {
      std::string list;
      for (const std::string& id : to) list += (list.empty() ? "" : " ") + id;
      record.to = list;
      bool ok = true;
      // Deliver stands before "&& ok" so that it runs for each recipient even after one has
      // failed.
      for (const std::string& id : to) ok = content_.Deliver(id, record) && ok;
      if (ok && composeKind_ == TCompose::Mail) member_.AddSent(account_.id, record);  // the sent-mail book
      Line(ok ? "メールを送信しました（あて先 " + std::to_string(to.size()) + " 件）" : "メールを送信できませんでした");
    }
    Prompt();
    return;
  }
  const int room = composeKind_ == TCompose::BoardPost ? logstore::kBoardRoom : room_;
  // A mail carries the account's handle, a post the one the member has in this forum; without
  // membership there is none and the post is refused.
  std::optional<std::string> handle = content_.MemberHandle(forum_.code, account_.id);
  if (!handle) {
    Line("このフォーラムには入会していないので登録できません");
    Prompt();
    return;
  }
  record.handle = *handle;
  if (composeKind_ == TCompose::TopicPost) {
    FinishTopicCompose(std::move(record));
    return;
  }
  if (composeKind_ == TCompose::Reply) {
    // Find also rejects a cancelled target, including one cancelled while the reply was being
    // written.
    if (Find(content_.Room(forum_.code, room), composeTarget_) == nullptr) {
      Line(std::to_string(composeTarget_) + " はありません。登録を中止しました");
      Prompt();
      return;
    }
    record.comment = composeTarget_;
  }
  // BoardHeader has three columns for the number, which 999 fills.
  if (room == logstore::kBoardRoom && Newest(content_.Room(forum_.code, room)) >= 999) {
    Line("掲示板がいっぱいです。登録を中止しました");
    Prompt();
    return;
  }
  std::optional<TRecord> stored = content_.Post(forum_.code, room, record);
  Line(stored ? "発言番号 " + std::to_string(stored->number) + " で登録しました" : "登録できませんでした");
  Prompt();
}

void TSession::Logout() {
  const std::string stamp = NowStamp();
  const long minutes = (static_cast<long>(std::time(nullptr)) - connectedAt_) / 60;
  // The stamp's date and "HH:MM" parts are split here, and the seconds are always written as 00.
  Line(page::LogoutLine(account_.id, stamp.substr(0, 8), stamp.substr(9) + ":00", minutes));
  Line("ご利用ありがとうございました");
  // Set before Pump, so the farewell is not held at a page stop; the server asks Ended after this
  // input and closes once everything is sent.
  level_ = TLevel::Ended;
  Pump();
}

}  // namespace service
