// Speed of a whole patrol: a course of 50 forums x 5 rooms x 100 messages (titles and bodies of every
// room, through the patrol core and the engine's socket, into the store) against the service
// stand-in on loopback, and against pushing the same bytes through one loopback socket (the limit).
// The patrol's counter x_raw is its time as a multiple of the raw push (the fastest of several),
// measured beside it; patrol_ms and raw_ms are the two times, engine_cpu_ms and service_cpu_ms the
// processor time each side spent in a patrol (they take turns, so they add up to most of it).
#include <benchmark/benchmark.h>

#include <ctime>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "loopback_servers.h"
#include "dll/engine/patrol_core.h"
#include "dll/engine/patrol_loop.h"
#include "service/content_generator.h"
#include "support/service_fixture.h"
#include "support/sjis_file.h"

namespace {

constexpr int kForums = 50;
constexpr int kRooms = 5;
constexpr int kMessages = 100;

double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double CpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

class TPatrolBench {
 public:
  TPatrolBench() {
    service::TGeneratorOptions options;
    options.forums = kForums;
    options.rooms = kRooms;
    options.messages = kMessages;
    options.boardMessages = 0;
    options.libraries = 0;
    options.mails = 0;
    service::GenerateContent(dir_.path() / "content", options);
    content_ = std::make_unique<service::TContent>(dir_.path() / "content");
    if (!benchsupport::ServeContent(*content_, service_)) return;
    Patrol();
    transcript_ = testsupport::ReadBytes(dir_.path() / "scroll.txt");
    benchsupport::ServeBytes(transcript_, raw_);
  }

  // One patrol into a store folder of its own; its time in seconds, or a negative value when it did
  // not end well. Only the patrol is timed: writing the patrol file and making the folder are not.
  // Each run gets a new folder and none is removed until the end, because removing thousands of
  // files just before makes the file system's inode allocation slow for the next run's new files.
  double Patrol() {
    const std::filesystem::path log = dir_.path() / ("log" + std::to_string(runs_++));
    std::filesystem::create_directories(log);
    // Every room's titles from the first ("RC 1") and their bodies: each patrol fetches the same.
    std::string patrol = log.string() + "\r\n\r\n*HPLIST\r\n*END\r\n*PATIOLIST\r\n*END\r\n"
                         "*EXPERT\r\n*MREAD\r\n*ID1\r\n";
    for (int f = 1; f <= kForums; ++f) {
      char code[16];
      std::snprintf(code, sizeof code, "FG%03d", f);
      patrol += "*TITLE\r\n" + std::string(code) + "\r\n*ARTICLE\r\n";
      for (int r = 1; r <= kRooms; ++r) patrol += "0" + std::to_string(r) + "\r\n";
      patrol += "*MESTITLE\r\n";
      for (int r = 1; r <= kRooms; ++r) patrol += "RC 1\r\n0" + std::to_string(r) + "\r\n";
      patrol += "*END\r\n";
    }
    testsupport::WriteBytes(dir_.path() / "mok" / "ttlmok", patrol);
    engine::TPatrolConfig c;
    c.patrolFile = (dir_.path() / "mok" / "ttlmok.").string();
    c.mokDirectory = (dir_.path() / "mok").string();
    c.logPath = log.string();
    c.recordFolder = dir_.path().string();
    c.transcriptPath = (dir_.path() / "scroll.txt").string();
    c.members[0] = {"MOK00001", "mokpass1"};
    c.address = "127.0.0.1:" + std::to_string(service_.port);
    c.updateEngineIni = false;
    engine::TPatrolCore core(std::move(c));
    const double start = NowSeconds();
    const double engineStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double serviceStart = ServiceCpuSeconds();
    const bool done = engine::RunPatrol(core, {"127.0.0.1", service_.port}) == engine::TPatrolEnd::Done;
    const double spent = NowSeconds() - start;
    engineCpu_ += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - engineStart;
    serviceCpu_ += ServiceCpuSeconds() - serviceStart;
    return done ? spent : -1;
  }
  // CPU seconds the engine (this process) and the stand-in spent in the patrols so far.
  double EngineCpu() const { return engineCpu_; }
  double ServiceCpu() const { return serviceCpu_; }
  void ResetCpu() { engineCpu_ = serviceCpu_ = 0; }

  std::size_t RawPush() const { return benchsupport::ReadAllFrom(raw_.port); }
  std::size_t Bytes() const { return transcript_.size(); }

 private:
  testsupport::TTempDir dir_;
  std::unique_ptr<service::TContent> content_;
  benchsupport::TChild service_;
  benchsupport::TChild raw_;
  std::string transcript_;
  int runs_ = 0;
  double engineCpu_ = 0;
  double serviceCpu_ = 0;

  double ServiceCpuSeconds() const {
    clockid_t clock;
    return ::clock_getcpuclockid(service_.pid, &clock) == 0 ? CpuSeconds(clock) : 0;
  }
};

TPatrolBench& Bench() {
  static TPatrolBench bench;
  return bench;
}

void BM_RawLoopbackSameBytes(benchmark::State& state) {
  TPatrolBench& bench = Bench();
  std::size_t bytes = 0;
  for (auto _ : state) bytes += bench.RawPush();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RawLoopbackSameBytes)->Unit(benchmark::kMillisecond);

void BM_CoursePatrol(benchmark::State& state) {
  TPatrolBench& bench = Bench();
  // The limit is the fastest of several raw pushes: a single one swings with where the scheduler
  // puts the two ends, which would make the ratio swing with it.
  constexpr int kRawRuns = 9;
  double raw = 0;
  for (int i = 0; i < kRawRuns; ++i) {
    const double start = NowSeconds();
    bench.RawPush();
    const double one = NowSeconds() - start;
    if (i == 0 || one < raw) raw = one;
  }
  double spent = 0;
  bench.ResetCpu();
  for (auto _ : state) {
    const double patrol = bench.Patrol();
    if (patrol < 0) state.SkipWithError("the patrol did not end well");
    spent += patrol;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bench.Bytes() * state.iterations()));
  if (state.iterations() > 0 && raw > 0)
    state.counters["x_raw"] = spent / static_cast<double>(state.iterations()) / raw;
  if (state.iterations() > 0) state.counters["patrol_ms"] = spent * 1000 / static_cast<double>(state.iterations());
  state.counters["raw_ms"] = raw * 1000;
  if (state.iterations() > 0) {
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_cpu_ms"] = bench.EngineCpu() * 1000 / n;
    state.counters["service_cpu_ms"] = bench.ServiceCpu() * 1000 / n;
  }
  state.counters["patrol_bytes"] = static_cast<double>(bench.Bytes());
}
BENCHMARK(BM_CoursePatrol)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
