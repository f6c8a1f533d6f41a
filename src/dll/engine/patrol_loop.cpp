// A patrol run to its end on a waiting loop.
#include "dll/engine/patrol_loop.h"

#include <poll.h>

#include <ctime>

namespace engine {
namespace {

// Milliseconds of the monotonic clock, so a change of the wall clock during a patrol cannot
// stretch or cut short a timeout.
std::uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

constexpr std::uint64_t kConnectTimeoutMs = 20000;

}  // namespace

TPatrolEnd RunPatrol(TPatrolCore& core, const TServiceAddress& address) {
  // When the core has nothing to connect for, Wrap still runs, so this way out finishes the
  // records too.
  if (!core.Prepare(std::time(nullptr))) {
    core.Wrap(std::time(nullptr));
    return core.End();
  }
  TTcpConnection line;
  std::string error;
  if (!line.Start(address, error)) {
    core.ConnectFailed(address.Text() + " " + error);
    core.Wrap(std::time(nullptr));
    return core.End();
  }
  const std::uint64_t started = NowMs();
  bool open = false;
  while (!core.Finished()) {
    // Writability is waited for only while connecting or with output pending. An idle open socket
    // is nearly always writable, so asking for it then would make poll return at once and the loop
    // spin. The 200 ms limit keeps Tick running on a silent line.
    pollfd p{line.Descriptor(), static_cast<short>(POLLIN | (open && !line.Sending() ? 0 : POLLOUT)), 0};
    ::poll(&p, 1, 200);
    const std::uint64_t now = NowMs();
    std::string received;
    const TTcpConnection::TState state = line.Poll(received, error);
    if (!open && state == TTcpConnection::TState::Open) {
      open = true;
      core.Connected(now);
    } else if (state == TTcpConnection::TState::Failed ||
               (state == TTcpConnection::TState::Connecting && now - started > kConnectTimeoutMs)) {
      core.ConnectFailed(address.Text() + " " + error);
      break;
    }
    // Bytes go in before a close is reported, so a last answer that comes together with the close
    // still counts.
    if (!received.empty()) core.Receive(received, now);
    if (state == TTcpConnection::TState::Closed) core.Closed();
    core.Tick(now);
    if (core.TakeTitlesArrived()) core.ResumeAfterTitles();
    line.Send(core.TakeOutput());
    line.Flush();
  }
  line.Close();
  core.Wrap(std::time(nullptr));
  return core.End();
}

}  // namespace engine
