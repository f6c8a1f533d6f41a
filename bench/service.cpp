// Speed of the service stand-in: one forum visit of 5 rooms x 100 messages (titles and bodies of
// every room) through the stand-in, against pushing the same bytes through one loopback socket (the
// limit). The visit's counter x_raw is its time as a multiple of the raw push, measured beside it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <unistd.h>

#include <string>
#include <vector>

#include "loopback_servers.h"
#include "service/content_generator.h"
#include "support/service_fixture.h"
#include "support/sjis_file.h"

namespace {

constexpr int kRooms = 5;
constexpr int kMessages = 100;

double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The stand-in on generated content, and a raw server that sends one visit's bytes to each client.
class TServiceBench {
 public:
  TServiceBench() {
    service::TGeneratorOptions options;
    options.forums = 1;
    options.rooms = kRooms;
    options.messages = kMessages;
    options.boardMessages = 0;
    options.libraries = 0;
    options.mails = 0;
    service::GenerateContent(dir_.path() / "content", options);
    content_ = std::make_unique<service::TContent>(dir_.path() / "content");

    if (!benchsupport::ServeContent(*content_, service_)) return;
    transcript_ = Visit();
    benchsupport::ServeBytes(transcript_, raw_);
  }

  // One patrol-like visit of the forum; returns what the client received.
  std::string Visit() const {
    testsupport::TServiceClient client;
    if (!client.Connect(service_.port)) return {};
    client.ReadUntil("ID:");
    client.Command("MOK00001", "Password:");
    client.Command("mokpass1", "TOP>");
    client.Command("GO FG001", "FORUM>");
    for (int room = 1; room <= kRooms; ++room) {
      client.Command("MES " + std::to_string(room), "CCS(P)>");
      client.Command("TI RC 1", "CCS(P)>");
      client.Command("RD 1-" + std::to_string(kMessages), "CCS(P)>");
    }
    client.Command("E", "FORUM>");
    client.Command("E", "TOP>");
    client.Send("LOGOUT");
    client.ReadToClose();
    return client.Transcript();
  }

  std::size_t RawPush() const { return benchsupport::ReadAllFrom(raw_.port); }

  const std::string& Transcript() const { return transcript_; }

 private:
  testsupport::TTempDir dir_;
  std::unique_ptr<service::TContent> content_;
  benchsupport::TChild service_;
  benchsupport::TChild raw_;
  std::string transcript_;
};

TServiceBench& Bench() {
  static TServiceBench bench;
  return bench;
}

void BM_RawLoopbackSameBytes(benchmark::State& state) {
  TServiceBench& bench = Bench();
  std::size_t bytes = 0;
  for (auto _ : state) bytes += bench.RawPush();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RawLoopbackSameBytes)->Unit(benchmark::kMillisecond);

void BM_ServiceForumVisit(benchmark::State& state) {
  TServiceBench& bench = Bench();
  // The limit, measured beside the visit.
  const double rawStart = NowSeconds();
  constexpr int kRawRuns = 20;
  for (int i = 0; i < kRawRuns; ++i) bench.RawPush();
  const double raw = (NowSeconds() - rawStart) / kRawRuns;
  std::size_t bytes = 0;
  double spent = 0;
  for (auto _ : state) {
    const double start = NowSeconds();
    bytes += bench.Visit().size();
    spent += NowSeconds() - start;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  if (state.iterations() > 0 && raw > 0)
    state.counters["x_raw"] = spent / static_cast<double>(state.iterations()) / raw;
  state.counters["visit_bytes"] = static_cast<double>(bench.Transcript().size());
}
BENCHMARK(BM_ServiceForumVisit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
