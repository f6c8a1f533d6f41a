// The patrol's flow: preparing, the steps in flight, logging in and out, mail and the
// service-level reservations, the end and its records.
#include "dll/engine/patrol_core.h"

#include <algorithm>

#include "dll/engine/mail_split.h"
#include "dll/engine/patrol_answers.h"
#include "dll/engine/session_dialect.h"
#include "dll/message_text.h"
#include "helpers/text_routines.h"
#include "mok/mok_language.h"
#include "platform/dosfs/dosfs.h"
#include "resources/message_ids.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Applies only while pipelined_ is set; otherwise one step is in flight at a time. With 32
// unanswered steps Pump stops, and goes on after HandleAnswers has taken one off.
constexpr std::size_t kMaxInFlight = 32;

// Options this engine reads but does not act on: noted once, so that nothing passes in silence.
struct TIgnoredOption {
  // A pointer to a member, so that Prepare can test each option of the table in one loop with
  // `plan_.*(o.flag)`.
  bool TPatrolPlan::*flag;
  const char* note;
};
constexpr TIgnoredOption kIgnoredOptions[] = {
    {&TPatrolPlan::logByDate, "*LOGDATE: 日付ごとのログ分割には対応していません"},
    {&TPatrolPlan::myArticle, "*MYARTICLE: この指定には対応していません"},
    {&TPatrolPlan::clock, "*RTC: パソコンの時計は合わせません"},
    {&TPatrolPlan::modem, "*MODEM: TCPでつなぐので、モデムの切断手順は使わずに接続を閉じます"},
    {&TPatrolPlan::internet, "*INTERNET: TCPで直接つなぐので、アクセスネットワークの手順はありません"},
    {&TPatrolPlan::libraryScan, "*LIBSCAN: ライブラリの開始日は巡回ファイルに書かれたものを使います"},
    {&TPatrolPlan::noComment, "*NOCOMMENT: この指定には対応していません"},
};

// The destination file of `mailforum`: its mail goes out from the mail area.
bool IsMailOnly(const TReservationFile& file) {
  // The test for emptiness is needed: all_of is true for an empty range, and a file without blocks
  // would pass as mail.
  const auto& blocks = file.Blocks();
  return !blocks.empty() && std::all_of(blocks.begin(), blocks.end(),
                                        [](const mok::TBlock& b) { return b.kind == mok::TBlockKind::Mail; });
}

// A destination file with something to do in a forum (else it holds Home Party or Patio blocks).
bool HasForumBlocks(const TReservationFile& file) {
  // One such block is enough, so a file that mixes these with other kinds still gets a forum
  // visit.
  return std::any_of(file.Blocks().begin(), file.Blocks().end(), [](const mok::TBlock& b) {
    switch (b.kind) {
      case mok::TBlockKind::Forum:
      case mok::TBlockKind::Shortcut:
      case mok::TBlockKind::Sysop:
      case mok::TBlockKind::ChangeHandle:
      case mok::TBlockKind::DeleteTitle:
      case mok::TBlockKind::Quit:
        return true;
      default:
        return false;
    }
  });
}

}  // namespace

// Done and Stopped take their words from the plain texts, the rest from the error texts. Wrap
// draws the same line when it decides whether to write an error record.
std::string PatrolEndText(TPatrolEnd end) {
  const Message texts;
  switch (end) {
    case TPatrolEnd::Done: return texts.GetText(msg::kTextPatrolDone);
    case TPatrolEnd::NoPatrolFile: return texts.GetError(msg::kErrorNoPatrolFile);
    case TPatrolEnd::NoMember: return texts.GetError(msg::kErrorNoMemberLogin);
    case TPatrolEnd::ConnectFailed: return texts.GetError(msg::kErrorConnectFailed);
    case TPatrolEnd::LoginRefused: return texts.GetError(msg::kErrorLoginRefused);
    case TPatrolEnd::LineDropped: return texts.GetError(msg::kErrorLineDropped);
    case TPatrolEnd::NoAnswer: return texts.GetError(msg::kErrorNoAnswer);
    case TPatrolEnd::Unexpected: return texts.GetError(msg::kErrorUnexpectedPage);
    case TPatrolEnd::StoreFailed: return texts.GetError(msg::kErrorStoreWrite);
    case TPatrolEnd::Stopped: return texts.GetText(msg::kTextPatrolStopped);
  }
  return {};
}

// records_ reads config_, not the parameter, which has been moved from by then. Members are
// initialised in the order of their declaration, so config_ has to stay declared before records_.
TPatrolCore::TPatrolCore(TPatrolConfig config)
    : config_(std::move(config)),
      records_(config_.recordFolder, config_.transcriptPath, config_.transcriptFresh, config_.sessionRecordPath,
               config_.errorLogPath) {}

TPatrolCore::~TPatrolCore() = default;

// Must succeed before Connected is called, since the login and the jobs rely on plan_, store_ and
// areas_. On false the patrol is already finished, with its end and detail set for Wrap.
bool TPatrolCore::Prepare(std::time_t now) {
  startedAt_ = now;
  std::vector<std::string> lines;
  if (!ReadTextLines(config_.patrolFile, lines)) {
    end_ = TPatrolEnd::NoPatrolFile;
    detail_ = config_.patrolFile;
    finished_ = true;
    return false;
  }
  plan_ = ReadPatrolPlan(lines);
  // A log path in the patrol file takes precedence over the configured one.
  store_ = std::make_unique<TPatrolStore>(plan_.logPath.empty() ? config_.logPath : plan_.logPath,
                                          config_.downloadPath);
  // Has to come before the secrets are registered and the member is chosen: both read
  // config_.members and must see the logins of the plan.
  if (plan_.layout == TPatrolPlan::TLayout::TerminalSetup) {
    config_.members[0] = {plan_.setupId1, plan_.setupPassword1};
    config_.members[1] = {plan_.setupId2, plan_.setupPassword2};
  }
  // Registered before Begin and the first notes, so the masking is in place when writing starts. A
  // new kind of login with a password needs its own line here.
  for (const TMemberLogin& m : config_.members) records_.AddSecret(m.password);
  for (const TAreaLogin& a : plan_.homeParties) records_.AddSecret(a.password);
  for (const TAreaLogin& a : plan_.patios) records_.AddSecret(a.password);
  for (const TClubVisit& v : plan_.parties) records_.AddSecret(v.login.password);
  for (const TClubVisit& v : plan_.patioVisits) records_.AddSecret(v.login.password);
  areas_ = std::make_unique<TAreaStore>(*store_);
  // Only 2 selects the second member; another value falls back to the first. LogIn, CheckLogin and
  // Wrap choose in the same way and must stay in step.
  const TMemberLogin& member = config_.members[plan_.memberId == 2 ? 1 : 0];
  if (member.id.empty() || member.password.empty()) {
    end_ = TPatrolEnd::NoMember;
    detail_ = "*ID" + std::to_string(plan_.memberId);
    finished_ = true;
    return false;
  }
  records_.Begin(now);
  for (const std::string& line : plan_.notCarriedOut) Note(line);
  if (plan_.extraScript != TPatrolPlan::TExtraScript::None && !config_.runsExtraScript)
    Note(std::string(plan_.extraScript == TPatrolPlan::TExtraScript::AtEnd ? "*SCRIPTEND" : "*SCRIPTSTART") +
         ": 外部スクリプト execute.scr は内蔵エンジンでは実行しません");
  for (const TIgnoredOption& o : kIgnoredOptions)
    if (plan_.*(o.flag)) Note(o.note);

  if (!plan_.skipMok) serviceMok_.Load(MokFilePath(), true);
  for (const std::string& name : plan_.destinationFiles) {
    // "ABC.MOK" gives the code "ABC". A name without a dot is refused even if it would be a valid
    // code. A bad or unreadable file is noted and passed over, and the patrol still runs.
    const std::size_t dot = name.rfind('.');
    const std::string code = dot == std::string::npos ? name : name.substr(0, dot);
    if (!mok::IsValidAreaCode(code) || dot == std::string::npos) {
      Note(name + ": 行き先ファイルの名前が正しくありません");
      continue;
    }
    auto file = std::make_unique<TReservationFile>();
    if (!file->Load(dosfs::Join(config_.mokDirectory, name), false)) {
      Note(name + ": 行き先ファイルを読めません（そのまま残しました）");
      continue;
    }
    destinations_.push_back(std::move(file));
  }
  return true;
}

std::string TPatrolCore::MokFilePath() const { return dosfs::Join(config_.mokDirectory, "mok."); }

// ---- steps ----

void TPatrolCore::Queue(TStep step) {
  // After a failure new steps are dropped, so a handler that goes on queueing cannot put work
  // behind the logout.
  if (failing_) return;
  queue_.push_back(std::move(step));
}

// Puts steps ahead of those still waiting. Inside a handler they are first gathered in following_,
// which keeps the order of several calls: with C waiting, Then(A) and Then(B) give A, B, C, where
// direct insertion would give B, A, C. HandleAnswers moves them over with an empty call once the
// handler has returned.
void TPatrolCore::Then(std::vector<TStep> steps) {
  if (failing_) return;
  for (TStep& s : steps) following_.push_back(std::move(s));
  if (!handling_) {
    queue_.insert(queue_.begin(), std::make_move_iterator(following_.begin()), std::make_move_iterator(following_.end()));
    following_.clear();
  }
}

// Sends waiting steps first, starts a job only when the queue is empty, and finishes only when no
// job is left and no answer is due. A job may queue steps, so the loop looks at the queue again
// after each one.
void TPatrolCore::Pump() {
  while (!finished_ && !waitingForTitles_) {
    // A barrier blocks what comes after it, not itself: it may join steps already in flight, but
    // then nothing more is sent until it has been answered. It is therefore the last in flight,
    // and looking at back() is enough.
    const bool mayAdd = inFlight_.empty() ||
                        (pipelined_ && !inFlight_.back().barrier && inFlight_.size() < kMaxInFlight);
    if (!mayAdd) return;
    if (queue_.empty()) {
      if (jobs_.empty()) {
        if (inFlight_.empty()) Finish();
        return;
      }
      // Taken out of the list before it runs, because a job that fails makes Fail clear jobs_,
      // which would destroy the function while it is executing.
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      job();
      continue;
    }
    TStep step = std::move(queue_.front());
    queue_.pop_front();
    TSentStep sent;
    // A step without lines, such as the greeting, sends nothing and only waits for the service.
    sent.noEcho = step.lines.empty();
    sent.endsAtClose = step.endsAtClose;
    sent.areaEntry = step.areaEntry;
    if (!step.lines.empty()) {
      sent.firstEcho = step.secret ? std::string() : step.lines.front();
      sent.lastEcho = step.secret ? std::string() : step.lines.back();
    }
    for (const std::string& line : step.lines) output_ += line + "\r\n";
    // The reader and inFlight_ must get the same steps in the same order, since HandleAnswers
    // matches each answer to the oldest step by position alone. All lines of one step share a
    // single answer.
    reader_.Expect(std::move(sent));
    inFlight_.push_back(std::move(step));
  }
}

void TPatrolCore::HandleAnswers() {
  while (!inFlight_.empty()) {
    std::optional<TAnswer> answer = reader_.Next();
    if (!answer) break;
    TStep step = std::move(inFlight_.front());
    inFlight_.pop_front();
    // A close is a proper answer only to a step that expects it. For another step the remaining
    // ones are dropped, as no answer can come any more. If an earlier failure was recorded, Fail
    // keeps that one.
    if (answer->closed && !step.endsAtClose) {
      inFlight_.clear();
      if (!finished_) Fail(TPatrolEnd::LineDropped, step.lines.empty() || step.secret ? std::string() : step.lines.front());
      Finish();
      return;
    }
    // After a failure only the logout is still handled: nothing more goes into the store.
    if (step.done && (!failing_ || step.endsAtClose)) {
      // While this is set, Then only gathers; the empty Then below moves the gathered steps to the
      // front of the queue.
      handling_ = true;
      step.done(*answer);
      handling_ = false;
      Then({});
    }
  }
  // Without pipelining the service may pause a long answer; an empty line asks for the rest.
  if (!pipelined_ && reader_.TakeMorePrompt()) output_ += "\r\n";
}

// Swapping empties the buffer, so the caller gets each byte once and has to send it.
std::string TPatrolCore::TakeOutput() {
  std::string out;
  out.swap(output_);
  return out;
}

void TPatrolCore::Connected(std::uint64_t nowMs) {
  connected_ = true;
  lastActivityMs_ = nowMs;
  LogIn();
  Pump();
}

void TPatrolCore::ConnectFailed(const std::string& detail) {
  Fail(TPatrolEnd::ConnectFailed, detail);
  Finish();
}

void TPatrolCore::Receive(std::string_view bytes, std::uint64_t nowMs) {
  if (finished_ || bytes.empty()) return;
  // Any received byte restarts the timeout, so a long answer that is still arriving does not count
  // as silence.
  lastActivityMs_ = nowMs;
  progress_.bytes += bytes.size();
  records_.Transcript(bytes);
  reader_.Receive(bytes);
  HandleAnswers();
  Pump();
}

void TPatrolCore::Closed() {
  // Cleared before the last answers are handled, so that a failure in one of them does not queue a
  // logout on a closed line.
  connected_ = false;
  if (finished_) return;
  // A logout that waits for the close is handled just below and finishes the patrol itself; a
  // patrol still unfinished after that has lost its line.
  reader_.Close();
  HandleAnswers();
  if (!finished_) {
    Fail(TPatrolEnd::LineDropped, "");
    Finish();
  }
}

void TPatrolCore::Tick(std::uint64_t nowMs) {
  if (finished_ || !connected_ || waitingForTitles_ || inFlight_.empty()) {
    // Moves the start of the timeout along while no answer is due, so the pause for the titles is
    // not counted against the service.
    lastActivityMs_ = nowMs;
    return;
  }
  // The limit itself is still allowed: with 60000 ms and the last activity at 1000, a tick at
  // 61000 passes and one at 61001 ends the patrol.
  if (nowMs - lastActivityMs_ > static_cast<std::uint64_t>(config_.answerTimeoutMs)) {
    Fail(TPatrolEnd::NoAnswer, inFlight_.front().secret || inFlight_.front().lines.empty()
                                   ? std::string()
                                   : inFlight_.front().lines.front());
    Finish();
  }
}

// Ends at once without a logout, since Stopped is not one of the ends for which Fail queues one.
void TPatrolCore::Stop() {
  Fail(TPatrolEnd::Stopped, "");
  Finish();
}

void TPatrolCore::Fail(TPatrolEnd end, const std::string& detail) {
  // Done also means that nothing has gone wrong yet, so the first cause is kept and later ones do
  // not replace it.
  if (end_ == TPatrolEnd::Done) {
    end_ = end;
    detail_ = detail;
  }
  // A second failure must not clear the queue again, because the logout may be waiting there.
  if (failing_) return;
  failing_ = true;
  // Steps in flight are left alone: the service still answers them, and removing them would shift
  // the later answers to the wrong steps. HandleAnswers takes them off without running their
  // handlers.
  jobs_.clear();
  queue_.clear();
  following_.clear();
  // A patrol that stops on its own side still leaves the service properly.
  const bool lineUsable = end == TPatrolEnd::StoreFailed || end == TPatrolEnd::Unexpected;
  // After these two ends the line still works, and with a login there is something to leave.
  // Passing true makes LogOut send its command even if the plan wants to stay connected.
  if (lineUsable && loggedIn_ && connected_) {
    failing_ = false;
    LogOut(true);
    failing_ = true;
  }
}

// Only sets the mark that stops Pump, Receive and Tick. The records and the used reservations are
// left to Wrap.
void TPatrolCore::Finish() { finished_ = true; }

// Hands the code out once; the next call returns nothing until new titles have arrived.
std::optional<std::string> TPatrolCore::TakeTitlesArrived() {
  std::optional<std::string> code;
  code.swap(titlesArrived_);
  return code;
}

void TPatrolCore::ResumeAfterTitles() {
  waitingForTitles_ = false;
  Pump();
}

// The plan's end command is given only for a patrol that ended as Done; otherwise the result is
// empty.
std::string TPatrolCore::EndCommand() const {
  return plan_.endCommand && end_ == TPatrolEnd::Done ? plan_.endPath : std::string();
}

// When this returns false the failure is already recorded and the waiting work cleared, so a
// caller only has to return.
bool TPatrolCore::Expect(const TAnswer& answer, std::string_view prompt, const char* what) {
  if (answer.prompt == prompt) return true;
  Fail(TPatrolEnd::Unexpected, std::string(what) + ": " + FirstLine(answer));
  return false;
}

// ---- logging in ----

void TPatrolCore::LogIn() {
  const TMemberLogin& member = config_.members[plan_.memberId == 2 ? 1 : 0];
  TStep greeting;
  // All three login steps are barriers, because each line may go out only after its prompt has
  // been checked. If the ID prompt does not come, Fail clears the queue and neither the ID nor the
  // password is sent.
  greeting.barrier = true;
  greeting.done = [this](const TAnswer& a) { Expect(a, dialect::kIdPrompt, "ID"); };
  Queue(std::move(greeting));
  TStep id;
  id.lines = {member.id};
  id.barrier = true;
  id.done = [this](const TAnswer& a) { Expect(a, dialect::kPasswordPrompt, "Password"); };
  Queue(std::move(id));
  TStep password;
  password.lines = {member.password};
  password.secret = true;
  password.barrier = true;
  password.done = [this](const TAnswer& a) { CheckLogin(a); };
  Queue(std::move(password));
}

void TPatrolCore::CheckLogin(const TAnswer& answer) {
  const TMemberLogin& member = config_.members[plan_.memberId == 2 ? 1 : 0];
  // Being asked for the ID again counts as a refusal, even without the message. loggedIn_ is still
  // false here, so no logout is queued and the patrol is finished directly.
  if (answer.prompt == dialect::kIdPrompt || Contains(answer, dialect::kLoginRefused)) {
    Fail(TPatrolEnd::LoginRefused, member.id);
    Finish();
    return;
  }
  if (!Expect(answer, dialect::kTopPrompt, "login")) return;
  // The top page has to show the member's ID in full-width brackets, unless the plan turns this
  // check off.
  if (!plan_.noIdCheck && !Contains(answer, "（" + member.id + "）")) {
    Fail(TPatrolEnd::Unexpected, "ID: " + FirstLine(answer));
    return;
  }
  // From here on Fail can queue a logout.
  loggedIn_ = true;
  LoginNotices(answer);
  PlanJobs();
}

void TPatrolCore::PlanJobs() {
  TStep mode;
  mode.lines = {plan_.expert ? "EXPERT ON" : "EXPERT OFF"};
  mode.barrier = true;
  mode.done = [this](const TAnswer& a) {
    // Pipelining starts only once the service has confirmed the mode; until then steps go out one
    // by one.
    if (Expect(a, dialect::kTopPrompt, "EXPERT")) pipelined_ = plan_.expert;
  };
  std::vector<TStep> first;
  first.push_back(std::move(mode));
  Then(std::move(first));
  // The order of these jobs is the order of the patrol. Each starts when the steps of the one
  // before are used up.
  jobs_.push_back([this] { Mail(); });
  jobs_.push_back([this] { ServiceLevel(); });
  jobs_.push_back([this] { FixedAreas(); });
  if (!plan_.loginOnly) {
    for (const TForumVisit& visit : plan_.forums) {
      // Shared, because the stored function must be copyable and the job has to outlive this loop.
      auto job = std::make_shared<TForumJob>();
      job->code = visit.code;
      job->visit = visit;
      jobs_.push_back([this, job] { VisitForum(job); });
    }
    // Destination files of forums that no section visits get a visit of their own.
    for (const auto& file : destinations_) {
      // Cuts after the last slash or backslash. Without one, npos + 1 is 0 and the whole name is
      // kept, so both "mok/ABC.MOK" and "ABC.MOK" give the code "ABC".
      const std::string name = file->Path().substr(file->Path().find_last_of("/\\") + 1);
      const std::string code = name.substr(0, name.rfind('.'));
      if (std::any_of(plan_.forums.begin(), plan_.forums.end(), [&code](const TForumVisit& v) { return v.code == code; }))
        continue;
      if (IsMailOnly(*file)) continue;  // sent from the mail area
      if (ClaimedByArea(code)) continue;
      if (!HasForumBlocks(*file)) {
        // Home Party and Patio reservations: no forum to enter.
        for (const mok::TBlock& b : file->Blocks())
          Note(file->Lines()[b.first] + " (" + name + "): この予約にはまだ対応していません（行き先ファイルに残しました）");
        continue;
      }
      auto job = std::make_shared<TForumJob>();
      job->code = code;
      job->visit.code = code;
      jobs_.push_back([this, job] { VisitForum(job); });
    }
  }
  if (!plan_.loginOnly) PlanAreaJobs();
  jobs_.push_back([this] { LogOut(false); });
}

// ---- mail ----

void TPatrolCore::Mail() {
  progress_.area = "MAIL";
  progress_.room = 0;
  TStep enter;
  enter.lines = {"MAIL"};
  enter.barrier = true;
  enter.done = [this](const TAnswer& a) { Expect(a, dialect::kMailPrompt, "MAIL"); };
  Queue(std::move(enter));
  TStep read;
  read.lines = {plan_.newMailOnly ? "RD" : "RD ALL"};
  read.barrier = true;
  read.done = [this](const TAnswer& a) {
    const auto mails = SplitMessages(a.lines, "MAIL");
    // Stored before the question about deleting is answered: if writing fails, the patrol ends
    // without having sent the "1".
    if (!store_->AppendMail(mails)) {
      Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), "mail"));
      return;
    }
    // Each group's log gets its mails as well; the mail log keeps them all.
    for (const auto& [name, lines] : SplitMailByGroup(mails, MailGroupIds(config_.mailGroupFiles), config_.mailOthers)) {
      if (!store_->AppendLines(dosfs::Join(store_->LogPath(), name), lines)) {
        Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->LogPath(), name));
        return;
      }
    }
    progress_.messages += static_cast<int>(mails.size());
    if (a.prompt == dialect::kMailDeletePrompt) {
      TStep answer;
      // Keeping the mail still sends an empty line, which answers the question. That differs from
      // a step with no lines, which would send nothing.
      answer.lines = {plan_.keepMail ? "" : "1"};
      answer.barrier = true;
      answer.done = [this](const TAnswer& b) { Expect(b, dialect::kMailPrompt, "MAIL"); };
      std::vector<TStep> next;
      next.push_back(std::move(answer));
      // Goes ahead of the reserved mails and the "E" already waiting; as the read step is a
      // barrier, none of those has been sent yet.
      Then(std::move(next));
    } else {
      Expect(a, dialect::kMailPrompt, "MAIL RD");
    }
  };
  Queue(std::move(read));
  // Mail the reservations send: the service-level blocks and a mail forum's destination file.
  for (std::size_t i = 0; i < serviceMok_.Blocks().size(); ++i)
    if (serviceMok_.Blocks()[i].kind == mok::TBlockKind::Mail) MailBlock(serviceMok_, i);
  for (const auto& file : destinations_) {
    if (!IsMailOnly(*file)) continue;
    for (std::size_t i = 0; i < file->Blocks().size(); ++i) MailBlock(*file, i);
    // Borrowed pointers, with destinations_ as the owner. The files are consumed after "E" is
    // answered, when the answers to their mails are in.
    mailFiles_.push_back(file.get());
  }
  TStep leave;
  leave.lines = {"E"};
  leave.barrier = true;
  leave.done = [this](const TAnswer& a) {
    if (!Expect(a, dialect::kTopPrompt, "MAIL E")) return;
    for (TReservationFile* f : mailFiles_) ConsumeFile(*f);
  };
  Queue(std::move(leave));
}

// ---- service level ----

void TPatrolCore::ServiceLevel() {
  progress_.area.clear();
  for (std::size_t i = 0; i < serviceMok_.Blocks().size(); ++i) {
    const mok::TBlock& block = serviceMok_.Blocks()[i];
    // Mail blocks were already handled by Mail, which runs before this job.
    if (block.kind == mok::TBlockKind::Mail || ClaimedAtServiceLevel(i)) continue;
    const std::string head = serviceMok_.Lines()[block.first];
    // A block with an empty head has nothing to send; marking it done lets it be removed from the
    // file.
    if (head.empty()) {
      serviceMok_.MarkDone(i);
      continue;
    }
    if (ServiceRequest(i)) continue;
    if (head.starts_with("*NEWFORUM ")) {
      // Skips the 10 characters of "*NEWFORUM ". Only the first blank divides: "*NEWFORUM ABC Taro
      // X" gives the code "ABC" and the handle "Taro X".
      const std::string rest = head.substr(10);
      const std::size_t blank = rest.find(' ');
      const std::string code = rest.substr(0, blank);
      const std::string handle = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
      // Both fields become part of a command line, so they are checked first. If one fails, the
      // block falls through to the note below and stays in the file.
      if (logstore::IsValidForumCode(code) && !handle.empty() && mok::IsSafeField(handle)) {
        TStep join;
        join.lines = {"NEWFORUM " + code + " " + handle};
        join.done = [this, i, head](const TAnswer& a) {
          // Only the service's confirmation marks the block done; otherwise it remains for a later
          // patrol.
          if (Contains(a, dialect::kJoined)) {
            serviceMok_.MarkDone(i);
          } else {
            Note(head + ": " + FirstLine(a));
          }
        };
        Queue(std::move(join));
        continue;
      }
    }
    // Only the head line: the lines of a unit may hold a password.
    Note(head + ": まだ対応していない指示です（MOKファイルに残しました）");
  }
}

// ---- logging out ----

void TPatrolCore::LogOut(bool afterFailure) {
  // A plan that wants to stay connected finishes here without sending LOGOUT. After a failure this
  // branch is skipped.
  if (plan_.stayConnected && !afterFailure) {
    Note("*LOGOUT: 接続を保ったまま終えることはできないので、回線を切りました");
    Finish();
    return;
  }
  TStep logout;
  logout.lines = {"LOGOUT"};
  // Lets HandleAnswers take the close as this step's answer, and run its handler even after a
  // failure.
  logout.endsAtClose = true;
  logout.barrier = true;
  logout.done = [this](const TAnswer& a) {
    for (const std::string& line : a.lines) {
      if (ContainsText(dialect::kLogoutMark, line)) {
        if (!store_->WriteLogout(plan_.memberId, line)) Fail(TPatrolEnd::StoreFailed, "logout.log");
        // Only the first line with the mark is written.
        break;
      }
    }
    Finish();
  };
  queue_.push_back(std::move(logout));
}

// ---- the end ----

void TPatrolCore::ConsumeFile(TReservationFile& file) {
  // A failure here is only noted, since the reservations themselves have already been carried out.
  if (file.Consume() == TReservationFile::TConsumed::Failed)
    Note(file.Path() + ": 実行した予約を取り除けませんでした（次の巡回でもう一度実行されます）");
}

void TPatrolCore::Wrap(std::time_t now) {
  // A second call does nothing, so the session is recorded once.
  if (wrapped_) return;
  wrapped_ = true;
  // Without a store the patrol file could not be read and the records were not begun, so only the
  // error is written.
  if (!store_) {
    records_.Error(now, PatrolEndText(end_) + (detail_.empty() ? std::string() : " (" + detail_ + ")"));
    return;
  }
  // A last pass for patrols cut short: blocks marked done in an area that was not left properly
  // are removed here, so they are not carried out twice.
  ConsumeFile(serviceMok_);
  for (const auto& file : destinations_) ConsumeFile(*file);
  const std::string result = end_ == TPatrolEnd::Done ? "OK" : PatrolEndText(end_);
  const TMemberLogin& member = config_.members[plan_.memberId == 2 ? 1 : 0];
  records_.Session(startedAt_, now, config_.address, member.id, progress_.bytes, result);
  if (end_ != TPatrolEnd::Done && end_ != TPatrolEnd::Stopped)
    records_.Error(now, PatrolEndText(end_) + (detail_.empty() ? std::string() : " (" + detail_ + ")"));
  records_.End();
  if (config_.updateEngineIni) UpdateEngineIni(now, result);
}

}  // namespace engine
