// Speed of the MOK splitter on a large MOK file and of the patrol file generator on a full course.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mok/mok_splitter.h"
#include "mok/patrol_file.h"
#include "support/sjis_file.h"

namespace {

std::string ForumCode(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "F%04d", i);
  return code;
}

// 10,000 reservation blocks spread over 300 forums, in the shapes the writers append, with a few
// service lines in between.
std::string LargeMokFile() {
  std::string mok;
  for (int b = 0; b < 10000; ++b) {
    const std::string code = ForumCode(b % 300);
    switch (b % 4) {
      case 0:
        mok += "*GO " + code + "\r\n*MES 3\r\n*#101,102,103,104,105,106,107,108,109,110\r\n";
        break;
      case 1:
        mok += "*GO " + code + "\r\n*LIB 2\r\n*DOWN PROT:BPL\r\n12\r\nFILE.LZH\r\n";
        break;
      case 2:
        mok += "*" + code + "\r\n*MES 4\r\n*RE 12\r\nSUB:RE:件名\r\n";
        mok += "本文の一行目です。\r\n本文の二行目です。\r\n\r\n/POST\r\n";
        break;
      default:
        mok += "*DELTITLE\r\n" + code + "\r\nMES 3\r\n修正します\r\n12\r\n*END\r\n*PROF ABC01234\r\n";
        break;
    }
  }
  return mok;
}

void BM_SplitMokFile(benchmark::State& state) {
  testsupport::TTempDir dir;
  const std::string mok = LargeMokFile();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    testsupport::WriteBytes(dir.path() / "mok", mok);
    testsupport::WriteBytes(dir.path() / "ttlmok", "*END\r\n");
    state.ResumeTiming();
    TSplitResult r = TMokSplitter(dir.path().string(), "").SplitMokFile();
    if (r.status != TSplitStatus::Split) state.SkipWithError("split failed");
  }
}
BENCHMARK(BM_SplitMokFile)->Unit(benchmark::kMillisecond);

// A course of 300 forums with 21 title and body rooms each; with state.range(0) each forum also has
// a room period file that is read and rewritten. Each iteration is the first course of a new day,
// so every listed room's stamp changes and every period file really is rewritten.
void BM_WriteCourseMok(benchmark::State& state) {
  const bool periods = state.range(0) != 0;
  testsupport::TTempDir dir;
  std::filesystem::create_directories(dir.path() / "mok");
  std::filesystem::create_directories(dir.path() / "log");
  TInitial s;
  s.mokpath = dir / "mok";
  s.logpath = dir / "log";
  s.mesalways = !periods;
  std::vector<int> rows;
  for (int i = 0; i < 300; ++i) {
    TForum& f = s.forums[static_cast<std::size_t>(i)];
    f.code = ForumCode(i);
    f.titleRooms.fill(1);
    f.bodyRooms.fill(1);
    f.libRooms.fill(1);
    s.accessTitles[static_cast<std::size_t>(i)].code = f.code;
    s.accessList.courses[0][static_cast<std::size_t>(i)] = f.code;
    rows.push_back(i);
    if (periods) {
      std::string file = "[PERIOD]\r\n";
      for (int room = 1; room <= 21; ++room) file += std::to_string(room) + "=1 40000 0 FALSE\r\n";
      testsupport::WriteBytes(dir.path() / "log" / f.code / (f.code + ".ini"), file + "\r\n");
    }
  }
  win::TTestClock clock(947041200);
  TPatrolFileGenerator generator(s, clock, TPatrolOptions{}, {}, (dir.path() / "crowded.log").string());
  for (auto _ : state) {
    clock.Set(clock.Now() + 24 * 60 * 60);
    if (!generator.WriteCourseMok(1, rows).written) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_WriteCourseMok)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
