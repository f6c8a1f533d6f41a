// Working on a log: rewriting a 50 MB body of 800 messages without 10 of them, beside `cp` of the
// same file (the baseline of the ratio), and drawing the comment tree of 800 messages in its window.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browser/comment_tree.h"
#include "browser/tree_dialog.h"
#include "platform/owl/application.h"
#include "resources/comment_tree_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "store/body_rewrite.h"

namespace {

namespace fs = std::filesystem;

// Monotonic seconds (<chrono> does not build with the CP932 execution character set).
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kMessages = 800;
constexpr std::size_t kBodyBytes = 50u << 20;

// A folder removed when the program ends.
struct TBenchDir {
  fs::path path;
  TBenchDir() {
    char name[] = "/tmp/moktur_log_edit_bench_XXXXXX";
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

// 800 messages of CR LF lines filling 50 MB, and where each one starts.
struct TBody {
  fs::path pristine;
  std::vector<std::uint64_t> offsets;
  std::uint64_t size = 0;
};

const TBody& Body() {
  static const TBody body = [] {
    TBody b;
    b.pristine = Dir().path / "pristine.M01";
    const std::string line = "本文の行です。ログの書き換えの速さを測るための文章が続きます。\r\n";
    std::string text;
    text.reserve(kBodyBytes + 8192);
    for (int n = 1; n <= kMessages; ++n) {
      b.offsets.push_back(text.size());
      char header[128];
      std::snprintf(header, sizeof header, "%05d/%05d ABC%05d ハンドル         96/01/01 12:00 件名の例 %d\r\n", n,
                    kMessages, n, n);
      text += header;
      const std::size_t start = text.size();
      while (text.size() - start < kBodyBytes / kMessages) text += line;
    }
    b.size = text.size();
    std::ofstream(b.pristine, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return b;
  }();
  return body;
}

// `cp source target`, the seconds it took.
double CpSeconds(const fs::path& source, const fs::path& target) {
  std::string from = source.string();
  std::string to = target.string();
  char cp[] = "cp";
  char* argv[] = {cp, from.data(), to.data(), nullptr};
  const double start = Now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
  return Now() - start;
}

// The copy made durable as the rewrite makes the new body: the copy's data flushed to the disk.
double FsyncSeconds(const fs::path& file) {
  const double start = Now();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return Now() - start;
}

// The rewrite of the body after 10 messages were deleted from its list (the new body flushed to
// the disk and renamed over the old one, the old one kept as the backup), each iteration beside
// one cp of the same 50 MB, and that copy's flush to the disk.
void BM_RewriteAgainstCp(benchmark::State& state) {
  const TBody& body = Body();
  const fs::path log = Dir().path / "FABC.M01";
  TBodyRewrite rewrite;
  rewrite.bodyPath = log.string();
  for (int k = 0; k < kMessages; ++k) {
    rewrite.messages.push_back({body.offsets[static_cast<std::size_t>(k)], k % 80 == 40 ? TMessageFate::Drop : TMessageFate::Keep});
  }
  rewrite.indexEnd = body.size;
  rewrite.check = [](std::size_t, std::string_view line) { return line.size() > 11 && line[5] == '/'; };
  double rewriting = 0;
  double copying = 0;
  double flushing = 0;
  for (auto _ : state) {
    fs::copy_file(body.pristine, log, fs::copy_options::overwrite_existing);
    const double start = Now();
    const TBodyRewriteResult result = RewriteBodyFile(rewrite);
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    if (result.status != TBodyRewriteStatus::Ok || result.dropped != 10) state.SkipWithError("the rewrite failed");
    rewriting += seconds;
    copying += CpSeconds(body.pristine, Dir().path / "copy.M01");
    flushing += FsyncSeconds(Dir().path / "copy.M01");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cp_ms"] = benchmark::Counter(copying * 1000 / n);
  state.counters["ratio_to_cp"] = benchmark::Counter(rewriting / copying);
  state.counters["ratio_to_cp_fsync"] = benchmark::Counter(rewriting / (copying + flushing));
}
BENCHMARK(BM_RewriteAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond);

// A title file of 800 messages of one room: every message after the first comments on an earlier
// one, 0 a bushy thread (each on one of the 20 before it), 1 a single chain 800 deep.
fs::path TitleFile(int shape) {
  const fs::path title = Dir().path / ("tree" + std::to_string(shape) + ".T01");
  if (fs::exists(title)) return title;
  std::string text;
  std::uint32_t seed = 12345;
  for (int n = 1; n <= kMessages; ++n) {
    seed = seed * 1103515245u + 12345u;
    const int target = n == 1 ? 0 : shape == 1 ? n - 1 : std::max(1, n - 1 - static_cast<int>((seed >> 16) % 20));
    char record[160];
    std::snprintf(record, sizeof record, "%05d/%05d ABC%05d ハンドル         96/01/01 12:00 件名の例 %d\n%d\n%d\n", n,
                  kMessages, n, n, target, n * 1000);
    text += record;
  }
  std::ofstream(title, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return title;
}

// The comment tree window set up on its title file: the file read, the tree built and drawn, and
// its lines put into the list box.
void BM_DrawCommentTree(benchmark::State& state) {
  owl::TApplication app("bench");
  app.SetResources(&res::ProgramResources());
  TInitial settings;
  owl::TWindow list(nullptr, "list");
  std::vector<int> picks(kMessages + 1, 0);
  const fs::path title = TitleFile(static_cast<int>(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    TTreeArgs args;
    args.roots = {1};
    args.titlePath = title.string();
    auto tree = std::make_unique<TTreeDialog>(nullptr, res::kTreeTemplate, settings, std::move(args), owl::TListBox(&list, 1), picks);
    const double start = Now();
    tree->Create();
    state.SetIterationTime(Now() - start);
    lines = tree->Lines().size();
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines));
}
BENCHMARK(BM_DrawCommentTree)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
