// moktur-service: the stand-in for the online service. Usage:
//   moktur-service --data DIR [--listen 127.0.0.1:PORT] [--drop-after BYTES] [--delay-ms MS]
//                  [--crowded CODE,CODE] [--quiet]
// Prints the port it listens on as the first line of standard output, then serves until SIGTERM or
// SIGINT.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "service/content_folder.h"
#include "service/service_server.h"

namespace {

// Starts the service from its command line and keeps it running until a signal arrives. The
// options are gathered first, then the content folder and the server are set up, and the port is
// printed only once listening has succeeded. OnSignal does no more than set this flag, whose type
// may be written in a signal handler; Run receives its address.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

// Returns the exit status 2 for main to pass on; a failure to listen gives 1.
int Usage(const char* why) {
  std::fprintf(stderr, "moktur-service: %s\n", why);
  std::fprintf(stderr,
               "usage: moktur-service --data DIR [--listen 127.0.0.1:PORT] [--drop-after BYTES] [--delay-ms MS]\n"
               "                      [--crowded CODE,CODE] [--quiet]\n");
  return 2;
}

bool ParseListen(const std::string& text, service::TServerOptions& options) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  options.address = text.substr(0, colon);
  char* end = nullptr;
  const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
  // Refuses a missing number, trailing characters and values out of range. Port 0 passes, which by
  // socket convention asks the system for a free port.
  if (end == text.c_str() + colon + 1 || *end != '\0' || port < 0 || port > 65535) return false;
  options.port = static_cast<int>(port);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data;
  service::TServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option in last place without its value matches no branch and is reported as unknown.
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--listen" && hasValue) {
      if (!ParseListen(argv[++i], options)) return Usage("--listen takes ADDRESS:PORT");
    } else if (arg == "--drop-after" && hasValue) {
      options.dropAfterBytes = std::atol(argv[++i]);
    } else if (arg == "--delay-ms" && hasValue) {
      options.delayMs = std::atoi(argv[++i]);
    } else if (arg == "--crowded" && hasValue) {
      std::set<std::string> codes;
      std::stringstream in(argv[++i]);
      std::string code;
      while (std::getline(in, code, ',')) if (!code.empty()) codes.insert(service::Upper(code));
      options.crowded = codes;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (data.empty()) return Usage("--data is required");
  if (options.address.rfind("127.", 0) != 0)
    std::fprintf(stderr, "moktur-service: listening on %s, not only on this machine\n", options.address.c_str());

  service::TContent content(data);
  service::TServer server(content, options);
  std::string error;
  if (!server.Listen(error)) {
    std::fprintf(stderr, "moktur-service: cannot listen on %s:%d: %s\n", options.address.c_str(), options.port,
                 error.c_str());
    return 1;
  }
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // Otherwise writing to a connection the other side has closed would end the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::printf("%d\n", server.Port());
  // Output to a pipe is buffered, so without the flush a program waiting for the port would not
  // see it.
  std::fflush(stdout);
  server.Run(&gStop);
  return 0;
}
