// The poll loop of the stand-in: accepting, reading lines, sending answers, enforcing the caps and
// committing the configured faults.
#include "service/service_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace service {
namespace {

// Serves several sessions from one thread: each round polls the listening socket and the
// connections, hands received lines to their session, sends queued answers whose time has come and
// closes what has ended. Listen must succeed before Run or RunOnce. A connection's fd doubles as
// its state: a step that closes it sets -1, the later steps of the round skip it, and RunOnce
// removes it before new clients are accepted. A session that ends by itself goes through
// closeWhenSent and then drainUntil, so that its last page can reach the client.
bool SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A line that goes out once when the service refuses or ends a connection by itself.
void SendNow(int fd, const std::string& bytes) {
  ssize_t ignored = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  (void)ignored;
}

}  // namespace

std::uint64_t NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

// The content is held by reference and must outlive the server.
TServer::TServer(TContent& content, TServerOptions options) : content_(content), options_(std::move(options)) {}

TServer::~TServer() {
  for (TConnection& c : connections_) ::close(c.fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool TServer::Listen(std::string& error) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(options_.port));
  if (::inet_pton(AF_INET, options_.address.c_str(), &addr.sin_addr) != 1) {
    error = "not an IPv4 address: " + options_.address;
    return false;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
      !SetNonBlocking(listenFd_)) {
    // The socket is left in listenFd_ on failure; the destructor closes it.
    error = std::strerror(errno);
    return false;
  }
  socklen_t length = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
  // Reading the address back gives the real port when options_.port was 0.
  port_ = ntohs(addr.sin_port);
  return true;
}

void TServer::Log(const std::string& text) const {
  if (!options_.quiet) std::fprintf(stderr, "moktur-service: %s\n", text.c_str());
}

void TServer::Run(const volatile std::sig_atomic_t* stop) {
  while (*stop == 0) RunOnce(500);
}

void TServer::RunOnce(int timeoutMs) {
  const std::uint64_t now = NowMs();
  std::uint64_t wait = static_cast<std::uint64_t>(timeoutMs);
  std::vector<pollfd> fds;
  // Slot 0 is the listening socket, so connection i is at fds[i + 1].
  fds.push_back({listenFd_, POLLIN, 0});
  for (const TConnection& c : connections_) {
    short events = POLLIN;
    if (!c.output.empty()) {
      // POLLOUT is asked for only once the front entry is due; asking earlier would wake poll at
      // once on a writable socket and spin through the delay. With 120 ms left, the wait shrinks
      // to at most 120 instead.
      if (c.output.front().first <= now) {
        events |= POLLOUT;
      } else {
        wait = std::min<std::uint64_t>(wait, c.output.front().first - now);
      }
    }
    // Draining replaces the idle limit. A deadline already past gives a wait of 0, so the closing
    // below happens in this round.
    if (c.drainUntil != 0) {
      wait = std::min<std::uint64_t>(wait, c.drainUntil > now ? c.drainUntil - now : 0);
    } else if (c.idleSeconds > 0) {
      const std::uint64_t deadline = c.lastInput + static_cast<std::uint64_t>(c.idleSeconds) * 1000u;
      wait = std::min<std::uint64_t>(wait, deadline > now ? deadline - now : 0);
    }
    fds.push_back({c.fd, events, 0});
  }
  if (::poll(fds.data(), fds.size(), static_cast<int>(wait)) < 0 && errno != EINTR) return;

  // Connections in the same order as fds[1..]; new ones are accepted last.
  const std::size_t count = connections_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The reference stays valid through the loop body because connections_ neither grows nor
    // shrinks until the loop is over.
    TConnection& c = connections_[i];
    const short revents = fds[i + 1].revents;
    if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) Receive(c);
    // Runs without looking for POLLOUT in revents, since an entry may have come due during the
    // wait; a full socket only makes Send return.
    if (c.fd >= 0) Send(c);
    if (c.fd >= 0 && c.drainUntil != 0) {
      if (NowMs() >= c.drainUntil) {
        ::close(c.fd);
        c.fd = -1;
      }
      continue;
    }
    if (c.fd >= 0 && c.idleSeconds > 0 && NowMs() >= c.lastInput + static_cast<std::uint64_t>(c.idleSeconds) * 1000u) {
      SendNow(c.fd, "\r\n一定時間入力がなかったので接続を終了します\r\n");
      Log("session closed after idle time");
      ::close(c.fd);
      c.fd = -1;
    }
  }
  // Backwards, so that an erase does not shift the indexes still to be visited.
  for (std::size_t i = connections_.size(); i-- > 0;)
    if (connections_[i].fd < 0) Close(i);
  if ((fds[0].revents & POLLIN) != 0) Accept();
}

void TServer::Accept() {
  // Takes every waiting client; the non-blocking accept ends the loop when none is left.
  while (true) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length);
    if (fd < 0) return;
    const TServiceSettings settings = content_.Settings();
    // Draining connections still count towards the cap.
    if (static_cast<int>(connections_.size()) >= settings.maxSessions || !SetNonBlocking(fd)) {
      SendNow(fd, "\r\nただいま混み合っています。しばらくしてから接続してください\r\n");
      ::close(fd);
      Log("session refused: the session cap is reached");
      continue;
    }
    // Answers go out as soon as they are made: small pages must not wait for the client's ACK.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    TConnection c;
    c.fd = fd;
    TServiceSettings used = settings;
    // The merged settings are this connection's own copy, fixed at opening; options given to the
    // server replace the content's faults one by one.
    if (options_.dropAfterBytes) used.faults.dropAfterBytes = *options_.dropAfterBytes;
    if (options_.delayMs) used.faults.delayMs = *options_.delayMs;
    if (options_.crowded) used.faults.crowded = *options_.crowded;
    c.dropAfter = used.faults.dropAfterBytes;
    c.delayMs = used.faults.delayMs;
    c.idleSeconds = used.idleSeconds;
    c.maxLine = used.maxLineBytes;
    c.lastInput = NowMs();
    c.session = std::make_unique<TSession>(content_, used);
    c.session->Start();
    // The greeting goes out without the configured delay, which applies to answers to input.
    Queue(c, c.session->TakeOutput(), NowMs());
    Log("session " + std::to_string(nextSession_++) + " opened");
    connections_.push_back(std::move(c));
  }
}

void TServer::Queue(TConnection& c, std::string bytes, std::uint64_t at) {
  if (!bytes.empty()) c.output.emplace_back(at, std::move(bytes));
}

void TServer::Receive(TConnection& c) {
  char buffer[8192];
  while (true) {
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      ::close(c.fd);
      c.fd = -1;
      return;
    }
    if (n < 0) break;
    if (c.drainUntil != 0) continue;  // the session is over: what still comes is dropped
    c.input.append(buffer, static_cast<std::size_t>(n));
    c.lastInput = NowMs();
    std::size_t start = 0;
    for (std::size_t lf; (lf = c.input.find('\n', start)) != std::string::npos; start = lf + 1) {
      std::string line = c.input.substr(start, lf - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // start is not moved past this line, so the line stays in input and the length check after
      // the loop is sure to catch it.
      if (line.size() > c.maxLine) break;  // refused below with the rest
      if (c.closeWhenSent) continue;       // the session has ended; later lines go nowhere
      c.session->Input(line);
      Queue(c, c.session->TakeOutput(), NowMs() + static_cast<std::uint64_t>(c.delayMs));
      if (c.session->Ended()) c.closeWhenSent = true;
      // Each answer goes out as soon as it is made, so that the client reads it while the next
      // line is worked on.
      Send(c);
      if (c.fd < 0) return;
    }
    // Only whole lines are removed; a partial line waits for the next recv.
    c.input.erase(0, start);
    if (c.input.size() > c.maxLine) {
      SendNow(c.fd, "\r\n入力行が長すぎます。接続を終了します\r\n");
      Log("session closed: an input line is longer than the cap");
      ::close(c.fd);
      c.fd = -1;
      return;
    }
  }
}

void TServer::Send(TConnection& c) {
  const std::uint64_t now = NowMs();
  while (!c.output.empty() && c.output.front().first <= now) {
    std::string& bytes = c.output.front().second;
    std::size_t length = bytes.size();
    bool drop = false;
    // With a limit of 100, 80 bytes sent and 50 queued, only 20 go out and the connection is then
    // cut. If the socket takes fewer, the rest stays queued and the limit is worked out again on
    // the next call.
    if (c.dropAfter > 0 && c.sent + length >= static_cast<std::uint64_t>(c.dropAfter)) {
      length = static_cast<std::size_t>(static_cast<std::uint64_t>(c.dropAfter) - c.sent);
      drop = true;
    }
    const ssize_t n = length == 0 ? 0 : ::send(c.fd, bytes.data(), length, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      ::close(c.fd);
      c.fd = -1;
      return;
    }
    c.sent += static_cast<std::uint64_t>(n);
    if (drop && static_cast<std::size_t>(n) == length) {
      Log("session dropped after " + std::to_string(c.sent) + " bytes, as told");
      ::close(c.fd);
      c.fd = -1;
      return;
    }
    bytes.erase(0, static_cast<std::size_t>(n));
    if (!bytes.empty()) return;  // the socket is full; poll says when to go on
    c.output.pop_front();
  }
  if (c.output.empty() && c.closeWhenSent && c.drainUntil == 0) {
    // Closing at once would reset the connection when the client has sent more lines, and the
    // client could lose the last page: end the sending side and read until the client closes.
    ::shutdown(c.fd, SHUT_WR);
    // The client gets two seconds to close its side before RunOnce closes the socket; the value 0
    // is reserved for a connection that is not draining.
    c.drainUntil = NowMs() + 2000;
  }
}

void TServer::Close(std::size_t index) {
  if (connections_[index].fd >= 0) ::close(connections_[index].fd);
  // Moves the later connections down, so indexes above this one change.
  connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace service
