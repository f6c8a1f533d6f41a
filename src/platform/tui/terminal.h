// The terminal: the thin curses layer that copies the painted cell grid to the screen and turns the
// keyboard and the mouse into actions on the model. It is the application's event source while the
// program runs.
//
//   owl::TApplication& app = ...;      // resources set, InitMainWindow ready
//   tui::TTerminal terminal;
//   return terminal.Run(app);          // curses on, app.Run(), curses off
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/application.h"
#include "platform/tui/cell_grid.h"
#include "platform/tui/painter.h"
#include "platform/tui/screen_layout.h"

struct screen;  // the curses screen (SCREEN)

namespace tui {

// Why the program cannot run in this terminal (a message for the user, UTF-8), or nullopt when it can:
// the locale's encoding must be UTF-8 and the terminal at least 80×24.
std::optional<std::string> StartProblem(std::string_view codeset, int columns, int rows);

// The lines of a plain text broken at blanks to fit `width` columns (a word longer than a line is
// cut), as the "terminal too small" notice is drawn on a terminal of any width.
std::vector<std::string> WrapAtBlanks(std::string_view text, int width);

class TTerminal : public owl::TEventSource {
 public:
  TTerminal();
  ~TTerminal() override;
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  // Checks the terminal (a clear message on standard error and 1 when it is unusable), starts
  // curses, becomes the application's event source, sets the desktop size from the terminal and
  // runs `app` to its end. Returns the application's exit code.
  int Run(owl::TApplication& app);

  // The event source: draws what changed, then waits for one key or mouse event (or the next timer)
  // and applies it. False when the terminal is gone.
  bool Idle(owl::TApplication& app) override;

 private:
  bool Start(owl::TApplication& app);
  void Stop();
  void Draw(owl::TApplication& app);
  void Flush(const std::optional<owl::TPoint>& cursor);
  void DrawTooSmall();
  void Resized(owl::TApplication& app);
  int Pair(int foreground, int background);
  void Handover(bool suspend);

  screen* screen_ = nullptr;
  bool started_ = false;
  bool dirty_ = true;
  std::uint64_t drawnChanges_ = ~std::uint64_t{0};
  int colors_ = 0;
  int altDown_ = 0;
  int altUp_ = 0;
  TCellGrid grid_;
  TScreenLayout layout_;
  TViewState view_;
  TPainter painter_;
  std::map<int, int> pairs_;  // foreground * 256 + background -> pair
};

}  // namespace tui
