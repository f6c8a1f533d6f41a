// The stand-in's TCP server: one thread, non-blocking sockets polled, several sessions at once, with
// caps on sessions, line length and idle time, and the faults it can be told to commit.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "service/content_folder.h"
#include "service/service_session.h"

namespace service {

struct TServerOptions {
  std::string address = "127.0.0.1";  // the stand-in binds loopback unless told otherwise
  int port = 0;                       // 0: an ephemeral port
  // Faults given on the command line win over those of service.ini.
  std::optional<long> dropAfterBytes;
  std::optional<int> delayMs;
  std::optional<std::set<std::string>> crowded;
  bool quiet = false;  // no connection log on standard error
};

class TServer {
 public:
  TServer(TContent& content, TServerOptions options);
  ~TServer();
  TServer(const TServer&) = delete;
  TServer& operator=(const TServer&) = delete;

  // Binds and listens; false with a reason on failure.
  bool Listen(std::string& error);
  int Port() const { return port_; }
  // Serves until *stop becomes non-zero (a signal handler sets it).
  void Run(const volatile std::sig_atomic_t* stop);
  // One round: waits up to timeoutMs for something to do, then does it.
  void RunOnce(int timeoutMs);
  std::size_t Sessions() const { return connections_.size(); }

 private:
  struct TConnection {
    int fd = -1;
    std::unique_ptr<TSession> session;
    std::string input;
    std::deque<std::pair<std::uint64_t, std::string>> output;  // bytes and the time they may go
    std::uint64_t sent = 0;
    std::uint64_t lastInput = 0;
    long dropAfter = 0;
    int delayMs = 0;
    int idleSeconds = 0;
    std::size_t maxLine = 0;
    bool closeWhenSent = false;
    std::uint64_t drainUntil = 0;  // ended and shut down for sending: reading what is left until then
  };

  void Accept();
  void Receive(TConnection& c);
  void Send(TConnection& c);
  void Queue(TConnection& c, std::string bytes, std::uint64_t at);
  void Close(std::size_t index);
  void Log(const std::string& text) const;

  TContent& content_;
  TServerOptions options_;
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<TConnection> connections_;
  long nextSession_ = 1;
};

// Milliseconds of the monotonic clock.
std::uint64_t NowMs();

}  // namespace service
