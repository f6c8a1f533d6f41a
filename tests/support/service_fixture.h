// Tests that talk to the service stand-in over loopback: start moktur-service as a child on a fresh
// content folder and an ephemeral port, stop it at the end, and a small blocking client that sends
// lines and reads pages, keeping a transcript of everything it received.
//
//   testsupport::TServiceProcess service(MOKTUR_SERVICE_PROGRAM, contentDir);
//   testsupport::TServiceClient client;
//   ASSERT_TRUE(client.Connect(service.Port()));
//   client.ReadUntil("ID:");
//   client.Command("MOK00001", "Password:");
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testsupport {

class TServiceProcess {
 public:
  // Runs `program --data dataDir --listen 127.0.0.1:0 --quiet` with the extra arguments and reads
  // the port from its first line of output. Port() is 0 when it did not start.
  TServiceProcess(const std::string& program, const std::string& dataDir, const std::vector<std::string>& extra = {});
  // Stops the child (SIGTERM, then SIGKILL after a few seconds) and waits for it.
  ~TServiceProcess();
  TServiceProcess(const TServiceProcess&) = delete;
  TServiceProcess& operator=(const TServiceProcess&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class TServiceClient {
 public:
  TServiceClient() = default;
  ~TServiceClient();
  TServiceClient(const TServiceClient&) = delete;
  TServiceClient& operator=(const TServiceClient&) = delete;

  bool Connect(int port);
  // Sends the line with CR LF.
  void Send(std::string_view line);
  // Reads until what came ends with `tail`, the connection closes or `timeoutMs` passes; returns the
  // bytes read by this call.
  std::string ReadUntil(std::string_view tail, int timeoutMs = 10000);
  // The same, stopping at either tail (a prompt, or a paging prompt on the way to it).
  std::string ReadUntilEither(std::string_view tail, std::string_view other, int timeoutMs = 10000);
  // Send, then ReadUntil.
  std::string Command(std::string_view line, std::string_view tail, int timeoutMs = 10000);
  // Reads until the service closes the connection.
  std::string ReadToClose(int timeoutMs = 10000);
  bool Closed() const { return closed_; }
  // Every byte received since Connect.
  const std::string& Transcript() const { return transcript_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
  std::string transcript_;
};

}  // namespace testsupport
