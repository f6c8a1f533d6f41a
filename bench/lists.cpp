// A forum's windows until drawn: the room list of a forum with 21 rooms and the title list of a room
// with 800 titles, each opened, filled and painted on a 100x30 screen. Beside each, its baseline:
// the store reads alone (the room table; the listing's lines), so a figure reads as a ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dll/communication_settings.h"
#include "helpers/line_reader.h"
#include "lists/room_list_dialog.h"
#include "lists/title_list_dialog.h"
#include "platform/owl/application.h"
#include "platform/tui/painter.h"
#include "platform/tui/screen_layout.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

namespace fs = std::filesystem;

// A forum of 21 rooms, each with a body and a listing; room 3 lists 800 titles.
class TBenchForum {
 public:
  TBenchForum() {
    fs::create_directories(dir_.path() / "win");
    setenv("MOKTUR_WINDIR", (dir_.path() / "win").c_str(), 1);
    testsupport::TStoreBuilder store((dir_.path() / "log").string());
    auto forum = store.Forum("FBENCH", "ベンチフォーラム");
    for (int room = 1; room <= 21; ++room) forum.Room(room, "会議室" + std::to_string(room)).Messages(room, 2);
    std::vector<std::string> titles;
    for (int n = 1; n <= 800; ++n)
      titles.push_back(testsupport::TitleListLine({.number = n, .subject = "発言タイトル" + std::to_string(n)}));
    forum.TitleList(3, titles);
    settings.logpath = store.Root();
    settings.mokpath = (dir_.path() / "mok").string();
    settings.inipath = (dir_.path() / "MOKTUR.INI").string();
    upkeep::GetForum(settings);
    slot = settings.ScanForum("FBENCH");
    listing = store.Path("FBENCH/FBENCH.R03");
    app.SetResources(&res::ProgramResources());
  }

  void Draw() {
    layout.Compute(app, view, 100, 30);
    painter.Paint(app, view, layout, grid);
  }

  TInitial settings;
  int slot = 0;
  std::string listing;
  owl::TApplication app{"bench"};
  tui::TViewState view;
  tui::TScreenLayout layout;
  tui::TPainter painter{16};
  tui::TCellGrid grid;

 private:
  testsupport::TTempDir dir_;
};

void BM_OpenRoomList21(benchmark::State& state) {
  TBenchForum forum;
  forum.settings.viewer = true;
  for (auto _ : state) {
    auto rooms = std::make_unique<TMesDialog>(nullptr, "DIALOG_4", forum.settings, nullptr, forum.slot);
    rooms->Create();
    forum.app.RunUntilIdle();
    forum.Draw();
    benchmark::DoNotOptimize(forum.grid.At(10, 10));
    state.PauseTiming();
    rooms.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenRoomList21)->Unit(benchmark::kMillisecond);

// Baseline: the room table read from the store alone.
void BM_ReadRoomTable21(benchmark::State& state) {
  TBenchForum forum;
  for (auto _ : state) {
    TMesInit rooms;
    rooms.logBase = forum.settings.logpath;
    rooms.code = "FBENCH";
    rooms.ownFolder = true;
    rooms.GetMes();
    benchmark::DoNotOptimize(rooms.UsedSlots());
  }
}
BENCHMARK(BM_ReadRoomTable21)->Unit(benchmark::kMillisecond);

void BM_OpenTitleList800(benchmark::State& state) {
  TBenchForum forum;
  TMesInit rooms;
  rooms.logBase = forum.settings.logpath;
  rooms.code = "FBENCH";
  rooms.ownFolder = true;
  rooms.GetMes();
  for (auto _ : state) {
    auto titles = std::make_unique<TTitleDialog>(nullptr, "DIALOG_2", forum.settings, rooms, forum.slot, 2,
                                                 " 3      30 (   3) 96/01/01 会議室3", 2);
    titles->Create();
    forum.app.RunUntilIdle();
    forum.Draw();
    benchmark::DoNotOptimize(forum.grid.At(10, 10));
    state.PauseTiming();
    titles.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTitleList800)->Unit(benchmark::kMillisecond);

// Baseline: the 800 lines of the listing read with the line reader alone.
void BM_ReadListing800(benchmark::State& state) {
  TBenchForum forum;
  for (auto _ : state) {
    dosfs::TFile in = dosfs::TFile::Open(forum.listing, "rt");
    std::string line;
    std::size_t n = 0;
    while (ReadLine(in, line)) n += line.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadListing800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
