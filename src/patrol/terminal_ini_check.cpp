// The outside terminal's INI file, its completion, the set-up patrol file and the script check.
#include "patrol/terminal_ini_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/terminal_setup_dialogs.h"
#include "helpers/file_ops.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/communication_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "mok/first_run_patrol_file.h"

namespace {

constexpr std::size_t kFieldMax = 63;  // the 64-byte fields of TCominit
constexpr const char* kScriptVersion = "3.33";
// Counted from 0, so the version starts at the 71st character; a first line of 70 characters or
// fewer has none.
constexpr std::size_t kVersionOffset = 70;
constexpr const char* kScripts[3] = {"MOKTUR", "MOKTUR1", "INET_CIS"};
constexpr msg::Error kSourceErrors[3] = {msg::kErrorScriptSourceMoktur, msg::kErrorScriptSourceMoktur1,
                                        msg::kErrorScriptSourceInetCis};
// The host section table: line 2 by host (low, high, mid).
constexpr const char* kBaudrates[3] = {"9600", "19200", "19200"};
// The index file's sound events, in the order of TCominit::SoundFiles.
constexpr const char* kSoundEvents[kSoundFileCount] = {"電話がつながった", "User0", "電話が切れた", "Ctrl-Gの受信",
                                                      "ブレーク信号の送信"};

// Text headed for a TCominit field goes through here, which leaves room for the closing zero: 63
// characters in 64 bytes.
std::string Bounded(std::string_view value) { return settings::Limit(value, kFieldMax); }

// A folder that exists and belongs to the member.
bool IsOwnFolder(const std::string& dosPath) {
  // Three things must hold: the DOS path resolves, it names a directory, and its owner is the
  // effective user. A failed stat counts as no, so a missing folder is refused too.
  const dosfs::Resolved r = dosfs::Resolve(dosPath);
  struct stat st{};
  return r.error == dosfs::Error::None && ::stat(r.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid();
}

// The path with its last three characters replaced (the INI's work and backup names).
std::string WithEnding(const std::string& path, const char* ending) {
  // The dot stays, as it is not among the three characters cut: "SARFUNDO.INI" becomes "SARFUNDO."
  // and then "SARFUNDO.BAK". A path shorter than three characters just gets the ending appended.
  return (path.size() >= 3 ? path.substr(0, path.size() - 3) : path) + ending;
}

// Reads leading digits and gives 0 for text that does not start with a number, so a missing or odd
// value loses each "largest" comparison.
int Number(std::string_view text) { return std::atoi(std::string(text).c_str()); }

// Device and inode are compared, not the names, so two spellings or a link to one file count as
// the same. If either file is missing the answer is false. CheckTerminalScripts relies on this to
// avoid deleting a script that is its own source.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  return ::stat(dosfs::Resolve(a).host.c_str(), &sa) == 0 && ::stat(dosfs::Resolve(b).host.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The version line of a script: the text of its first line from the 71st character on.
bool HasVersion(const std::string& path) {
  TIniLines lines;
  if (!ReadWholeLines(path, lines) || lines.lines.empty()) return false;
  const std::string& first = lines.lines.front();
  // The whole rest of the line must equal the version: with "3.33" the line is exactly 74
  // characters long, and one trailing blank makes the test fail. ReadWholeLines has already taken
  // off a carriage return.
  return first.size() > kVersionOffset && first.substr(kVersionOffset) == kScriptVersion;
}

}  // namespace

bool ReadWholeLines(const std::string& dosPath, TIniLines& ini) {
  // The caller's lines and read position are dropped before the file is opened, so after a failure
  // `ini` is empty and holds nothing of an earlier file.
  ini = TIniLines();
  dosfs::TFile in = dosfs::TFile::Open(dosPath, "rb");
  if (!in.IsOpen()) return false;
  std::string bytes;
  char buffer[8192];
  for (std::size_t n; (n = in.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    // A last line without a line feed is still kept, while a line feed at the very end adds no
    // empty line: "a\r\n\r\nb" gives "a", "" and "b", and "a\n" gives just "a". The empty lines
    // matter, because they end sections.
    if (lf == std::string::npos) lf = bytes.size();
    std::string line = bytes.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(std::move(line));
    start = lf + 1;
  }
  return true;
}

TTerminalIniCheck::TTerminalIniCheck(TInitial& settings, TCominit& com, const Message& texts, TTerminalCheckHooks hooks)
    : s_(settings), com_(com), texts_(texts), hooks_(std::move(hooks)) {}

int TTerminalIniCheck::Ask(msg::Text text, msg::Caption caption) const {
  return win::MessageBox(texts_.GetText(text), texts_.GetCaption(caption), win::MB_YESNO | win::MB_ICONQUESTION);
}

void TTerminalIniCheck::Notice(msg::Text text, msg::Caption caption) const {
  win::MessageBox(texts_.GetText(text), texts_.GetCaption(caption), win::MB_OK | win::MB_ICONEXCLAMATION);
}

void TTerminalIniCheck::ErrorBox(msg::Error error, msg::Caption caption, unsigned icon) const {
  win::MessageBox(texts_.GetError(error), texts_.GetCaption(caption), win::MB_OK | icon);
}

std::array<std::string, 3> TTerminalIniCheck::HostNames() const {
  // Takes off the first and the last character without looking at them; a value shorter than two
  // characters gives an empty name, which the header and entry tests skip.
  auto bare = [](const std::string& quoted) { return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string(); };
  // The order low, high, mid is the index `h` used throughout: the dial number tables, kBaudrates
  // and the `present` flags all follow it and must change together.
  return {bare(s_.script), bare(s_.highscript), bare(s_.midscript)};
}

// ---- the terminal step ----

void TTerminalIniCheck::RunFirstSetup() {
  // Run reads this flag at its end and then leaves the terminal scripts alone.
  firstSetupRan_ = true;
  hooks_.runFirstSetup();
}

namespace {

// A file of the engines' set-up: in the configuration folder (where the set-up and the ID sets keep
// it), else in the current directory or along PATH.
std::optional<std::string> FindSetupFile(std::string_view name) {
  // The configuration folder wins over a file of the same name in the current directory or along
  // PATH.
  const std::string own = dosfs::Join(dosfs::WindowsDirectory(), name);
  if (dosfs::Exists(own)) return own;
  return dosfs::SearchPath(name);
}

}  // namespace

void TTerminalIniCheck::Run(const std::string& startDirectory) {
  bool firstRun = false;
  // A hook, when given, decides whether the engine is set up; without one, finding its INI file is
  // the test.
  const bool engineSetUp = hooks_.engineIsSetUp ? hooks_.engineIsSetUp() : FindSetupFile("LEMBRAK.INI").has_value();
  if (!engineSetUp) {
    // Without a set-up engine the outside terminal is the only choice left, so the INI search
    // below runs. `firstRun` then turns a missing or unreadable INI into the first set-up instead
    // of an error box.
    s_.terminal = false;
    firstRun = true;
  }
  if (!s_.terminal) {
    const std::optional<std::string> ini = FindSetupFile("SARFUNDO.INI");
    if (!ini) {
      if (firstRun) {
        RunFirstSetup();
      } else {
        ErrorBox(msg::kErrorTerminalIniMissing, msg::kCaptionTerminal, win::MB_ICONEXCLAMATION);
      }
    } else if (firstRun || s_.chkhide) {
      TIniLines lines;
      if (!ReadWholeLines(*ini, lines)) {
        if (firstRun) {
          RunFirstSetup();
        } else {
          ErrorBox(msg::kErrorTerminalIniOpen, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
        }
      } else {
        SetupTerminalIni(lines, *ini);
      }
    }
  }
  // The first-run set-up selects the built-in engine: the scripts are then not looked at.
  if (!s_.terminal && !firstSetupRan_) CheckTerminalScripts(startDirectory);
}

// ---- [SarFundo] ----

void TTerminalIniCheck::AdoptPath(const std::string& value, std::string& path, msg::Text text) {
  // Comparing and storing in capitals means that "c:\mok" in the INI matches a stored "C:\MOK" and
  // raises no message.
  const std::string upper = cp932::ToUpperAscii(value);
  if (upper == path) return;
  // A folder that is missing or belongs to someone else is named to the member and the stored path
  // stays as it was.
  if (!IsOwnFolder(upper)) {
    win::MessageBox(texts_.GetText(msg::kTextTerminalPathKept) + upper, texts_.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  Notice(text, msg::kCaptionProgram);
  path = upper;
}

// Expects `in` just behind the [SarFundo] header and copies its values into the settings. Returns
// 1 when `in` then stands on the first entry of [HostList], which SetupTerminalIni counts from
// there, and 0 when that section was not reached.
int TTerminalIniCheck::ReadTerminalSection(TIniLines& in) {
  std::string line;
  bool stopped = false;
  while (in.Read(line)) {
    const std::string key(GetIniKey(line));
    const std::string value(GetIniValue(line));
    // The INI holds the bare number: "2" becomes "COM2".
    if (key == "PortNo") com_.PortName = Bounded("COM" + value);
    if (key == "ScriptPath") AdoptPath(value, s_.mokpath, msg::kTextMokFolderAdopted);
    if (key == "LogPath") AdoptPath(value, s_.logpath, msg::kTextLogFolderAdopted);
    if (key == "ModemInit") com_.ModemInit = Bounded(value);
    if (key == "PushPhone" && value == "yes") com_.PushPhone = true;
    // The terminal's words are turned into the engine's: "x" into "XON", "hardware" into "HARD".
    // Another value leaves the field as it was.
    if (key == "FlowControl" && value == "x") com_.FlowControl = "XON";
    if (key == "FlowControl" && value == "hardware") com_.FlowControl = "HARD";
    if (key == "Baudrate") com_.Baudrate = Bounded(value);
    if (line.empty() || line.starts_with("[")) {
      stopped = true;
      break;
    }
  }
  const std::string folder = dosfs::FolderOf(s_.termpath);
  // A path still empty after the section falls back to the terminal program's own folder, so later
  // joins with mokpath have a folder to start from.
  if (s_.mokpath.empty()) s_.mokpath = folder;
  if (s_.logpath.empty()) s_.logpath = folder;
  if (stopped && line == "[HostList]") return 1;
  // The section may have ended at an empty line or at another header. Reading goes on to
  // [HostList] but gives up at the next empty line, so one empty line between the two sections is
  // accepted and two in a row give 0.
  while (in.Read(line)) {
    if (line == "[HostList]") return 1;
    if (line.empty()) return 0;
  }
  return 0;
}

// ---- completing the INI ----

void TTerminalIniCheck::ReadHostSection(TIniLines& in, int host) {
  // Pointers into com_, by host and then by first or second number, let one loop fill the fields
  // of all three hosts.
  std::string* dial[3][2] = {{&com_.LowDialNo, &com_.LowDialNo2}, {&com_.HighDialNo, &com_.HighDialNo2},
                             {&com_.MidDialNo, &com_.MidDialNo2}};
  std::string line;
  while (in.next < in.lines.size()) {
    // The line is looked at before it is consumed. Calling Read here would swallow a header that
    // follows without an empty line, and that host's section would be missed.
    line = in.lines[in.next];
    if (line.empty() || line.starts_with("[")) return;  // the header that ends it is tested again
    ++in.next;
    const std::string key(GetIniKey(line));
    const std::string value(GetIniValue(line));
    // The rate only rises over the sections: with 9600 stored, a host with 19200 lifts it to 19200
    // and a later one with 2400 changes nothing. The modem string, in contrast, is taken from the
    // last section that has one.
    if (key == "Baudrate" && Number(com_.Baudrate) < Number(value)) com_.Baudrate = Bounded(value);
    if (key == "DialNo" && !value.empty()) *dial[host][0] = Bounded(value);
    if (key == "DialNo2" && !value.empty()) *dial[host][1] = Bounded(value);
    if (key == "ModemInit" && !value.empty()) com_.ModemInit = Bounded(value);
  }
}

void TTerminalIniCheck::ReadSoundEvents() {
  // The index file: termpath with its extension replaced by "idx"; none without an extension.
  const std::size_t slash = cp932::FindLastChar(s_.termpath, '/');
  // The backslash needs the CP932 search, as its code can also be the second byte of a double-byte
  // character; a plain search could cut a folder name in half.
  const std::size_t back = cp932::FindLastChar(s_.termpath, '\\');
  std::size_t nameStart = 0;
  if (slash != std::string::npos) nameStart = slash + 1;
  if (back != std::string::npos) nameStart = std::max(nameStart, back + 1);
  const std::size_t dot = s_.termpath.rfind('.');
  // A dot in a folder name is no extension: in "C:\A.B\TERM" the dot stands before the name and no
  // index file is looked for.
  if (dot == std::string::npos || dot < nameStart) return;
  TIniLines index;
  if (!ReadWholeLines(s_.termpath.substr(0, dot + 1) + "idx", index)) return;
  std::string line;
  // Skips everything up to the sound section. If the header is missing the lines are used up, and
  // the loop below ends at once.
  while (index.Read(line) && line != "[Sound Event]") {
  }
  while (index.Read(line) && !line.empty()) {
    for (std::size_t k = 0; k < kSoundFileCount; ++k)
      if (GetIniKey(line) == kSoundEvents[k]) com_.SoundFiles[k] = Bounded(GetIniValue(line));
  }
}

void TTerminalIniCheck::SetupTerminalIni(TIniLines& in, const std::string& iniPath) {
  const std::array<std::string, 3> hosts = HostNames();
  std::string line;
  if (s_.termpath.empty()) {
    if (Ask(msg::kTextTerminalNotSetUp, msg::kCaptionTerminalSettings) == win::IDYES) {
      RunFirstSetup();
      return;
    }
    while (in.Read(line) && line != "[SarFundo]") {
    }
    if (line == "[SarFundo]") ReadTerminalSection(in);
    if (const std::optional<owl::TTemplateRef> ref = DialogVariant(s_, res::kTemplateSetSarfundo)) {
      TSetSarfundoDialog dialog(hooks_.parent, *ref, s_);
      dialog.Execute();
    }
  }
  int found = 0;
  while (in.Read(line)) {
    if (line == "[SarFundo]") {
      found = ReadTerminalSection(in);
      break;
    }
  }
  std::size_t count = 0;
  int largest = 0;
  std::array<bool, 3> present{};
  if (found) {
    // Counts the entries so that RewriteIni can copy them and add new ones behind them, and keeps
    // the highest number so that new hosts get unused ones. The section ends at an empty line, the
    // next header or the end of the file.
    while (in.next < in.lines.size()) {
      const std::string& entry = in.lines[in.next];
      if (entry.empty() || entry.starts_with("[")) break;
      ++in.next;
      ++count;
      largest = std::max(largest, Number(GetIniValue(entry)));
      // An empty host name is left out, or an entry without a key could mark it as present.
      for (std::size_t h = 0; h < hosts.size(); ++h)
        if (!hosts[h].empty() && GetIniKey(entry) == hosts[h]) present[h] = true;
    }
  }
  bool setupPatrol = false;
  if (std::none_of(present.begin(), present.end(), [](bool p) { return p; })) {
    if (Ask(msg::kTextTerminalNoHost, msg::kCaptionProgram) == win::IDYES) {
      // DialogVariant may yield no template; the dialog is then skipped and the values in com_
      // stay as they are.
      if (const std::optional<owl::TTemplateRef> ref = DialogVariant(s_, res::kTemplateSetHandle)) {
        TSetHandleDialog dialog(hooks_.parent, *ref, com_);
        dialog.Execute();
      }
      if (const std::optional<owl::TTemplateRef> ref = DialogVariant(s_, res::kTemplateSetPhone)) {
        TSetPhoneDialog dialog(hooks_.parent, *ref, com_);
        dialog.Execute();
      }
      // A refusal leaves here, before the INI is touched; what the dialogs changed in com_ is not
      // undone.
      if (Ask(msg::kTextGoOn, msg::kCaptionProgram) != win::IDYES) return;
      setupPatrol = true;
    }
  }
  // Every header is tested against all three host names.
  in.Rewind();
  while (in.Read(line)) {
    for (std::size_t h = 0; h < hosts.size(); ++h)
      if (!hosts[h].empty() && line == "[" + hosts[h] + "]") ReadHostSection(in, static_cast<int>(h));
  }
  ReadSoundEvents();
  // With all three hosts listed there is nothing to add, so neither the INI nor the main mode
  // changes.
  if (std::all_of(present.begin(), present.end(), [](bool p) { return p; })) {
    if (s_.user_name.empty()) Notice(msg::kTextUserNameMissing, msg::kCaptionProgram);
    return;
  }
  // A failed rewrite has already shown its own error; mainmode stays, so the set-up mode is not
  // entered.
  if (!RewriteIni(in, iniPath, count, largest, present)) return;
  if (setupPatrol) {
    if (WriteSetupPatrolFile()) {
      Notice(msg::kTextTerminalFirstPatrol, msg::kCaptionTerminalFirstPatrol);
      hooks_.startPatrol();
    }
  } else if (std::none_of(present.begin(), present.end(), [](bool p) { return p; })) {
    Notice(msg::kTextTerminalHostsAdded, msg::kCaptionTerminalSetup);
  }
  s_.mainmode = 2;
}

bool TTerminalIniCheck::RewriteIni(const TIniLines& in, const std::string& iniPath, std::size_t hostListCount,
                                   int largestNumber, const std::array<bool, 3>& present) {
  const std::array<std::string, 3> hosts = HostNames();
  const std::string* dial[3][2] = {{&com_.LowDialNo, &com_.LowDialNo2}, {&com_.HighDialNo, &com_.HighDialNo2},
                                   {&com_.MidDialNo, &com_.MidDialNo2}};
  std::vector<std::string> out;
  bool hostList = false;
  bool hostInMenu = false;
  for (std::size_t i = 0; i < in.lines.size(); ++i) {
    const std::string& line = in.lines[i];
    out.push_back(line);
    // Just the first [HostList] is extended; a second one is copied through unchanged. The same
    // holds for [HostInMenu].
    if (line == "[HostList]" && !hostList) {
      hostList = true;
      // Keeps the copy loop below inside the vector, because it takes `hostListCount` lines
      // without testing each index.
      if (in.lines.size() - (i + 1) < hostListCount) {
        ErrorBox(msg::kErrorHostListCut, msg::kCaptionError, win::MB_ICONSTOP);
        return false;
      }
      // The old entries are copied first and the new ones follow directly, ahead of the empty line
      // that would end the section for a reader. `i` moves along, so the outer loop does not write
      // these lines twice.
      for (std::size_t k = 0; k < hostListCount; ++k) out.push_back(in.lines[++i]);
      int number = largestNumber;
      // Numbering goes on from the highest in use: with entries 1 and 4 and two hosts missing,
      // these get 5 and 6.
      for (std::size_t h = 0; h < hosts.size(); ++h)
        if (!present[h]) out.push_back(hosts[h] + "=" + std::to_string(++number));
    } else if (line == "[HostInMenu]" && !hostInMenu) {
      hostInMenu = true;
      for (std::size_t h = 0; h < hosts.size(); ++h)
        if (!present[h]) out.push_back(hosts[h] + "=yes");
    }
  }
  // Without the section no host can have been marked present, so all three are written, numbered 1
  // to 3.
  if (!hostList) {
    out.push_back("[HostList]");
    for (std::size_t h = 0; h < hosts.size(); ++h) out.push_back(hosts[h] + "=" + std::to_string(h + 1));
  }
  if (!hostInMenu) {
    out.push_back("[HostInMenu]");
    for (const std::string& host : hosts) out.push_back(host + "=yes");
  }
  // Hosts already listed keep their sections untouched; each missing one gets a new section at the
  // end, with the dial numbers and modem string gathered in com_.
  for (std::size_t h = 0; h < hosts.size(); ++h) {
    if (present[h]) continue;
    out.push_back("[" + hosts[h] + "]");
    out.push_back(std::string("Baudrate=") + kBaudrates[h]);
    out.push_back("LocalEdit=yes");
    out.push_back("AutoBPLUS=yes");
    out.push_back("DialNo=" + *dial[h][0]);
    out.push_back("DialNo2=" + *dial[h][1]);
    out.push_back("ScriptFile=MOKTUR.SCR");
    out.push_back("ModemInit=" + com_.ModemInit);
    out.push_back("UploadProtocol=bplus");
    out.push_back("DownloadProtocol=bplus");
  }
  // The new file is complete before the old one becomes the backup; the INI is never missing.
  dosfs::TReplaceFile file(iniPath, true);
  if (!file.IsOpen()) {
    ErrorBox(msg::kErrorCannotCreate, msg::kCaptionError, win::MB_ICONSTOP);
    return false;
  }
  for (const std::string& line : out) file.File().Write(line + "\n");
  const std::string backup = WithEnding(iniPath, "BAK");
  // The order matters: the backup is copied while the old INI is still in place, and if that fails
  // Commit is not reached.
  if (!CopyFileTo(iniPath, backup) || !file.Commit()) {
    ErrorBox(msg::kErrorCannotCreate, msg::kCaptionError, win::MB_ICONSTOP);
    return false;
  }
  return true;
}

bool TTerminalIniCheck::WriteSetupPatrolFile() {
  TFirstPatrolFile file(s_.mokpath);
  if (!file.IsOpen()) {
    ErrorBox(msg::kErrorPatrolFileCreate, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
    return false;
  }
  const TFirstPatrolLogins logins{com_.Password, com_.Password2};
  // A trial run with both answers set to false: an ID that cannot be used is reported before the
  // member is asked the two questions. The final text is built from the same settings and logins.
  if (!TerminalFirstPatrolText(s_, logins, false, false)) {
    ErrorBox(msg::kErrorMemberIdForm, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
    return false;
  }
  const bool allForums = Ask(msg::kTextTerminalAllForums, msg::kCaptionConfirm) == win::IDYES;
  const bool myForums = Ask(msg::kTextTerminalMyForums, msg::kCaptionConfirm) == win::IDYES;
  if (!file.Commit(*TerminalFirstPatrolText(s_, logins, allForums, myForums))) {
    ErrorBox(msg::kErrorPatrolFileCreate, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// ---- the scripts ----

void TTerminalIniCheck::CheckTerminalScripts(const std::string& sourceDirectory) {
  auto target = [this](int k, const char* extension) { return dosfs::Join(s_.mokpath, std::string(kScripts[k]) + extension); };
  const std::string current = target(0, ".SCR");
  // Tells an outdated script from a missing one. When it is present the member also sees the
  // version message; on a first installation just the notice or the source error appears.
  const bool present = dosfs::TFile::Open(current, "rt").IsOpen();
  // The first script stands for all three: if it has the right version, the other two are not
  // looked at.
  if (present && HasVersion(current)) return;
  // Every source must open before anything is moved.
  std::string sources[3];
  for (int k = 0; k < 3; ++k) {
    sources[k] = dosfs::Join(sourceDirectory, std::string(kScripts[k]) + ".SCR");
    if (!dosfs::TFile::Open(sources[k], "rt").IsOpen()) {
      if (present) ErrorBox(msg::kErrorScriptVersion, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
      ErrorBox(kSourceErrors[k], msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
      return;
    }
  }
  // Complete copies under temporary names, checked, before the old scripts become the backups.
  bool same[3];
  for (int k = 0; k < 3; ++k) {
    same[k] = SameFile(sources[k], target(k, ".SCR"));
    if (!same[k] && !CopyFileTo(sources[k], target(k, ".TMP"))) {
      // Goes up to and including `k`, since the failed copy may have left part of a file behind.
      for (int j = 0; j <= k; ++j) dosfs::Remove(target(j, ".TMP"));
      ErrorBox(kSourceErrors[k], msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
      return;
    }
  }
  // When source and target are one file no .TMP was made, so the source itself is tested. That is
  // the script already found outdated above, so the check ends here without moving anything.
  if (!HasVersion(same[0] ? sources[0] : target(0, ".TMP"))) {
    for (int k = 0; k < 3; ++k) dosfs::Remove(target(k, ".TMP"));
    ErrorBox(msg::kErrorScriptVersion, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
    return;
  }
  // One generation is kept: the old .BAK goes, the .SCR takes its name and the .TMP becomes the
  // .SCR. Where no .SCR exists an older .BAK is left alone.
  for (int k = 0; k < 3; ++k) {
    if (same[k]) continue;
    if (dosfs::Exists(target(k, ".SCR"))) {
      dosfs::Remove(target(k, ".BAK"));
      dosfs::Rename(target(k, ".SCR"), target(k, ".BAK"));
    }
    dosfs::Rename(target(k, ".TMP"), target(k, ".SCR"));
  }
  if (present) ErrorBox(msg::kErrorScriptVersion, msg::kCaptionProgram, win::MB_ICONEXCLAMATION);
  // The sources go only now that complete copies are in place (never a source that is the target).
  for (int k = 0; k < 3; ++k)
    if (!same[k]) dosfs::Remove(sources[k]);
  Notice(msg::kTextScriptsRenewed, msg::kCaptionProgram);
}
