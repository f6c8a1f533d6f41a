// The servers the network benches run in child processes: the service stand-in, and the raw server
// that sends the same bytes through one loopback socket (the limit the benches compare with).
#pragma once

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "service/content_folder.h"
#include "service/service_server.h"
#include "support/service_fixture.h"

namespace benchsupport {

// A child process serving until it is killed; the parent knows its port.
class TChild {
 public:
  TChild() = default;
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;
  ~TChild() { Stop(); }
  void Stop() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
  pid_t pid = -1;
  int port = 0;
};

// The stand-in on `content`, quiet, in a child; false when it could not listen.
inline bool ServeContent(service::TContent& content, TChild& child) {
  service::TServerOptions options;
  options.quiet = true;
  service::TServer server(content, options);
  std::string error;
  if (!server.Listen(error)) return false;
  child.port = server.Port();
  child.pid = ::fork();
  if (child.pid == 0) {
    static volatile std::sig_atomic_t never = 0;
    server.Run(&never);
    std::_Exit(0);
  }
  return true;
}

// A raw server in a child that sends `bytes` to each client and closes.
inline bool ServeBytes(const std::string& bytes, TChild& child) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return false;
  }
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  child.port = ntohs(addr.sin_port);
  child.pid = ::fork();
  if (child.pid == 0) {
    while (true) {
      const int client = ::accept(fd, nullptr, nullptr);
      if (client < 0) continue;
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(client);
    }
  }
  ::close(fd);
  return true;
}

// Connects to the raw server and reads its bytes to the end; how many came.
inline std::size_t ReadAllFrom(int port) {
  testsupport::TServiceClient client;
  if (!client.Connect(port)) return 0;
  return client.ReadToClose().size();
}

}  // namespace benchsupport
