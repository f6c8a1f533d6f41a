// moktur-terminal: the stand-in for the outside terminal program. A member names it as `termpath`;
// moktur starts it with the name of one of its host entries:
//   moktur-terminal MOKTURHIGH
// It reads SARFUNDO.INI, checks the host's script (version line "3.33") and carries out the script's
// commands; "patrol <file>" runs the patrol core on that patrol file in ScriptPath, writing the store
// under LogPath; with *SCRIPTSTART or *SCRIPTEND in it, the subroutine of execute.scr runs before or
// after (extra_script.h). The service's address is MOKTUR_SERVICE when set, else the host's DialNo
// ("127.0.0.1:2323"). Its records (error.log, scroll.txt, phone.txt, VARIABLE.TXT) live in its own
// folder, the retry list and checkmok.log in the current directory. Exit status 0 after a patrol
// that ended well.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "dll/engine/engine_setup.h"
#include "dll/engine/patrol_core.h"
#include "dll/engine/patrol_loop.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "terminal/extra_script.h"
#include "terminal/terminal_profile.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "moktur-terminal: %s\n", cp932::ToUtf8(why).c_str());
  return 1;
}

// The folder of the program as it was started (termpath's folder).
std::string OwnFolder(const char* argv0) {
  const std::string path = argv0;
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

int RunPatrolFile(const terminal::TProfile& profile, const std::string& folder, const std::string& file) {
  engine::TServiceAddress address;
  const char* override = std::getenv(engine::kServiceVariable);
  if (!engine::ParseServiceAddress(override && *override ? override : profile.dialNo, address))
    return Fail("no address of the service (MOKTUR_SERVICE or the host's DialNo)");
  engine::TPatrolConfig config;
  config.patrolFile = dosfs::Join(profile.scriptPath, file);
  config.mokDirectory = profile.scriptPath;
  config.logPath = profile.logPath;
  config.errorLogPath = dosfs::Join(folder, "error.log");
  config.transcriptPath = dosfs::Join(folder, "scroll.txt");
  config.sessionRecordPath = dosfs::Join(folder, "phone.txt");
  config.address = address.Text();
  config.updateEngineIni = false;
  config.runsExtraScript = true;
  // The mail groups' address books by their file names (group n = mailid<n>.def in the store).
  for (int n = 1; n <= 30; ++n) config.mailGroupFiles.push_back(dosfs::Join(profile.logPath, "mailid" + std::to_string(n) + ".def"));
  terminal::TMembers members = terminal::ReadMembers(folder);
  config.members[0] = {members.id1, members.password1};
  config.members[1] = {members.id2, members.password2};
  engine::TPatrolCore core(std::move(config));
  const engine::TPatrolEnd end = engine::RunPatrol(core, address);
  // A set-up patrol file brings the member's IDs and passwords: the terminal keeps them.
  const engine::TPatrolPlan& plan = core.Plan();
  if (plan.layout == engine::TPatrolPlan::TLayout::TerminalSetup) {
    members = {plan.setupId1, plan.setupPassword1, plan.setupId2, plan.setupPassword2};
    if (!terminal::WriteMembers(folder, members)) Fail("cannot write VARIABLE.TXT");
  }
  // A password the patrol changed on the service is the one to log in with next time.
  if (!core.ChangedPassword().empty()) {
    (plan.memberId == 2 ? members.password2 : members.password1) = core.ChangedPassword();
    if (!terminal::WriteMembers(folder, members)) Fail("cannot write VARIABLE.TXT");
  }
  if (end != engine::TPatrolEnd::Done)
    return Fail(engine::PatrolEndText(end) + (core.Detail().empty() ? "" : " (" + core.Detail() + ")"));
  return 0;
}

// A patrol file with *SCRIPTSTART or *SCRIPTEND: execute.scr beside it runs before or after the
// patrol; what it could not do is added to checkmok.log.
int RunPatrolWithExtraScript(const terminal::TProfile& profile, const std::string& folder, const std::string& file) {
  std::vector<std::string> lines;
  engine::ReadTextLines(dosfs::Join(profile.scriptPath, file), lines);
  const engine::TPatrolPlan::TExtraScript when = engine::ReadPatrolPlan(lines).extraScript;
  std::vector<std::string> notes;
  auto extra = [&] {
    return terminal::RunExtraScript(dosfs::Join(profile.scriptPath, "execute.scr"),
                                    [&](const std::string& other) { return RunPatrolFile(profile, folder, other); },
                                    notes);
  };
  int status = when == engine::TPatrolPlan::TExtraScript::AtStart ? extra() : 0;
  if (status == 0) status = RunPatrolFile(profile, folder, file);
  if (status == 0 && when == engine::TPatrolPlan::TExtraScript::AtEnd) status = extra();
  if (!notes.empty()) {
    dosfs::TFile log = dosfs::TFile::Open("checkmok.log", "at");
    for (const std::string& note : notes) log.Write(note + "\n");
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: moktur-terminal <host entry>\n");
    return 2;
  }
  const std::string host = argv[1];
  const std::string folder = OwnFolder(argv[0]);
  terminal::TProfile profile;
  std::string error;
  if (!terminal::ReadProfile(host, profile, error)) return Fail(error);
  std::vector<std::string> commands;
  if (!terminal::ReadScript(dosfs::Join(profile.scriptPath, profile.scriptFile), commands, error)) return Fail(error);
  int status = 0;
  for (const std::string& command : commands) {
    if (command.starts_with("patrol ")) {
      const std::string file = command.substr(7);
      status = RunPatrolWithExtraScript(profile, folder, file);
      if (status != 0) return status;
    } else {
      return Fail("the script has a command this terminal does not know: " + command);
    }
  }
  return status;
}
