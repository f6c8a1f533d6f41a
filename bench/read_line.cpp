// ReadLine over a 50 MB Shift-JIS file against a plain std::getline loop over the same file.
#include <benchmark/benchmark.h>
#include <time.h>

#include <fstream>
#include <string>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "support/sjis_file.h"

namespace {

// Times ReadLine and std::getline over one generated file, each pass opening it afresh and summing
// the line lengths. The sum goes to DoNotOptimize, so the reading can't be dropped as unused work.
// SampleFile builds the file on its first call, so each benchmark calls it before its loop to keep
// that cost out of the timing. Two benchmarks time one reader each; the third alternates them and
// reports the ratio.
constexpr std::size_t kFileSize = 50u << 20;

// The sample file, written once: CR LF lines of 0 to 150 bytes, two-byte text mixed with ASCII.
const std::string& SampleFile() {
  static testsupport::TTempDir dir;
  static const std::string path = [] {
    std::string p = dir / "sample.M01";
    std::string data;
    // The last line may run past kFileSize; the 256 spare bytes hold that overrun without a
    // reallocation.
    data.reserve(kFileSize + 256);
    const std::string pieces[] = {"巡回モード", "ABC01234 ", "ソフトウェア", "96/05/12 12:34 ", "表示", "Re: ", "ｶﾀｶﾅ"};
    // A fixed seed gives the same file in every run, so results stay comparable.
    unsigned seed = 12345;
    while (data.size() < kFileSize) {
      seed = seed * 1103515245u + 12345u;
      // The high bits are used because the low bits of such a generator repeat quickly. A length
      // of 0 gives a line of CR LF alone.
      std::size_t length = (seed >> 16) % 150;
      std::size_t start = data.size();
      // Pieces are added whole, so no two-byte character is split and a line may end slightly past
      // its length.
      for (unsigned k = seed; data.size() - start < length; k = k * 7 + 3) data += pieces[k % 7];
      data += "\r\n";
    }
    testsupport::WriteBytes(p, data);
    return p;
  }();
  return path;
}

double Seconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::size_t ReadLinePass() {
  dosfs::TFile f = dosfs::TFile::OpenHost(SampleFile(), "rb");
  std::string line;
  std::size_t bytes = 0;
  while (ReadLine(f, line) == 1) bytes += line.size();
  return bytes;
}

std::size_t GetlinePass() {
  std::ifstream in(SampleFile(), std::ios::binary);
  std::string line;
  // getline removes only the LF, so this sum includes every CR.
  std::size_t bytes = 0;
  while (std::getline(in, line)) bytes += line.size();
  return bytes;
}

void BM_ReadLine(benchmark::State& state) {
  SampleFile();
  for (auto _ : state) benchmark::DoNotOptimize(ReadLinePass());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

void BM_Getline(benchmark::State& state) {
  SampleFile();
  for (auto _ : state) benchmark::DoNotOptimize(GetlinePass());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond);

// Both loops in each iteration; "ratio" is ReadLine's time over getline's (the goal is at most 1.5).
void BM_ReadLineOverGetline(benchmark::State& state) {
  SampleFile();
  double readLine = 0, getline = 0;
  for (auto _ : state) {
    double t0 = Seconds();
    benchmark::DoNotOptimize(ReadLinePass());
    double t1 = Seconds();
    benchmark::DoNotOptimize(GetlinePass());
    double t2 = Seconds();
    readLine += t1 - t0;
    getline += t2 - t1;
  }
  // Total over total, not a mean of ratios: 0.30 s against 0.25 s gives 1.2.
  state.counters["ratio"] = getline > 0 ? readLine / getline : 0;
  state.counters["readline_ms"] = readLine * 1000 / static_cast<double>(state.iterations());
  state.counters["getline_ms"] = getline * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadLineOverGetline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
