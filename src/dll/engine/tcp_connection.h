// A non-blocking TCP connection to the service, driven by polling: the connect, the bytes to send
// and the bytes that came are all taken care of in Poll, which never waits.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "host:port" of the service. The port defaults to 23 when it is missing.
struct TServiceAddress {
  std::string host;
  int port = 23;
  std::string Text() const { return host + ":" + std::to_string(port); }
};
// "127.0.0.1:2323", "localhost" or "[::1]:23"; false for an empty host or a port outside 1-65535.
bool ParseServiceAddress(std::string_view text, TServiceAddress& address);

class TTcpConnection {
 public:
  TTcpConnection() = default;
  ~TTcpConnection();
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;

  // Starts connecting. A host name other than a numeric address is looked up first (from
  // /etc/hosts for "localhost"); false with the reason when that or the socket fails.
  bool Start(const TServiceAddress& address, std::string& error);

  enum class TState { Connecting, Open, Failed, Closed };
  // Finishes the connect, sends what is waiting, and appends what came to `received`.
  TState Poll(std::string& received, std::string& error);
  // Queues bytes; they go out in Poll or Flush.
  void Send(std::string_view bytes) { out_.append(bytes); }
  // Sends what the socket takes now, without reading.
  void Flush();
  bool Sending() const { return !out_.empty(); }
  void Close();
  int Descriptor() const { return fd_; }
  TState State() const { return state_; }

 private:
  int fd_ = -1;
  TState state_ = TState::Failed;
  std::string out_;
};

}  // namespace engine
