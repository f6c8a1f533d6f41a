// A Home Party or a Patio in a patrol: entered with the owner's ID and the area's password (never
// echoed, masked in every record), its new messages fetched (a Patio's titles, and with *DOWNALL
// their messages), then the area's reservations: Home Party writings (*HP, *WRITE, "#n subject"),
// Patio posts and replies (*PATIO, *SAY / *RE n) and Patio bodies reserved from its title list.
#include <cstdlib>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "mok/mok_language.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Measured in bytes. A reservation holding one longer line is not sent at all, so a text is either
// posted whole or left in its file.
constexpr std::size_t kMaxSentLine = 2000;

// An empty string is refused, and so is a number of more than six digits: "123456" passes,
// "1234567" does not.
bool IsDigits(std::string_view s) {
  return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// `from` is the index of the first line to be sent. At least one line must stand there and the
// block must end with "/POST" or "/E". With `from` at 2, a head, a command and "/POST" are just
// enough. The length check covers the head and the command too.
bool Composed(const std::vector<std::string>& lines, std::size_t from) {
  if (lines.size() <= from || (lines.back() != "/POST" && lines.back() != "/E")) return false;
  for (const std::string& line : lines)
    if (line.size() > kMaxSentLine) return false;
  return true;
}

// A Patio is accepted under either prompt because the plan decides between EXPERT ON and EXPERT
// OFF at login; a Home Party has one prompt for both modes.
bool IsClubPrompt(std::string_view prompt, bool party) {
  return party ? prompt == dialect::kPartyPrompt
               : prompt == dialect::kPatioPromptExpert || prompt == dialect::kPatioPromptNovice;
}

}  // namespace

void TPatrolCore::VisitClub(const TClubVisit& visit, bool party) {
  progress_.area = visit.login.code;
  progress_.room = 0;
  const std::string head = (party ? "*GO HP " : "*GO PATIO ") + visit.login.code;
  Queue(EntryStep({party ? "HP" : "PATIO"}, [this, head](const TAnswer& a) {
    if (a.prompt != dialect::kOwnerPrompt) Fail(TPatrolEnd::Unexpected, head + ": " + FirstLine(a));
  }));
  Queue(EntryStep({visit.login.owner}, [this, visit, party, head](const TAnswer& a) {
    // A refused owner costs only this area: the refusal is noted and the patrol goes on, provided
    // that the service is back at its top prompt. At another prompt Expect ends the patrol, since
    // the next command would land in an unknown place.
    if (a.prompt != dialect::kAreaPasswordPrompt) {
      Note(head + ": " + FirstLine(a) + "（予約は残しました）");
      Expect(a, dialect::kTopPrompt, "HP/PATIO");
      return;
    }
    // Built only after the password prompt has been seen, so the password is not sent to a prompt
    // that asks for something else.
    TStep password = Step({visit.login.password}, [this, visit, party, head](const TAnswer& b) {
      if (!IsClubPrompt(b.prompt, party)) {
        Note(head + ": " + FirstLine(b) + "（予約は残しました）");
        Expect(b, dialect::kTopPrompt, "HP/PATIO");
        return;
      }
      if (!party) {
        // The Patio's menu file: a room list of its one room, named as the service names the Patio.
        std::string name = visit.login.code;
        // The last line with the mark wins; without one the area's code stands in as the name.
        for (const std::string& line : b.lines)
          if (line.starts_with("：")) name = line.substr(2);
        if (!areas_->WritePatioMenu(visit.login.code,
                                    {"PATIO " + visit.login.code, name + "  " + visit.login.code,
                                     std::string(logstore::kRoomListHeader), " 1  " + name})) {
          Fail(TPatrolEnd::StoreFailed, logstore::MenuPath(store_->LogPath(), visit.login.code));
          return;
        }
      }
      ClubInside(visit, party, DestinationOf(visit.login.code));
    });
    // Makes Pump pass no echo text to the reader and keeps the line out of the detail of a timeout
    // or a dropped line.
    password.secret = true;
    std::vector<TStep> next;
    next.push_back(std::move(password));
    Then(std::move(next));
  }));
}

// `file` may be null, and then only the new messages are read. The whole visit is built as one
// list, reading first, then the reservations in block order, then "E", and handed to Then in one
// piece.
void TPatrolCore::ClubInside(const TClubVisit& visit, bool party, TReservationFile* file) {
  const std::string code = visit.login.code;
  const std::string prompt = party ? "HP" : "PATIO";
  std::vector<TStep> steps;
  if (party) {
    steps.push_back(Step({"RD"}, [this, code](const TAnswer& a) {
      if (!Expect(a, dialect::kPartyPrompt, "HP RD")) return;
      const auto messages = SplitMessages(a.lines, "PARTY");
      if (!areas_->AppendParty(code, messages)) {
        Fail(TPatrolEnd::StoreFailed, dosfs::Join(dosfs::Join(store_->LogPath(), "hp"), code));
        return;
      }
      // Counted after the store has accepted them, so the progress shows only messages that were
      // written.
      progress_.messages += static_cast<int>(messages.size());
    }));
  } else {
    // Copied because `visit` is a reference and the handler runs after this call has returned.
    const bool bodies = visit.bodies;
    steps.push_back(Step({"TI"}, [this, code, bodies](const TAnswer& a) {
      if (!IsClubPrompt(a.prompt, false)) {
        Fail(TPatrolEnd::Unexpected, "PATIO TI: " + FirstLine(a));
        return;
      }
      if (!areas_->AppendPatioTitles(code, a.lines)) {
        Fail(TPatrolEnd::StoreFailed, areas_->PatioFile(code, 'R'));
        return;
      }
      std::vector<int> numbers;
      for (const std::string& line : a.lines)
        if (const int n = EntryNumber(line); n > 0) numbers.push_back(n);
      // Without a numbered title there is nothing to name after "RD", so no command is sent.
      if (!bodies || numbers.empty()) return;
      std::vector<TStep> read;
      read.push_back(Step({"RD " + NumberListText(numbers)}, [this, code](const TAnswer& b) {
        if (!IsClubPrompt(b.prompt, false)) {
          Fail(TPatrolEnd::Unexpected, "PATIO RD: " + FirstLine(b));
          return;
        }
        const auto messages = SplitMessages(b.lines, "PATIO");
        if (!areas_->AppendPatioBodies(code, messages)) {
          Fail(TPatrolEnd::StoreFailed, areas_->PatioFile(code, 'M'));
          return;
        }
        progress_.messages += static_cast<int>(messages.size());
      }));
      Then(std::move(read));
    }));
  }
  if (file) {
    for (std::size_t i = 0; i < file->Blocks().size(); ++i) {
      const std::vector<std::string> lines = file->BlockLines(i);
      const mok::TBlockKind kind = file->Blocks()[i].kind;
      std::vector<std::string> sent;
      if (party && kind == mok::TBlockKind::HomeParty && lines.size() > 1 && lines[1] == "*WRITE" && Composed(lines, 2)) {
        sent = {"WRITE"};
        sent.insert(sent.end(), lines.begin() + 2, lines.end());
      } else if (!party && kind == mok::TBlockKind::Patio && lines.size() > 1 &&
                 (lines[1] == "*SAY" || (lines[1].starts_with("*RE ") && IsDigits(lines[1].substr(4)))) &&
                 Composed(lines, 2)) {
        // Only the star is dropped: "*RE 12" becomes "RE 12".
        sent = {lines[1].substr(1)};
        sent.insert(sent.end(), lines.begin() + 2, lines.end());
      } else if (!party && kind == mok::TBlockKind::Forum && lines.size() >= 3 && lines[1] == "*MES 1" &&
                 lines[2].starts_with("*#") && mok::IsNumberList(lines[2].substr(2))) {
        // The reserved "*#7" becomes "RD 7". The block is marked done only after its bodies are
        // stored; a different prompt leaves it in the file.
        steps.push_back(Step({"RD " + lines[2].substr(2)}, [this, code, file, i](const TAnswer& a) {
          if (!IsClubPrompt(a.prompt, false)) return;
          if (!areas_->AppendPatioBodies(code, SplitMessages(a.lines, "PATIO"))) {
            Fail(TPatrolEnd::StoreFailed, areas_->PatioFile(code, 'M'));
            return;
          }
          file->MarkDone(i);
        }));
        continue;
      } else {
        Note(lines.front() + " (" + code + "): この予約にはまだ対応していません（行き先ファイルに残しました）");
        continue;
      }
      const std::string head = lines.front();
      steps.push_back(Step(std::move(sent), [this, head, file, i](const TAnswer& a) {
        // The posted message decides, not the prompt, so a refused text stays reserved.
        if (Contains(a, dialect::kPosted)) {
          file->MarkDone(i);
        } else {
          Note(head + ": " + FirstLine(a) + "（予約は残しました）");
        }
      }));
    }
  }
  // Last in the list, so the answers to the reservations have already marked their blocks when the
  // file is consumed. If this step fails, Wrap consumes the file instead.
  steps.push_back(Step({"E"}, [this, file, prompt](const TAnswer& a) {
    if (!Expect(a, dialect::kTopPrompt, (prompt + " E").c_str())) return;
    if (file) ConsumeFile(*file);
  }));
  Then(std::move(steps));
}

}  // namespace engine
