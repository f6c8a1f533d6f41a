// Start-up to the first drawn main window, and each mode switch, on a store of 300 forums, headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "mainwindow/main_window.h"
#include "app/moktur_application.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/user_input.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

namespace fs = std::filesystem;

// A forum table of 300 (298 forums of two rooms each, a Home Party and mail), the engine's INI file
// and a settings file; the current directory and the configuration folder point into it while it
// lives.
class TBenchHome {
 public:
  explicit TBenchHome(bool savedTable) : old_(fs::current_path()) {
    fs::create_directories(dir_.path() / "win");
    fs::create_directories(dir_.path() / "mok");
    setenv("MOKTUR_WINDIR", (dir_.path() / "win").c_str(), 1);
    fs::current_path(dir_.path());
    testsupport::TStoreBuilder store((dir_.path() / "log").string());
    for (int i = 0; i < 298; ++i) {
      char code[16];
      std::snprintf(code, sizeof code, "F%04d", i);
      store.Forum(code, "ベンチフォーラム" + std::to_string(i)).Room(1, "雑談").Room(2, "質問").Messages(1, 3);
    }
    store.HomeParty("HP001", {{}}).Mail({{}});
    testsupport::WriteBytes(dir_.path() / "lembrak.ini", "[LEMBRAK]\r\n");
    testsupport::WriteBytes(dir_.path() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + store.Root() + "\r\nmokpath=" +
                                                            (dir_.path() / "mok").string() + "\r\n\r\n");
    if (savedTable) {
      // One start and close, so the settings file holds the forum table as after everyday use.
      auto app = Start();
      owl::TUserInput::MenuCommand(*app->MainWindow(), 306);
      app->RunUntilIdle();
    }
  }
  ~TBenchHome() { fs::current_path(old_); }

  std::unique_ptr<TMokturMainTask> Start() {
    auto app = std::make_unique<TMokturMainTask>("", nullptr);
    app->Services().messageBox = [](std::string_view, std::string_view, unsigned) { return 1; };
    app->InitMainWindow();
    app->MainWindow()->Create();
    app->RunUntilIdle();  // the first paint
    return app;
  }

 private:
  testsupport::TTempDir dir_;
  fs::path old_;
};

void BM_StartToFirstWindow(benchmark::State& state) {
  TBenchHome home(state.range(0) != 0);
  for (auto _ : state) {
    auto app = home.Start();
    benchmark::DoNotOptimize(app->MainDialog()->MainList().GetCount());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
// 1: the settings file holds the forum table; 0: the first start rebuilds it from the store.
BENCHMARK(BM_StartToFirstWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ModeSwitch(benchmark::State& state) {
  TBenchHome home(true);
  auto app = home.Start();
  TMainWindow& main = *app->MainDialog();
  const int buttons[] = {105, 104, 106, 104};  // patrol, browse, setup, browse
  std::size_t n = 0;
  for (auto _ : state) {
    owl::TUserInput::Click(main, buttons[n++ % 4]);
    app->RunUntilIdle();
  }
  state.SetLabel("per switch");
}
BENCHMARK(BM_ModeSwitch)->Unit(benchmark::kMillisecond);

void BM_NewestList(benchmark::State& state) {
  TBenchHome home(true);
  auto app = home.Start();
  TMainWindow& main = *app->MainDialog();
  for (auto _ : state) {
    owl::TUserInput::Click(main, 113);  // 最新(&3): checks every forum's file stamps
    app->RunUntilIdle();
  }
}
BENCHMARK(BM_NewestList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
