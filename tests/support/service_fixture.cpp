// The service stand-in as a child process on an ephemeral loopback port, and a blocking test client.
#include "support/service_fixture.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Starts the service as a child process, learns its port from the first line of its standard
// output, and talks to it over a loopback socket. The port has to be known before a client can
// connect, so the constructor waits for that line. On the client side the reading methods end in
// ReadUntilEither, which keeps the transcript and the closed flag. Waits are measured on the
// monotonic clock, so a change of system time does not stretch or shorten them.
long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

}  // namespace

TServiceProcess::TServiceProcess(const std::string& program, const std::string& dataDir,
                                 const std::vector<std::string>& extra) {
  int out[2];
  if (::pipe(out) != 0) return;
  std::vector<std::string> args = {program, "--data", dataDir, "--listen", "127.0.0.1:0", "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails. _Exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or flush twice.
    std::_Exit(127);
  }
  ::close(out[1]);
  if (pid_ < 0) {
    ::close(out[0]);
    return;
  }
  // The first line is the port.
  std::string line;
  const long deadline = NowMs() + 10000;
  while (line.find('\n') == std::string::npos && NowMs() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    // Short waits let the loop check the deadline again even when the child stays silent.
    if (::poll(&p, 1, 200) <= 0) continue;
    char buf[64];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // atoi gives 0 for empty text, so a child that exits early or prints nothing leaves Port() at 0.
  port_ = std::atoi(line.c_str());
}

TServiceProcess::~TServiceProcess() {
  // A failed pipe or fork leaves -1 here, and kill with -1 would signal every process the user may
  // signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const long deadline = NowMs() + 5000;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (NowMs() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    ::usleep(10000);
  }
}

TServiceClient::~TServiceClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool TServiceClient::Connect(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  return ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

void TServiceClient::Send(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  std::size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test program.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string TServiceClient::ReadUntil(std::string_view tail, int timeoutMs) {
  return ReadUntilEither(tail, tail, timeoutMs);
}

std::string TServiceClient::ReadUntilEither(std::string_view tail, std::string_view other, int timeoutMs) {
  std::string got;
  const long deadline = NowMs() + timeoutMs;
  // Every string ends with an empty tail, so that case is tested apart: it means read until close
  // or timeout.
  while (!closed_ && fd_ >= 0 && (tail.empty() || (!got.ends_with(tail) && !got.ends_with(other)))) {
    const long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[65536];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
      closed_ = true;
      break;
    }
    got.append(buf, static_cast<std::size_t>(n));
  }
  transcript_ += got;
  return got;
}

std::string TServiceClient::Command(std::string_view line, std::string_view tail, int timeoutMs) {
  Send(line);
  return ReadUntil(tail, timeoutMs);
}

std::string TServiceClient::ReadToClose(int timeoutMs) { return ReadUntil({}, timeoutMs); }

}  // namespace testsupport
