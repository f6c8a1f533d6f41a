// Front-end drawing speed: a full 80x24 redraw of a list box holding 800 rows of Shift-JIS text,
// and scrolling it by one page (the key, the model's change and the redraw).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"
#include "platform/tui/input.h"
#include "platform/tui/painter.h"
#include "platform/tui/screen_layout.h"

namespace {

// Times the drawing of one dialog, whose list box holds 800 rows, into a grid of cells.
// TListResources supplies the dialog's template, TListScreen builds the application around it, and
// Draw computes the layout and then paints from it. One benchmark repeats the redraw unchanged;
// the other sends a page key before each redraw. Both draw once before timing starts, so the first
// key already has a computed layout.
constexpr int kListId = 101;

class TListResources : public owl::TResourceSource {
 public:
  // The reference is ignored: any request gets this one template.
  std::optional<owl::TDialogTemplate> FindDialog(const owl::TTemplateRef&) const override {
    owl::TDialogTemplate t;
    t.name = "BENCH";
    t.caption = "一覧";
    t.width = 320;
    t.height = 184;
    t.controls.push_back(owl::TControlTemplate{kListId, owl::TControlKind::ListBox, "", {0, 0, 320, 176},
                                               owl::CS_TABSTOP | owl::CS_MULTIPLE | owl::CS_NOTIFY});
    return t;
  }
  std::optional<owl::TMenu> FindMenu(std::string_view) const override { return std::nullopt; }
};

struct TListScreen {
  TListScreen() {
    app.SetResources(&resources);
    app.SetMainWindow(std::make_unique<owl::TDialog>(nullptr, "BENCH"));
    app.MainWindow()->Create();
    app.Activate(app.MainWindow());
    owl::TListBox list(app.MainWindow(), kListId);
    for (int i = 0; i < 800; ++i) {
      list.AddString("ＦＯＲＵＭ" + std::to_string(i) + " 会議室の発言タイトル ├─ コメント ★ 巡回済み ﾊﾝｶｸ");
    }
    app.MainWindow()->SetFocus(kListId);
  }
  void Draw() {
    layout.Compute(app, view, 80, 24);
    painter.Paint(app, view, layout, grid);
  }
  // Declared before app, which is given its address, so it is destroyed after app.
  TListResources resources;
  owl::TApplication app{"bench"};
  tui::TViewState view;
  tui::TScreenLayout layout;
  tui::TPainter painter{16};
  tui::TCellGrid grid;
};

void BM_RedrawFullScreen(benchmark::State& state) {
  TListScreen s;
  s.Draw();
  for (auto _ : state) {
    s.Draw();
    // Reading one cell keeps the painted grid in use.
    benchmark::DoNotOptimize(s.grid.At(10, 10));
  }
}
BENCHMARK(BM_RedrawFullScreen)->Unit(benchmark::kMicrosecond);

void BM_ScrollOnePage(benchmark::State& state) {
  TListScreen s;
  s.Draw();
  bool down = true;
  int pages = 0;
  for (auto _ : state) {
    tui::TInput::Key(s.app, s.view, s.layout, tui::TKeyAction{down ? tui::TAction::PageDown : tui::TAction::PageUp});
    s.Draw();
    // The direction flips after every 30 pages, so the list keeps moving however long the run. At
    // no more than 24 rows a page, 30 pages cover at most 720 of the 800 rows, short of the end.
    if (++pages == 30) {
      pages = 0;
      down = !down;
    }
    benchmark::DoNotOptimize(s.grid.At(10, 10));
  }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
