// Title file build speed: a full build of a 50 MB body against `grep -c` of the header pattern on
// the same file, and the incremental build after 1,000 messages were appended to an indexed body.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "browser/title_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Monotonic seconds (<chrono> does not build with the CP932 execution character set).
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr std::size_t kBodyBytes = 50u << 20;

std::string Header(int number, int batch) {
  char text[128];
  std::snprintf(text, sizeof text, "%05d/%05d ABC%05d ハンドル         96/01/01 12:00 件名の例 %d", number % 100000,
                batch, number % 100000, number);
  return text;
}

// Messages of about `messageBytes` each, CR LF lines, up to `total` bytes; returns their count.
int AppendMessages(std::string& text, std::size_t total, std::size_t messageBytes, int firstNumber) {
  const std::string line = "本文の行です。ログブラウザの速さを測るための文章が続きます。\r\n";
  int number = firstNumber;
  while (text.size() < total) {
    text += Header(number, 1) + "\r\n";
    text += "コメント行\r\n";
    for (std::size_t bytes = 0; bytes < messageBytes; bytes += line.size()) text += line;
    ++number;
  }
  return number - firstNumber;
}

// A folder removed when the program ends.
struct TBenchDir {
  fs::path path;
  TBenchDir() {
    char name[] = "/tmp/moktur_title_bench_XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~TBenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TBenchDir& Dir() {
  static TBenchDir dir;
  return dir;
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A body of the given message size, generated once per size.
fs::path Body(std::size_t messageBytes) {
  fs::path body = Dir().path / ("FABC" + std::to_string(messageBytes) + ".M01");
  if (!fs::exists(body)) {
    std::string text;
    text.reserve(kBodyBytes + 4096);
    AppendMessages(text, kBodyBytes, messageBytes, 1);
    Write(body, text);
  }
  return body;
}

// Runs `grep -c` of the room header pattern on the file (C locale: bytes); returns the seconds it
// took and stores the count it printed.
double GrepSeconds(const fs::path& file, long& count) {
  std::string path = file.string();
  char grep[] = "grep";
  char countFlag[] = "-c";
  char extended[] = "-E";
  char pattern[] = "^.{5}/.{3}[^ ]. [^ ].{6}[^ ] ";
  char* argv[] = {grep, countFlag, extended, pattern, path.data(), nullptr};
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  double start = Now();
  pid_t pid = 0;
  int status = 0;
  bool started = posix_spawnp(&pid, "grep", &actions, nullptr, argv, env) == 0;
  close(out[1]);
  char text[64] = {};
  ssize_t got = read(out[0], text, sizeof text - 1);
  if (started) waitpid(pid, &status, 0);
  double seconds = Now() - start;
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  count = got > 0 ? std::strtol(text, nullptr, 10) : -1;
  return seconds;
}

// Full build from scratch. messageBytes ~400: about 100,000 messages, of which the first 800 are
// indexed (the limit of a log); ~64 KB: 800 messages spread over the whole 50 MB, so the scan
// reads every byte, as grep does.
void BM_FullBuildAgainstGrep(benchmark::State& state) {
  const std::size_t messageBytes = static_cast<std::size_t>(state.range(0));
  fs::path body = Body(messageBytes);
  fs::path title = Dir().path / "full.T01";
  TTitleFileLocation location{"MES", body.string(), title.string(), true};
  double build = 0;
  double grep = 0;
  long grepCount = 0;
  for (auto _ : state) {
    fs::remove(title);
    TMessageIndex index;
    double start = Now();
    TTitleBuild result = BuildTitleFile(location, index);
    double seconds = Now() - start;
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(seconds);
    build += seconds;
    grep += GrepSeconds(body, grepCount);
  }
  state.counters["grep_count"] = benchmark::Counter(static_cast<double>(grepCount));
  state.counters["grep_ms"] = benchmark::Counter(grep * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio_to_grep"] = benchmark::Counter(build / grep);
}
BENCHMARK(BM_FullBuildAgainstGrep)->Arg(400)->Arg(64 << 10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Incremental build: the body was indexed, then 1,000 messages were appended. With ~400-byte
// messages the index is already full (800), so only the check pass runs; with ~128 KB messages
// (about 400 indexed) the appended messages fill the index up to 800.
void BM_IncrementalAfter1000Appended(benchmark::State& state) {
  const std::size_t messageBytes = static_cast<std::size_t>(state.range(0));
  fs::path base = Body(messageBytes);
  fs::path body = Dir().path / ("grown" + std::to_string(messageBytes) + ".M01");
  fs::path title = Dir().path / ("grown" + std::to_string(messageBytes) + ".T01");
  std::string text = Read(base);
  Write(body, text);
  TTitleFileLocation location{"MES", body.string(), title.string(), true};
  TMessageIndex index;
  fs::remove(title);
  BuildTitleFile(location, index);
  const std::string indexed = Read(title);
  AppendMessages(text, text.size() + 1000 * 300, 200, 90000);
  Write(body, text);
  for (auto _ : state) {
    state.PauseTiming();
    Write(title, indexed);
    state.ResumeTiming();
    TTitleBuild result = BuildTitleFile(location, index);
    benchmark::DoNotOptimize(result);
  }
  state.counters["records"] = benchmark::Counter(index.count);
}
BENCHMARK(BM_IncrementalAfter1000Appended)->Arg(400)->Arg(128 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
