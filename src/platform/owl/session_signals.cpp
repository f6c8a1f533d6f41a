// Signal handlers that only record the request; the loop acts on it.
#include "platform/owl/session_signals.h"

#include <signal.h>

#include <array>

namespace owl {
namespace {

// What a handler may touch: one flag of the async-signal-safe type.
volatile sig_atomic_t gRequest = 0;  // 0 none, 1 close, 2 session

constexpr std::array<int, 3> kSignals = {SIGHUP, SIGTERM, SIGINT};
std::array<struct sigaction, kSignals.size()> gPrevious{};
int gInstalled = 0;

void OnSignal(int signal) {
  const sig_atomic_t wanted = signal == SIGINT ? 1 : 2;
  if (gRequest < wanted) gRequest = wanted;
}

}  // namespace

TSessionSignals::TSessionSignals() {
  if (gInstalled++ > 0) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait for a key returns, so the loop looks at once
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

TSessionSignals::~TSessionSignals() {
  if (--gInstalled > 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
}

TEndRequest TSessionSignals::Take() {
  const sig_atomic_t request = gRequest;
  if (request == 0) return TEndRequest::None;
  gRequest = 0;
  return request == 1 ? TEndRequest::Close : TEndRequest::Session;
}

}  // namespace owl
