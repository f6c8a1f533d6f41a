// The service-level requests of mok.: joining a forum, profiles, the absence notice, disclosure,
// access gifts, shareware payments, the cancellation of sent mail, binary mail with its upload, the
// password change and the weekly news. The splitter keeps most of them line by line, so a request
// takes the lines after its head from the blocks that follow.
#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "dll/engine/upload_file.h"
#include "mok/mok_language.h"
#include "platform/dosfs/dosfs.h"
#include "settings/member_id.h"
#include "store/log_store.h"

namespace engine {
namespace {

constexpr std::size_t kMaxRequestLines = 2000;     // a profile or absence notice
constexpr std::size_t kMaxRequestLineBytes = 1000;

// One to six digits, with no sign or blank; empty text fails.
bool IsDigits(std::string_view s) {
  return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Empty passes because a date may be left out; a caller that needs one tests the length itself.
// Only the form is checked, not whether the month and day exist.
bool IsMonthDay(std::string_view s) { return s.empty() || (s.size() == 4 && IsDigits(s)); }

}  // namespace

// The common path of requests that are one step and one answer. `blocks` must name each block the
// request was built from: they are marked done together, and only when `ok` accepts the answer. On
// a refusal none is marked, so the whole request stays in the file and can be tried again.
void TPatrolCore::TopRequest(std::vector<std::size_t> blocks, std::vector<std::string> lines, std::string head,
                             std::function<bool(const TAnswer&)> ok) {
  // A line the service would not take ends the session there: the request stays instead.
  for (const std::string& line : lines) {
    if (line.size() > kMaxRequestLineBytes) {
      Note(head + ": 長すぎる行があります（MOKファイルに残しました）");
      return;
    }
  }
  TStep step;
  step.lines = std::move(lines);
  step.barrier = true;
  step.done = [this, blocks = std::move(blocks), head = std::move(head), ok = std::move(ok)](const TAnswer& a) {
    // With an unexpected prompt the answer is not judged at all and the blocks stay unmarked.
    if (!Expect(a, dialect::kTopPrompt, head.c_str())) return;
    if (!ok(a)) {
      Note(head + ": " + FirstLine(a) + "（MOKファイルに残しました）");
      return;
    }
    for (std::size_t b : blocks) serviceMok_.MarkDone(b);
  };
  Queue(std::move(step));
}

// Turns the request whose head is block i into queued steps. True means it was dealt with, by
// queuing or by a note, and i then stands on its last block. False means the form did not fit:
// nothing was queued and i is unchanged. Blocks are marked done later, when the answers arrive, so
// a true result does not mean that the service accepted anything.
bool TPatrolCore::ServiceRequest(std::size_t& i) {
  const auto& blocks = serviceMok_.Blocks();
  const auto& all = serviceMok_.Lines();
  const std::string head = all[blocks[i].first];
  // The lines of the `n` one-line blocks after the head, or false when they are not there.
  auto take = [&](std::size_t n, std::vector<std::string>& lines, std::vector<std::size_t>& used) {
    // The head is the first entry of used, so it is marked done along with its arguments.
    used = {i};
    lines.clear();
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= blocks.size() || blocks[i + k].kind != mok::TBlockKind::ServiceLine) return false;
      lines.push_back(all[blocks[i + k].first]);
      used.push_back(i + k);
    }
    return true;
  };
  // Lines up to "/POST" (not included).
  auto takeText = [&](std::vector<std::string>& lines, std::vector<std::size_t>& used) {
    used = {i};
    lines.clear();
    // The text needs its "/POST": running out of blocks, meeting a block of another kind or
    // filling the line limit first refuses the whole request rather than sending a part.
    for (std::size_t k = i + 1; k < blocks.size() && lines.size() < kMaxRequestLines; ++k) {
      if (blocks[k].kind != mok::TBlockKind::ServiceLine) return false;
      const std::string& line = all[blocks[k].first];
      used.push_back(k);
      if (line == "/POST") return true;
      lines.push_back(line);
    }
    return false;
  };
  // The returned test runs after this method has ended and holds only a view, so it must be given
  // a literal or a constant, not a local string.
  auto contains = [](std::string_view text) {
    return [text](const TAnswer& a) { return Contains(a, text); };
  };
  std::vector<std::string> args;
  std::vector<std::size_t> used;
  const TMemberLogin& member = config_.members[plan_.memberId == 2 ? 1 : 0];

  if (head == "*NEWFORUM") {
    // The second argument is the rest of the command line after the code, so it may not be empty.
    if (!take(2, args, used) || !logstore::IsValidForumCode(args[0]) || args[1].empty() || !mok::IsSafeField(args[1]))
      return false;
    TopRequest(used, {"NEWFORUM " + args[0] + " " + args[1]}, head + " " + args[0], contains(dialect::kJoined));
  } else if (head.starts_with("*PROF ")) {
    const std::string id = head.substr(6);
    if (!IsValidMemberId(id)) return false;
    // Queued by hand instead of through TopRequest, because the answer itself has to be saved
    // before the request counts as done.
    TStep prof;
    prof.lines = {"PROF " + id};
    prof.barrier = true;
    // i is a reference to the caller's index; the capture copies its present value, which is
    // needed because the caller's index can move on before the answer comes.
    prof.done = [this, i, head](const TAnswer& a) {
      if (!Expect(a, dialect::kTopPrompt, "PROF")) return;
      if (!Contains(a, "会員情報  ")) {
        Note(head + ": " + FirstLine(a) + "（MOKファイルに残しました）");
        return;
      }
      // If the profile cannot be stored the patrol fails and the block stays unmarked, so the
      // request is not lost.
      if (!store_->AppendLines(dosfs::Join(store_->LogPath(), "prof"), a.lines)) {
        Fail(TPatrolEnd::StoreFailed, "prof");
        return;
      }
      serviceMok_.MarkDone(i);
    };
    Queue(std::move(prof));
    used = {i};
  } else if (head == "*SETPROF") {
    if (!takeText(args, used)) return false;
    args.insert(args.begin(), "SETPROF");
    args.push_back("/POST");
    TopRequest(used, std::move(args), head, contains("会員情報を登録しました"));
  } else if (head == "*SETFUZAI" && blocks[i].kind == mok::TBlockKind::AbsenceNotice) {
    // The notice comes as one block with its lines inside, so no following blocks are taken. Its
    // head is swapped for the service's command and its own "/POST" closes the text.
    std::vector<std::string> lines = serviceMok_.BlockLines(i);
    if (lines.size() < 2 || lines.back() != "/POST") return false;
    lines.front() = "FUZAI";
    TopRequest({i}, std::move(lines), head, contains("不在通知を設定しました"));
    return true;
  } else if (head == "*RESETFUZAI") {
    TopRequest({i}, {"FUZAI OFF"}, head, contains("不在通知を解除しました"));
    return true;
  } else if (head == "*DISCLOSE" || head == "*SECRET") {
    // The command is the head without its star: "*DISCLOSE" sends "DISCLOSE".
    TopRequest({i}, {head.substr(1)}, head, contains("会員情報を"));
    return true;
  } else if (head == "*ACCESSGIFT") {
    if (!take(3, args, used) || !IsValidMemberId(args[0]) || !IsDigits(args[1]) || !mok::IsSafeField(args[2]))
      return false;
    TopRequest(used, {"GIFT " + args[0] + " " + args[1] + " " + args[2]}, head + " " + args[0],
               contains("を贈りました"));
  } else if (head == "*RECEIVEGIFT") {
    TopRequest({i}, {"RECEIVEGIFT"}, head, [this](const TAnswer& a) {
      // The gifts are told in checkmok.log: the service keeps no copy once they are received.
      for (const std::string& line : a.lines) Note("*RECEIVEGIFT: " + line);
      return Contains(a, "アクセスギフト");
    });
    return true;
  } else if (head == "*CHECKSHARE") {
    // The first date may be empty, the second may not: the length test rules out the empty text
    // that IsMonthDay lets through.
    if (!take(3, args, used) || !IsDigits(args[0]) || !IsMonthDay(args[1]) || args[2].size() != 4 || !IsMonthDay(args[2]))
      return false;
    // Arguments 12, 0401 and 0430 give "CHECKSHARE 12 0401 0430"; with the first date empty the
    // line is "CHECKSHARE 12 0430", without a double blank.
    std::string line = "CHECKSHARE " + args[0] + (args[1].empty() ? "" : " " + args[1]) + " " + args[2];
    TopRequest(used, {line}, head + " " + args[0], [this](const TAnswer& a) {
      const std::string result = LineWith(a, "の送金 ");
      if (!ContainsText("の送金 ", result)) return false;
      Note("*CHECKSHARE: " + result);
      return true;
    });
  } else if (head == "*SHARE") {
    if (!take(1, args, used) || !IsDigits(args[0])) return false;
    TopRequest(used, {"SHARE " + args[0]}, head + " " + args[0], contains("に送金しました"));
  } else if (head == "*DELMAIL") {
    // Two lines are taken but only the ID is sent; the second is in used, so it is marked done
    // with the request and does not stay behind as a stray line.
    if (!take(2, args, used) || !IsValidMemberId(args[0])) return false;
    TopRequest(used, {"DELMAIL " + args[0]}, head + " " + args[0], contains("あてのメールを取り消しました"));
  } else if (head == "*BMAIL") {
    // *UPLOAD TYPE:BIN PROT:BPL, the path, the subject, ID lines, an empty line.
    if (!take(3, args, used) || args[0] != "*UPLOAD TYPE:BIN PROT:BPL") return false;
    std::vector<std::string> to;
    // Blocks i+1 to i+3 are the upload line, the path and the subject, so IDs start at i+4. The
    // closing empty line is added to used before the loop stops; the end of the file or a block of
    // another kind also ends the list.
    for (std::size_t k = i + 4; k < blocks.size() && blocks[k].kind == mok::TBlockKind::ServiceLine; ++k) {
      const std::string& line = all[blocks[k].first];
      used.push_back(k);
      if (line.empty()) break;
      std::size_t start = 0;
      // Splits at commas and keeps empty pieces: "A,B," gives "A", "B" and an empty one, which
      // then faces the ID check like the others. The <= lets that last empty piece through.
      while (start <= line.size()) {
        const std::size_t comma = line.find(',', start);
        to.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    const std::string& path = args[1];
    const std::string name = UploadName(path);
    bool valid = !to.empty() && mok::IsPlainFileName(name) && mok::IsSafeField(args[2]);
    for (const std::string& id : to) valid = valid && IsValidMemberId(id);
    if (!valid) {
      Note(head + " " + path + ": あて先かファイル名が正しくありません（MOKファイルに残しました）");
      // The request was understood but cannot be sent. Returning true with i on its last block
      // keeps the path and IDs from being tried as requests of their own, while the unmarked
      // blocks stay in the file.
      i = used.back();
      return true;
    }
    std::string problem;
    // Read before anything is queued, so a file that cannot be read leaves no half-sent mail at
    // the service.
    const std::optional<std::string> bytes = ReadUploadFile(path, problem);
    if (!bytes) {
      Note(head + " " + path + ": " + problem + "（MOKファイルに残しました）");
      i = used.back();
      return true;
    }
    // The order is the command, one "TO:" line an ID, the subject, the encoded file and "/POST".
    // TopRequest checks the length of each of these lines as well.
    std::vector<std::string> lines = {"BSEND"};
    for (const std::string& id : to) lines.push_back("TO:" + id);
    lines.push_back("SUB:" + args[2]);
    for (std::string& line : UploadLines(name, *bytes)) lines.push_back(std::move(line));
    lines.push_back("/POST");
    TopRequest(used, std::move(lines), head + " " + name, contains("B-Mail を送信しました"));
  } else if (head.starts_with("*CHGP") && blocks[i].kind == mok::TBlockKind::ChangePassword) {
    const std::vector<std::string> lines = serviceMok_.BlockLines(i);
    // "*CHGP " is six characters, so the ID starts at 6; a head without one gives an empty ID,
    // which is then compared with the member's.
    const std::string id = head.size() > 6 ? head.substr(6) : std::string();
    // The block must be the head, the old password and the new one, both filled in; ChangePassword
    // indexes these lines without testing again.
    if (lines.size() != 3 || lines[1].empty() || lines[2].empty()) return false;
    if (id != member.id) {
      // Only the member this patrol logged in as can change a password here.
      Note("*CHGP " + id + ": この巡回のIDではないので変更しません（MOKファイルに残しました）");
      return true;
    }
    ChangePassword(i);
    return true;
  } else if (head == "*FILE" && blocks[i].kind == mok::TBlockKind::FileUnit) {
    // The file finder, one search a keyword; the results of all go to hosoku\FINDER.
    std::vector<std::string> keywords = serviceMok_.BlockLines(i);
    // What remains after the head, less a closing "*END", is the keywords; a request without one
    // is refused.
    keywords.erase(keywords.begin());
    if (!keywords.empty() && keywords.back() == "*END") keywords.pop_back();
    if (keywords.empty()) return false;
    // All keywords are checked before the first search is queued, so a bad one cannot leave a
    // search running for a request that was refused.
    for (const std::string& k : keywords)
      if (k.empty() || !mok::IsSafeField(k)) return false;
    // Shared by the callbacks of all the searches, which run after this method has returned; the
    // last of them to go releases it.
    auto found = std::make_shared<std::vector<std::string>>();
    for (std::size_t k = 0; k < keywords.size(); ++k) {
      const bool last = k + 1 == keywords.size();
      TStep search;
      search.lines = {"FINDER " + keywords[k]};
      search.barrier = true;
      search.done = [this, found, last, i](const TAnswer& a) {
        if (!Expect(a, dialect::kTopPrompt, "*FILE")) return;
        found->insert(found->end(), a.lines.begin(), a.lines.end());
        // Earlier searches only collect. The last one writes the file in one go and marks the
        // block done, and only if the write succeeded.
        if (!last) return;
        const std::string folder = dosfs::Join(store_->LogPath(), "hosoku");
        if (!dosfs::IsDirectory(folder)) dosfs::MakeDir(folder);
        if (!store_->ReplaceLines(dosfs::Join(folder, "FINDER"), *found)) {
          Fail(TPatrolEnd::StoreFailed, dosfs::Join(folder, "FINDER"));
          return;
        }
        serviceMok_.MarkDone(i);
      };
      Queue(std::move(search));
    }
    return true;
  } else if (head == "*NEWS") {
    // The weekly news, as the fixed area of the patrol file reads it (and then only once).
    std::erase(plan_.fixedAreas, std::string("*NEWS"));
    ReadFixedArea("*NEWS", [this, i] { serviceMok_.MarkDone(i); });
    return true;
  } else {
    return false;
  }
  // For requests that took following blocks: a "*SHARE" at block 4 uses 4 and 5, so i becomes 5
  // and its number is not looked at as a new request.
  i = used.back();
  return true;
}

// A dialogue of three steps, each started by the prompt that answers the one before: the command,
// the old password, the new password. ServiceRequest has already checked the three lines of the
// block and that the ID is the member's.
void TPatrolCore::ChangePassword(std::size_t block) {
  const std::vector<std::string> lines = serviceMok_.BlockLines(block);
  // Registered before the command is queued, because the transcript masks only secrets it knows
  // when the bytes arrive; an echo of either password is then starred out.
  records_.AddSecret(lines[1]);
  records_.AddSecret(lines[2]);
  const std::string old = lines[1];
  const std::string fresh = lines[2];
  // Each password goes out only once the service asks for it, so it is never taken as a command.
  auto secret = [](const std::string& password, std::function<void(const TAnswer&)> done) {
    TStep s;
    s.lines = {password};
    s.secret = true;
    s.barrier = true;
    s.done = std::move(done);
    std::vector<TStep> steps;
    steps.push_back(std::move(s));
    return steps;
  };
  // Shared by the three steps. A refusal that ends at the top prompt costs just this request. At
  // another prompt the service may still be waiting inside the dialogue, where the next queued
  // command could be taken for a password, so the patrol fails.
  auto refused = [this](const TAnswer& a) {
    Note("*CHGP: " + FirstLine(a) + "（MOKファイルに残しました）");
    if (a.prompt != dialect::kTopPrompt) Fail(TPatrolEnd::Unexpected, "*CHGP");
  };
  TStep ask;
  ask.lines = {"CHGP"};
  ask.barrier = true;
  // Captured by copy, down through the nested callbacks: the passwords, the block number and both
  // helpers are locals that are gone when the answers arrive.
  ask.done = [=, this](const TAnswer& a) {
    if (a.prompt != dialect::kOldPasswordPrompt) return refused(a);
    Then(secret(old, [=, this](const TAnswer& b) {
      if (b.prompt != dialect::kNewPasswordPrompt) return refused(b);
      Then(secret(fresh, [=, this](const TAnswer& c) {
        // The top prompt alone is not enough, since a refusal can lead back to it too; the
        // confirming text must be there as well.
        if (c.prompt != dialect::kTopPrompt || !Contains(c, dialect::kPasswordChanged)) return refused(c);
        // Set only after the service has confirmed, so a refused change leaves no new password
        // behind in the core.
        changedPassword_ = fresh;
        serviceMok_.MarkDone(block);
      }));
    }));
  };
  Queue(std::move(ask));
}

}  // namespace engine
