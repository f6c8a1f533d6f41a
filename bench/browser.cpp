// Log browser speed on a log of 800 messages in a 50 MB body: opening the list until its lines are
// there, a page turn in the reader, and the body search against `grep -F` of the same word over the
// same file (run beside it, as the baseline of the ratio).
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

#include "browser/log_list_dialog.h"
#include "browser/reader_dialog.h"
#include "dll/scan_mes_dialog.h"
#include "platform/owl/application.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"

extern char** environ;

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
constexpr const char* kRareWord = "めったに出ない言葉";

// A folder removed when the program ends.
struct TBenchDir {
  fs::path path;
  TBenchDir() {
    char name[] = "/tmp/moktur_browser_bench_XXXXXX";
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

// The log store of a body size: <bench folder>/<size>.
fs::path Store(std::size_t total) { return Dir().path / std::to_string(total); }

// Room 1 of FABC: 800 messages filling `total` bytes, CR LF lines; the rare word stands in message
// 600 alone.
fs::path Body(std::size_t total) {
  fs::path body = Store(total) / "FABC" / "FABC.M01";
  if (fs::exists(body)) return body;
  fs::create_directories(body.parent_path());
  const std::string line = "本文の行です。ログブラウザの速さを測るための文章が続きます。\r\n";
  const std::size_t perMessage = total / kMessages;
  std::string text;
  text.reserve(total + 8192);
  for (int n = 1; n <= kMessages; ++n) {
    char header[128];
    std::snprintf(header, sizeof header, "%05d/%05d ABC%05d ハンドル         96/01/01 12:00 件名の例 %d\r\n", n,
                  kMessages, n, n);
    text += header;
    text += "コメント行\r\n";
    const std::size_t start = text.size();
    while (text.size() - start < perMessage) text += line;
    if (n == 600) text += std::string(kRareWord) + "\r\n";
  }
  std::ofstream(body, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return body;
}

// The model with the program's templates, and settings whose work files go to the bench folder.
struct TModel {
  owl::TApplication app{"bench"};
  TInitial settings;
  explicit TModel(std::size_t total) {
    app.SetResources(&res::ProgramResources());
    settings.logpath = Store(total).string();
    settings.workpath = Dir().path.string();
    settings.forums[0].code = "FABC";
  }
  TLogListArgs Args(const fs::path& body) const { return {0, {1, 0, 0, 0, 0}, "bench", body.string(), "MES"}; }
};

// Opening the list of an indexed log (the title file checked, the lines listed), as at every opening
// after the first.
void BM_OpenLogList(benchmark::State& state) {
  TModel model(static_cast<std::size_t>(state.range(0)));
  const fs::path body = Body(static_cast<std::size_t>(state.range(0)));
  { TBroListDialog(res::kLogListTemplate, model.settings, model.Args(body)).Create(); }  // indexes it once
  for (auto _ : state) {
    auto list = std::make_unique<TBroListDialog>(res::kLogListTemplate, model.settings, model.Args(body));
    const double start = Now();
    list->Create();
    state.SetIterationTime(Now() - start);
    benchmark::DoNotOptimize(list->Index().count);
  }
}
BENCHMARK(BM_OpenLogList)->Arg(kBodyBytes)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page turn: the next message of a whole-log reader, its display lines put into the list.
void BM_ReaderPageTurn(benchmark::State& state) {
  TModel model(static_cast<std::size_t>(state.range(0)));
  const fs::path body = Body(static_cast<std::size_t>(state.range(0)));
  TBroListDialog list(res::kLogListTemplate, model.settings, model.Args(body));
  list.Create();
  TReaderArgs args;
  args.forumIndex = 0;
  args.roomPath = {1, 0, 0, 0, 0};
  args.area = "MES";
  args.readerFile = body.string();
  args.offsets.assign(list.Index().offsets.begin(), list.Index().offsets.begin() + list.Index().count);
  TBrowseDialog reader(nullptr, res::kReaderTemplate, model.settings, std::move(args));
  reader.Create();
  for (auto _ : state) {
    if (reader.Position() + 1 >= kMessages) {
      state.PauseTiming();
      reader.Destroy();
      reader.Create();
      state.ResumeTiming();
    }
    reader.ShowNextMessage();
  }
  state.counters["lines_a_page"] = benchmark::Counter(static_cast<double>(reader.Control(res::kReaderList)->items.size()));
}
BENCHMARK(BM_ReaderPageTurn)->Arg(kBodyBytes)->Arg(2u << 20)->Unit(benchmark::kMillisecond);

// `grep -F -c word file` (C locale: bytes), the seconds it took.
double GrepSeconds(const fs::path& file, const std::string& word) {
  std::string path = file.string();
  std::string pattern = word;
  char grep[] = "grep";
  char flags[] = "-Fc";
  char* argv[] = {grep, flags, pattern.data(), path.data(), nullptr};
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const double start = Now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, env) == 0) waitpid(pid, &status, 0);
  const double seconds = Now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

// The body search over the whole log for a word of one message (every byte is read, as grep reads
// them), each iteration beside one grep of the same word.
void BM_SearchAgainstGrep(benchmark::State& state) {
  TModel model(kBodyBytes);
  const fs::path body = Body(kBodyBytes);
  TBroListDialog list(res::kLogListTemplate, model.settings, model.Args(body));
  list.Create();
  const std::vector<long> offsets(list.Index().offsets.begin(), list.Index().offsets.begin() + list.Index().count + 1);
  double search = 0;
  double grep = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const double start = Now();
    found = FindInMessages(body.string(), offsets, kRareWord).size();
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    search += seconds;
    grep += GrepSeconds(body, kRareWord);
  }
  state.counters["found"] = benchmark::Counter(static_cast<double>(found));
  state.counters["grep_ms"] = benchmark::Counter(grep * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio_to_grep"] = benchmark::Counter(search / grep);
}
BENCHMARK(BM_SearchAgainstGrep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
