// The engine window's patrol over TCP.
#include "dll/engine/service_engine.h"

#include <ctime>

#include "dll/communication_settings.h"
#include "dll/engine/engine_setup.h"
#include "dll/message_text.h"
#include "platform/win/exec.h"
#include "resources/message_ids.h"
#include "settings/initial.h"

namespace {

// Runs a patrol core over a non-blocking TCP line, one slice per Poll call, so the window's tick
// is never held up by the network. Start builds and prepares the core and begins the connect; Poll
// then feeds received bytes to the core, ticks it and sends what it produced. End closes the line
// and copies the outcome into TCominit. The flag com.TitleArrived is shared with the main window:
// it is raised here, and its clearing lets the core go on.
std::uint64_t NowMs() {
  timespec ts{};
  // The monotonic clock does not jump when the wall clock is set, so the connect timeout measures
  // real elapsed time.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::string WithDetail(const std::string& text, const std::string& detail) {
  return detail.empty() ? text : text + "\n" + detail;
}

}  // namespace

TServicePatrolEngine::TServicePatrolEngine() = default;
TServicePatrolEngine::~TServicePatrolEngine() = default;

TPatrolEngine::TStart TServicePatrolEngine::Start(TCominit& com) {
  const Message texts;
  std::optional<engine::TServiceAddress> address = engine::EngineServiceAddress(*com.ini, com);
  if (!address) return TStart{false, texts.GetError(msg::kErrorNoServiceHost)};
  address_ = *address;
  core_ = std::make_unique<engine::TPatrolCore>(engine::EngineConfig(*com.ini, com, address_));
  const std::time_t now = std::time(nullptr);
  if (!core_->Prepare(now)) {
    // Wrap runs on the failure paths too, before the end text is read.
    core_->Wrap(now);
    return TStart{false, WithDetail(engine::PatrolEndText(core_->End()), core_->Detail())};
  }
  std::string error;
  if (!line_.Start(address_, error)) {
    core_->ConnectFailed(error);
    core_->Wrap(now);
    return TStart{false, WithDetail(engine::PatrolEndText(core_->End()), address_.Text() + " " + error)};
  }
  connectStartedMs_ = NowMs();
  return TStart{true, ""};
}

bool TServicePatrolEngine::Poll(TCominit& com) {
  if (ended_ || !core_) return false;
  const std::uint64_t now = NowMs();
  std::string received;
  std::string error;
  const engine::TTcpConnection::TState state = line_.Poll(received, error);
  // open_ latches the first Open state, so the core is told of the connection once and not on each
  // later poll.
  if (!open_ && state == engine::TTcpConnection::TState::Open) {
    open_ = true;
    com.Online = true;
    core_->Connected(now);
  } else if (state == engine::TTcpConnection::TState::Failed) {
    core_->ConnectFailed(address_.Text() + " " + error);
  } else if (state == engine::TTcpConnection::TState::Connecting && now - connectStartedMs_ > kConnectTimeoutMs) {
    core_->ConnectFailed(address_.Text());
  }
  // Bytes go to the core before Closed is reported, because one poll can return both the last
  // answer and the close.
  if (!received.empty()) core_->Receive(received, now);
  if (state == engine::TTcpConnection::TState::Closed) core_->Closed();
  core_->Tick(now);

  // The main window's title agent takes a forum's titles before the patrol goes on.
  if (titlesShown_ && !com.TitleArrived) {
    // The cleared flag is the main window's acknowledgement; only then does the core resume.
    titlesShown_ = false;
    core_->ResumeAfterTitles();
  }
  if (std::optional<std::string> code = core_->TakeTitlesArrived()) {
    com.TitleForum = *code;
    com.TitleArrived = true;
    titlesShown_ = true;
  }
  // Output made by Receive or Tick above leaves in this same call instead of waiting for the next
  // tick.
  line_.Send(core_->TakeOutput());
  line_.Flush();
  if (!core_->Finished()) return true;
  // The last forum's titles are taken before the engine goes offline.
  if (titlesShown_ && com.TitleArrived) return true;
  End(com);
  return false;
}

void TServicePatrolEngine::End(TCominit& com) {
  ended_ = true;
  line_.Close();
  com.Online = false;
  core_->Wrap(std::time(nullptr));
  if (core_->DividedForum()) com.ini->dividedForumRequest = true;
  if (const std::string& changed = core_->ChangedPassword(); !changed.empty()) {
    // The service holds the new password now: the next patrol logs in with it.
    (core_->Plan().memberId == 2 ? com.Password2 : com.Password) = changed;
    com.Save();
  }
  // Ends other than Done and Stopped leave a report and return, so the end command below is not
  // run for them.
  if (core_->End() != engine::TPatrolEnd::Done && core_->End() != engine::TPatrolEnd::Stopped) {
    report_ = WithDetail(engine::PatrolEndText(core_->End()), core_->Detail());
    return;
  }
  const std::string command = core_->EndCommand();
  if (!command.empty()) win::WinExec(command, "", win::SW_SHOWNORMAL);
}

void TServicePatrolEngine::Abort(TCominit& com) {
  if (ended_ || !core_) return;
  // Stop comes before End, which wraps the core and reads its end state.
  core_->Stop();
  End(com);
}

std::string TServicePatrolEngine::Progress() const {
  if (!core_) return {};
  const engine::TProgress& p = core_->Progress();
  // With no area, room 0, 3 messages and 1200 bytes this gives "TOP  3件  1200バイト".
  std::string text = p.area.empty() ? std::string("TOP") : p.area;
  if (p.room > 0) text += " " + std::to_string(p.room);
  text += "  " + std::to_string(p.messages) + "件  " + std::to_string(p.bytes) + "バイト";
  return text;
}
