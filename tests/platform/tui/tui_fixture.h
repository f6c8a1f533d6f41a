// Test fixture of the front-end: the demo frame created in an application without a screen, a
// scripted event source that feeds keys through the front-end's input, and a painter into a grid.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/window.h"
#include "platform/text/cp932.h"
#include "platform/tui/demo/demo_window.h"
#include "platform/tui/input.h"
#include "platform/tui/painter.h"
#include "platform/tui/screen_layout.h"

namespace tui_test {

// Plays keys through tui::TInput whenever the model waits for input (in modal loops too); runs dry
// when the keys are used up.
class TScriptedKeys : public owl::TEventSource {
 public:
  std::deque<tui::TKeyAction> keys;
  tui::TViewState view;
  tui::TScreenLayout layout;
  int columns = 80;
  int rows = 24;
  std::vector<std::string> screens;  // the screen (UTF-8) before each key
  bool Idle(owl::TApplication& app) override {
    if (keys.empty()) return false;
    layout.Compute(app, view, columns, rows);
    tui::TCellGrid grid;
    tui::TPainter(16).Paint(app, view, layout, grid);
    screens.push_back(grid.Text());
    tui::TKeyAction key = keys.front();
    keys.pop_front();
    tui::TInput::Key(app, view, layout, key);
    return true;
  }
};

class TDemoScreen {
 public:
  TDemoScreen() {
    app.SetEventSource(&script);
    app.InitMainWindow();
    app.MainWindow()->Create();
    app.Activate(app.MainWindow());
  }
  tui_demo::TDemoDialog& Dialog() { return static_cast<tui_demo::TDemoDialog&>(*app.MainWindow()->Client()); }
  const owl::TControlState& Control(int id) { return *Dialog().Control(id); }
  // Applies one key with a fresh layout, as the terminal does.
  bool Key(tui::TKeyAction key) {
    script.layout.Compute(app, script.view, script.columns, script.rows);
    return tui::TInput::Key(app, script.view, script.layout, key);
  }
  bool Key(tui::TAction action, char32_t ch = 0) { return Key(tui::TKeyAction{action, ch}); }
  bool Mouse(int x, int y, tui::TMouseEvent::TKind kind = tui::TMouseEvent::Click) {
    script.layout.Compute(app, script.view, script.columns, script.rows);
    return tui::TInput::Mouse(app, script.view, script.layout, tui::TMouseEvent{x, y, kind});
  }
  // The screen as UTF-8 text.
  std::string Screen() {
    script.layout.Compute(app, script.view, script.columns, script.rows);
    tui::TPainter(16).Paint(app, script.view, script.layout, grid);
    return grid.Text();
  }
  std::string Row(int y) {
    Screen();
    return grid.RowText(y);
  }

  tui_demo::TDemoApp app;
  TScriptedKeys script;
  tui::TCellGrid grid;
};

// Expected screen text is UTF-8; narrow literals in this program are CP932.
inline std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }
inline bool Shows(const std::string& screen, const char8_t* text) { return screen.find(U8(text)) != std::string::npos; }
inline bool Shows(const std::string& screen, const std::string& ascii) { return screen.find(ascii) != std::string::npos; }

}  // namespace tui_test
