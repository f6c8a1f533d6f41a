// The non-blocking TCP connection.
#include "dll/engine/tcp_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

// Parses the service's address and drives one non-blocking socket through its states. Start leaves
// the line Connecting or Open on success; repeated Poll calls then finish the connect, flush out_
// and drain what has arrived. state_ decides what may happen: bytes are sent and read only while
// it is Open, and bytes queued earlier wait in out_. Errors met before the line opens end in
// Failed, later ones in Closed.
bool ParseServiceAddress(std::string_view text, TServiceAddress& address) {
  std::string host;
  std::string_view port;
  if (text.starts_with("[")) {
    // For "[::1]:23" the bracket closes at index 4, so the host is "::1" and ":23" remains for the
    // port.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    host = std::string(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    if (text.starts_with(":")) port = text.substr(1);
    else if (!text.empty()) return false;
  } else {
    const std::size_t colon = text.rfind(':');
    // Only a single colon separates a port: "localhost:2323" is split, while a bare "::1" stays
    // whole as the host and keeps port 23.
    const bool oneColon = colon != std::string_view::npos && text.find(':') == colon;
    host = std::string(oneColon ? text.substr(0, colon) : text);
    if (oneColon) port = text.substr(colon + 1);
  }
  if (host.empty()) return false;
  for (char c : host) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '_';
    if (!ok) return false;
  }
  int value = 23;
  if (!port.empty()) {
    // Five digits at most keep atoi within int; 99999 passes here and is refused by the range
    // check below.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    value = std::atoi(std::string(port).c_str());
  }
  if (value < 1 || value > 65535) return false;
  // The caller's address is written only after every check, so it is unchanged when the result is
  // false.
  address.host = host;
  address.port = value;
  return true;
}

TTcpConnection::~TTcpConnection() { Close(); }

void TTcpConnection::Flush() {
  while (state_ == TState::Open && !out_.empty()) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      Close();
      return;
    }
    // send may take only part of the queue; the rest stays in order for the next round.
    out_.erase(0, static_cast<std::size_t>(n));
  }
}

void TTcpConnection::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Failed is kept, so closing a failed line does not make it look like one that was open.
  if (state_ == TState::Open || state_ == TState::Connecting) state_ = TState::Closed;
}

bool TTcpConnection::Start(const TServiceAddress& address, std::string& error) {
  Close();
  // Failed is set in advance, so the early returns below need not set it.
  state_ = TState::Failed;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  int rc = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0) {
    // A name: looked up once, before the line is opened.
    hints.ai_flags = AI_NUMERICSERV;
    // This lookup can block, unlike the rest of the connection's work.
    rc = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
  }
  if (rc != 0 || found == nullptr) {
    error = address.host + ": " + ::gai_strerror(rc);
    return false;
  }
  fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error = std::strerror(errno);
    ::freeaddrinfo(found);
    return false;
  }
  // Commands are short lines that wait for their answers: no coalescing delay.
  const int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (rc != 0 && errno != EINPROGRESS) {
    error = address.Text() + ": " + std::strerror(errno);
    Close();
    state_ = TState::Failed;
    return false;
  }
  state_ = rc == 0 ? TState::Open : TState::Connecting;
  return true;
}

TTcpConnection::TState TTcpConnection::Poll(std::string& received, std::string& error) {
  if (state_ == TState::Connecting) {
    int soError = 0;
    socklen_t length = sizeof soError;
    // Writable once the connect has finished, one way or the other.
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    // getpeername succeeds only on a connected socket. ENOTCONN means pending or failed, and
    // SO_ERROR tells which: 0 is still pending.
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) {
      state_ = TState::Open;
    } else if (errno == ENOTCONN) {
      ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &length);
      if (soError == 0) return state_;  // still connecting
      error = std::strerror(soError);
      Close();
      // Set after Close, which has just turned Connecting into Closed.
      state_ = TState::Failed;
      return state_;
    } else {
      error = std::strerror(errno);
      Close();
      state_ = TState::Failed;
      return state_;
    }
  }
  if (state_ != TState::Open) return state_;
  Flush();
  // Flush closes the line on a hard send error, so the state is checked again before reading.
  if (state_ != TState::Open) {
    error = "send failed";
    return state_;
  }
  char buffer[65536];
  while (true) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) {
      // Zero bytes means the peer closed its side; whatever was read earlier in this loop is still
      // in received.
      Close();
      return state_;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
    error = std::strerror(errno);
    Close();
    return state_;
  }
  return state_;
}

}  // namespace engine
