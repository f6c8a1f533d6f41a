// The switch table of the command line, applied to the settings when the main window is made.
#include "mainwindow/command_switches.h"

#include "dll/communication_settings.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "settings/settings_values.h"
#include "store/forum_table_upkeep.h"

namespace {

constexpr std::string_view kIconSwitch = "/SELICON";

// One row of the switch table: when `word` occurs in the upper-cased line, `apply` runs.
struct Switch {
  const char* word;
  void (*apply)(TInitial&, TCominit&);
};

// In test order: when two switches of one field are present, the later row wins.
const Switch kSwitches[] = {
    {"/TCPIP", [](TInitial& s, TCominit&) { s.highspeed = 3; }},
    {"/HIGH", [](TInitial& s, TCominit&) { s.highspeed = 2; }},
    {"/MID", [](TInitial& s, TCominit&) { s.highspeed = 1; }},
    {"/LOW", [](TInitial& s, TCominit&) { s.highspeed = 0; }},
    {"/MOKON", [](TInitial& s, TCominit&) { s.skipmok = false; }},
    {"/MOKOFF", [](TInitial& s, TCominit&) { s.skipmok = true; }},
    {"/LOGIN", [](TInitial& s, TCominit&) { s.login = true; s.logout = false; }},
    {"/LOGOUT", [](TInitial& s, TCominit&) { s.login = false; s.logout = true; }},
    {"/NORMAL", [](TInitial& s, TCominit&) { s.login = false; s.logout = false; }},
    {"/ICON", [](TInitial& s, TCominit&) { s.iconic = true; }},
    {"/NOICON", [](TInitial& s, TCominit&) { s.iconic = false; }},
    {"/VIEW", [](TInitial& s, TCominit&) { s.viewer = true; }},
    {"/NOVIEW", [](TInitial& s, TCominit&) { s.viewer = false; }},
    {"/LIB", [](TInitial& s, TCominit&) { s.getlib = true; }},
    {"/NOLIB", [](TInitial& s, TCominit&) { s.getlib = false; }},
    {"/INET", [](TInitial& s, TCominit&) { s.internet = true; }},
    {"/FENICS", [](TInitial& s, TCominit&) { s.internet = false; }},
    {"/MYFORUM", [](TInitial& s, TCominit&) { s.myForumFetch = true; }},
    {"/BBS", [](TInitial& s, TCominit&) { s.bbsListFetch = true; }},
    {"/LEMBRAK", [](TInitial& s, TCominit&) { s.terminal = true; }},
    {"/SARFUNDO", [](TInitial& s, TCominit&) { s.terminal = false; }},
    {"/RETRYSKIP", [](TInitial&, TCominit& c) { c.RetrySkip = true; }},
};

}  // namespace

// "/SELICON7 /MID" -> 7; "/SELICON25" -> 1; "/SELICON x" -> 1; no switch -> 1.
std::int16_t IconNumber(std::string_view line) {
  std::size_t at = line.find(kIconSwitch);
  if (at == std::string_view::npos) return 1;
  std::string_view digits = line.substr(at + kIconSwitch.size());
  digits = digits.substr(0, digits.find(' '));
  std::int32_t n = settings::ParseLong(digits);
  return (n < 1 || n > 20) ? std::int16_t{1} : static_cast<std::int16_t>(n);
}

void ApplySwitches(TInitial& settings, TCominit& com, std::string_view upperLine) {
  for (const Switch& s : kSwitches) {
    if (ContainsText(s.word, upperLine)) s.apply(settings, com);
  }
  if (ContainsText("/RETRY", upperLine) && !ContainsText("/RETRYSKIP", upperLine)) com.RetrySkip = false;
  // The stored icon does not survive a start: without the switch it is 1.
  settings.icon_no = IconNumber(upperLine);
}

TApplyResult ApplyCommandLine(TInitial& settings, TCominit& com, std::string& commandLine,
                              const TSwitchUserIdHook& switchUserId) {
  TApplyResult result;
  result.loaded = settings.Load();
  const std::string_view typedSet = FirstCommandWord(commandLine);
  if (IsValidMemberId(typedSet)) {
    // The member ID typed wins over the stored set; its terminal files came in before the window.
    settings.previd = std::string(typedSet);
    com.Load();
  } else if (IsValidMemberId(settings.previd) && switchUserId) {
    switchUserId(settings.previd);
  } else {
    // A stored set name becomes file names: only a member ID is switched to.
    if (!settings.previd.empty() && !IsValidMemberId(settings.previd)) {
      result.refusedSet = settings.previd;
      settings.previd.clear();
    }
    com.Load();
  }
  commandLine = cp932::ToUpperAscii(commandLine);
  const std::string working(cp932::SafeCut(commandLine, kCommandLineMax));
  ApplySwitches(settings, com, working);
  // A log folder that is not there is reported by the main window; no table is built from it.
  if (settings.forums[0].code.empty() && dosfs::FolderProblem(settings.logpath) == dosfs::Error::None) {
    result.forumTableFull = !upkeep::GetForum(settings);
  }
  return result;
}
