// Speed of the forum-table rebuild over a large store and of loading a full title list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "store/log_index_reader.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

// Forums of 21 rooms each, every room with a body file and a title list, and three fixed areas.
class TLargeStore {
 public:
  explicit TLargeStore(int forums) : store_(dir_.path().string()) {
    for (int i = 0; i < forums; ++i) {
      auto forum = store_.Forum("F" + std::to_string(1000 + i), "フォーラム" + std::to_string(i));
      for (int room = 1; room <= 21; ++room) forum.Room(room, "会議室");
      for (int room = 1; room <= 21; ++room) forum.Messages(room, 1);
    }
    store_.Mail({{}}).News({{}}).AreaLog("sdl.log");
    // A settings file of its own, so that Resume never creates one in the user's folder.
    settingsFile_ = (dir_.path() / "bench.ini").string();
    testsupport::WriteBytes(settingsFile_, "[MOKTUR]\r\n\r\n[FORUMFILE]\r\n\r\n[ACCESS]\r\n\r\n");
  }
  const std::string& Root() const { return store_.Root(); }
  const std::string& SettingsFile() const { return settingsFile_; }

 private:
  testsupport::TTempDir dir_;
  testsupport::TStoreBuilder store_;
  std::string settingsFile_;
};

// 296 forums and 3 areas: a refresh running every step of the rebuild. 300 forums: a rebuild from an
// empty table that stops when the table is full.
const TLargeStore& Store(int forums) {
  static TLargeStore complete(296);
  static TLargeStore full(300);
  return forums == 300 ? full : complete;
}

void BM_GetForum(benchmark::State& state) {
  const TLargeStore& store = Store(static_cast<int>(state.range(0)));
  auto ini = std::make_unique<TInitial>();
  ini->logpath = store.Root();
  ini->inipath = store.SettingsFile();
  const bool fromEmpty = state.range(0) == 300;  // a full table would stop at once if kept
  for (auto _ : state) {
    if (fromEmpty)
      for (TForum& f : ini->forums) f.code.clear();
    benchmark::DoNotOptimize(upkeep::GetForum(*ini));
  }
  state.counters["forums"] = ini->MaxForum();
}
BENCHMARK(BM_GetForum)->Arg(296)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_NewTitle(benchmark::State& state) {
  const TLargeStore& store = Store(296);
  auto ini = std::make_unique<TInitial>();
  ini->logpath = store.Root();
  ini->inipath = store.SettingsFile();
  upkeep::GetForum(*ini);
  for (auto _ : state) {
    ini->NewTitle();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewTitle)->Unit(benchmark::kMicrosecond);

void BM_GetTitle800(benchmark::State& state) {
  testsupport::TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  std::vector<std::string> lines;
  for (int i = 1; i <= 800; ++i) lines.push_back(testsupport::TitleListLine({.number = i}));
  store.Forum("FT", "Ｔ").Room(1, "一").TitleList(1, lines);
  TMesInit reader;
  reader.logBase = store.Root();
  reader.code = "FT";
  reader.ownFolder = true;
  reader.GetMes();
  for (auto _ : state) {
    TVectorListSink list;
    benchmark::DoNotOptimize(reader.GetTitle(list, 0, "rtn"));
  }
}
BENCHMARK(BM_GetTitle800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
