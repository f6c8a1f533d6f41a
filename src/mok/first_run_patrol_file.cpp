// The two forms of the first patrol's ttlmok. and their writer.
#include "mok/first_run_patrol_file.h"

#include <array>
#include <utility>

#include "settings/initial.h"
#include "settings/member_id.h"

namespace {

void Line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

// The Home Party or Patio list as the course patrol file writes it: code, owner, password of each
// entry up to the first empty one, then "*END".
void AreaList(std::string& out, std::string_view head, const std::array<TAreaEntry, kAreaCount>& table) {
  Line(out, head);
  for (const TAreaEntry& e : table) {
    if (e.code.empty()) break;
    Line(out, e.code);
    Line(out, e.ownerId);
    Line(out, e.password);
  }
  Line(out, "*END");
}

bool AcceptableId(std::string_view id) { return id.empty() || IsValidMemberId(id); }

}  // namespace

std::string EngineFirstPatrolText(bool allForums, bool myForums) {
  std::string out;
  if (allForums) Line(out, "*ALLFORUM");
  if (myForums) Line(out, "*MYFORUM");
  return out;
}

std::optional<std::string> TerminalFirstPatrolText(const TInitial& s, const TFirstPatrolLogins& logins,
                                                   bool allForums, bool myForums) {
  if (!AcceptableId(s.user_id) || !AcceptableId(s.user_id2)) return std::nullopt;
  std::string out;
  // No end-command line: "*SETUP" follows the log folder directly.
  Line(out, s.logpath);
  Line(out, "*SETUP");
  Line(out, "*ID1 " + s.user_id);
  Line(out, "*PASSWORD " + logins.password1);
  Line(out, "*ID2 " + s.user_id2);
  Line(out, "*PASSWORD " + logins.password2);
  Line(out, "*END");
  AreaList(out, "*HPLIST", s.hp);
  AreaList(out, "*PATIOLIST", s.patio);
  const std::pair<const char*, bool> options[] = {
      {"*NEWMAIL", s.newmail},
      {"*EXPERT", s.expert},
      {"*LOGOUT", s.logout},
      {"*MAILSAVE", !s.maildel},
      {"*MREAD", s.mread},
      {"*MODEM", s.modem},
      {"*LOGDATE", s.logsel},
      {"*HOSOKU", s.hosoku},
      {"*INTERNET", s.internet || s.highspeed == 3},
  };
  for (const auto& [word, on] : options) {
    if (on) Line(out, word);
  }
  Line(out, s.idsel != 0 ? "*ID2" : "*ID1");
  out += EngineFirstPatrolText(allForums, myForums);
  return out;
}

TFirstPatrolFile::TFirstPatrolFile(std::string_view mokDirectory)
    : file_(dosfs::Join(mokDirectory, "ttlmok."), true, dosfs::Access::Private) {}

bool TFirstPatrolFile::Commit(std::string_view text) {
  if (!file_.IsOpen()) return false;
  return file_.File().Write(text) && file_.Commit();
}
