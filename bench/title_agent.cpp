// The title agent's keyword matching: 200 keywords against 10,000 new titles, beside `grep -F -c -f`
// of the same keywords over the same titles (the goal: within twice grep's time), and the whole run
// of the agent for one room of 10,000 new titles.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "mok/keyword_matcher.h"
#include "mok/room_title_lines.h"
#include "patrol/title_agent.h"
#include "settings/initial.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeywords = 200;
constexpr int kTitles = 10000;

// Monotonic seconds (<chrono> does not build with the CP932 execution character set).
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Keywords as members write them: words of two-byte text and of letters, each made distinct by a
// number.
std::vector<std::string> Keywords() {
  const char* const stems[] = {"ソフト", "ウィンドウズ", "メモリ", "Windows", "モデム", "プリンタ", "ＣＤ－ＲＯＭ", "Mac"};
  std::vector<std::string> keywords;
  for (int i = 0; i < kKeywords; ++i) keywords.push_back(stems[i % 8] + std::to_string(i / 8 + 10));
  return keywords;
}

// Title list lines; one in twenty holds a keyword.
std::vector<std::string> TitleLines() {
  const std::vector<std::string> keywords = Keywords();
  const char* const subjects[] = {"はじめまして、よろしくお願いします", "増設したらフリーズします", "質問です：設定の方法",
                                  "Re:先日の件について", "オフ会のお知らせ（来月）"};
  std::vector<std::string> lines;
  for (int n = 1; n <= kTitles; ++n) {
    char head[64];
    std::snprintf(head, sizeof head, "%06d ABC%05d 96/01/16 12:00  ﾊﾝﾄﾞﾙ   ", n, n);
    std::string subject = subjects[n % 5];
    if (n % 20 == 0) subject += keywords[static_cast<std::size_t>(n % kKeywords)];
    lines.push_back(head + subject);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Runs `grep -F -c -f keywords titles` (C locale: bytes); returns the seconds and stores the count.
double GrepSeconds(const fs::path& keywords, const fs::path& titles, long& count) {
  std::string keywordPath = keywords.string();
  std::string titlePath = titles.string();
  char grep[] = "grep";
  char fixed[] = "-F";
  char countFlag[] = "-c";
  char fromFile[] = "-f";
  char* argv[] = {grep, fixed, countFlag, fromFile, keywordPath.data(), titlePath.data(), nullptr};
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const double start = Now();
  pid_t pid = 0;
  int status = 0;
  const bool started = posix_spawnp(&pid, "grep", &actions, nullptr, argv, env) == 0;
  close(out[1]);
  char text[64] = {};
  const ssize_t got = read(out[0], text, sizeof text - 1);
  if (started) waitpid(pid, &status, 0);
  const double seconds = Now() - start;
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  count = got > 0 ? std::strtol(text, nullptr, 10) : -1;
  return seconds;
}

// Each iteration builds the matcher and tests every title, then runs grep on the same data.
void BM_MatchAgainstGrep(benchmark::State& state) {
  testsupport::TTempDir dir;
  const std::vector<std::string> keywords = Keywords();
  const std::vector<std::string> lines = TitleLines();
  testsupport::WriteBytes(dir.path() / "keywords", Joined(keywords, "\n"));
  testsupport::WriteBytes(dir.path() / "titles", Joined(lines, "\n"));
  double match = 0;
  double grep = 0;
  long grepCount = 0;
  long matched = 0;
  for (auto _ : state) {
    const double start = Now();
    const titleagent::TKeywordMatcher matcher(keywords);
    matched = 0;
    for (const std::string& line : lines) {
      const auto title = titleagent::ParseRoomTitleLine(line);
      if (title && matcher.Matches(title->title)) ++matched;
    }
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    match += seconds;
    grep += GrepSeconds(dir.path() / "keywords", dir.path() / "titles", grepCount);
  }
  state.counters["matched"] = benchmark::Counter(static_cast<double>(matched));
  state.counters["grep_count"] = benchmark::Counter(static_cast<double>(grepCount));
  state.counters["grep_ms"] = benchmark::Counter(grep * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio_to_grep"] = benchmark::Counter(grep > 0 ? match / grep : 0);
}
BENCHMARK(BM_MatchAgainstGrep)->UseManualTime()->Unit(benchmark::kMillisecond);

// The agent's run for a forum whose room 3 has 10,000 new titles (all its titles are unread): the list read,
// the titles matched, 500 reservations written and 9,500 titles filed.
void BM_RunTitleAgent(benchmark::State& state) {
  testsupport::TTempDir dir;
  const fs::path old = fs::current_path();
  fs::create_directories(dir.path() / "log" / "FABC");
  fs::create_directories(dir.path() / "mok");
  fs::current_path(dir.path());
  TInitial s;
  s.scantitle = true;
  s.logpath = (dir.path() / "log").string();
  s.mokpath = (dir.path() / "mok").string();
  s.forums[0].code = "FABC";
  s.forums[0].title = "＜ＡＢＣフォーラム＞  FABC";
  testsupport::WriteBytes(dir.path() / "log" / "FABC.frm",
                          "*GO FABC\r\n＜ＡＢＣ＞  FABC\r\nFORUM>3\r\n番号　発言 (未読) 　最新　　会議室名\r\n"
                          " 3    9999 (9999)  96/01/16 質問\r\n");
  testsupport::WriteBytes(dir.path() / "log" / "FABC" / "FABC.R03", Joined(TitleLines(), "\r\n"));
  std::string section = "[FABC]\r\n*MES3\r\n" + Joined(Keywords(), "\r\n") + "*END\r\n\r\n";
  testsupport::WriteBytes(dir.path() / "scanttl.dat", section);
  TTitleAgentRun run;
  for (auto _ : state) {
    run = RunTitleAgent(s, "FABC");
    state.PauseTiming();
    fs::remove(dir.path() / "mok" / "mok");
    state.ResumeTiming();
  }
  fs::current_path(old);
  if (run.reserved + run.filed != kTitles) state.SkipWithError("not every title was handled");
  state.counters["reserved"] = benchmark::Counter(run.reserved);
}
BENCHMARK(BM_RunTitleAgent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
