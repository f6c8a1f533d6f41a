// The patrol start: busy check, split, retry-list rotation, engine window or outside terminal.
#include "patrol/patrol_start.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "dll/communication_settings.h"
#include "dll/engine/engine_window.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/mok_message.h"
#include "dll/request_codes.h"
#include "dll/window_list.h"
#include "mok/mok_splitter.h"
#include "patrol/fetch_dates.h"
#include "patrol/patrol_control.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/exec.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace {

constexpr const char* kRetryList = "crowded.log";
constexpr const char* kRetryBackup = "crowded.bak";
constexpr int kStartWaitTicks = 40;

bool IsExecutable(const std::string& hostPath) {
  return !hostPath.empty() && ::access(hostPath.c_str(), X_OK) == 0 && !std::filesystem::is_directory(hostPath);
}

// The retry list of the last patrol becomes crowded.bak; the new patrol writes a new one. Returns
// whether a list was moved, so that a failed start can put it back.
bool RotateRetryList() {
  if (!dosfs::Exists(kRetryList)) return false;
  dosfs::Remove(kRetryBackup);
  return dosfs::Rename(kRetryList, kRetryBackup) == dosfs::Error::None;
}

void RestoreRetryList(bool moved) {
  if (moved && !dosfs::Exists(kRetryList)) dosfs::Rename(kRetryBackup, kRetryList);
}

}  // namespace

std::string HostEntryFor(const TInitial& settings) {
  const std::string* entry = &settings.script;
  if (settings.highspeed == 1) entry = &settings.midscript;
  if (settings.highspeed == 2 || settings.highspeed == 3) entry = &settings.highscript;
  std::string name = *entry;
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  return name;
}

bool ProgramExists(std::string_view program) {
  if (program.empty()) return false;
  const bool hasFolder = program.find('/') != std::string_view::npos || program.find('\\') != std::string_view::npos ||
                         program.find(':') != std::string_view::npos;
  if (hasFolder) {
    dosfs::Resolved r = dosfs::Resolve(program);
    return r.error == dosfs::Error::None && IsExecutable(r.host.string());
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    if (IsExecutable(dir + "/" + std::string(program))) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

bool TPatrolControl::StartEngineWindow() {
  TInitial& s = sources_.Settings();
  std::optional<owl::TTemplateRef> ref = DialogVariant(s, "DIALOG_54", owl::TTemplateRef("DIALOG_54"));
  auto dialog = std::make_unique<TComDialog>(nullptr, *ref, sources_.ComSettings(), sources_.MakeEngine());
  if (!sources_.ChildWindows().Open(std::move(dialog))) return false;
  sources_.ComSettings().Busy = true;
  return true;
}

// `detail` is a library text or the system's reason, shown on a line of its own.
void TPatrolControl::ReportTerminalFailure(const std::string& detail) {
  const Message& texts = sources_.Messages();
  std::string text = texts.GetError(msg::kErrorTerminalStart) + sources_.Settings().termpath;
  if (!detail.empty()) text += "\n" + detail;
  win::MessageBox(text, texts.GetCaption(msg::kCaptionPatrolling), win::MB_OK | win::MB_ICONSTOP);
}

bool TPatrolControl::StartOutsideTerminal(const TPatrolOptions& options) {
  const TInitial& s = sources_.Settings();
  const int show = options.iconic ? win::SW_SHOWMINIMIZED : win::SW_SHOWNORMAL;
  win::ExecResult result = win::WinExec(s.termpath, HostEntryFor(s), show);
  if (result.started) return true;
  ReportTerminalFailure(result.error.empty() ? std::string() : "(" + result.error + ")");
  return false;
}

TStartOutcome TPatrolControl::StartPatrol(const TPatrolOptions& options) {
  TInitial& s = sources_.Settings();
  const Message& texts = sources_.Messages();

  // Checked before any file is touched: no split or stamping under a running engine.
  if (sources_.ComSettings().Busy) {
    win::MessageBox(texts.GetText(s.terminal ? msg::kTextEnginePatrolling : msg::kTextTerminalPatrolling), texts.GetCaption(msg::kCaptionPatrolling), win::MB_OK | win::MB_ICONEXCLAMATION);
    return TStartOutcome::Busy;
  }
  // An outside terminal that cannot be found is reported before the MOK file is split.
  if (!s.terminal && !ProgramExists(s.termpath)) {
    ReportTerminalFailure(texts.GetError(s.termpath.empty() ? msg::kErrorTerminalNotGiven
                                                             : msg::kErrorTerminalNotFound));
    return TStartOutcome::StartFailed;
  }

  if (!options.skipMok) {
    TMokSplitter splitter(s.mokpath, s.mailforum);
    if (std::optional<TMokMessage> m = SplitMessage(splitter.SplitMokFile())) ShowMokMessage(*m, texts);
  }

  const bool moved = RotateRetryList();
  const bool started = s.terminal ? StartEngineWindow() : StartOutsideTerminal(options);
  if (!started) {
    RestoreRetryList(moved);
    return TStartOutcome::StartFailed;
  }
  // Without a retry list the backup of an older patrol goes too: crowded.bak is always the last
  // patrol's list.
  if (!moved) dosfs::Remove(kRetryBackup);

  StampFetchDates(s, Clock().Now());
  window_.PostMessage(owl::WM_USER, request::UM_PATROL_STATE, request::kPatrolStarted);
  members_.StartWait = kStartWaitTicks;
  members_.StartBlock = true;
  return TStartOutcome::Started;
}
