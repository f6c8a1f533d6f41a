// The curses layer: start and end of the screen, the copy of the cell grid, the colours of the roles,
// and reading keys and the mouse.
#include "platform/tui/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
// Must come before curses.h, which declares the wide-character calls used below, such as get_wch
// and setcchar, only when this is set.
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/owl/session_signals.h"
#include "platform/tui/colors.h"
#include "platform/tui/input.h"
#include "platform/tui/keys.h"
#include "platform/win/exec.h"

namespace tui {

// Idle hands curses key codes to TranslateKey unchanged, so the constants of keys.h have to equal
// those of curses. A mismatch stops the build here instead of mixing up keys at run time.
static_assert(keycode::kDown == KEY_DOWN && keycode::kUp == KEY_UP && keycode::kLeft == KEY_LEFT &&
              keycode::kRight == KEY_RIGHT && keycode::kHome == KEY_HOME && keycode::kBackspace == KEY_BACKSPACE &&
              keycode::kF0 == KEY_F0 && keycode::kDelete == KEY_DC && keycode::kNextPage == KEY_NPAGE &&
              keycode::kPrevPage == KEY_PPAGE && keycode::kEnter == KEY_ENTER && keycode::kBackTab == KEY_BTAB &&
              keycode::kEnd == KEY_END && keycode::kShiftDown == KEY_SF && keycode::kShiftUp == KEY_SR && keycode::kMouse == KEY_MOUSE && keycode::kResize == KEY_RESIZE);

namespace {

// Restores the terminal when the program ends through exit() while the screen is on.
void EndScreenAtExit() {
  // isendwin is already true while another program has the terminal during a handover, and endwin
  // is then not repeated.
  if (!isendwin()) endwin();
}

struct TLook {
  int foreground;
  int background;
  attr_t attributes;
};

// Colours and attributes of a role; `window` is the window background colour index.
TLook LookOf(TRole role, int window, int colors) {
  int text = TextColorOn(window);
  switch (role) {
    case TRole::Window:
    case TRole::Frame:
    case TRole::Title: return {text, window, A_NORMAL};
    case TRole::ActiveTitle: return {15, 4, A_BOLD};
    case TRole::Field: return {0, 15, A_NORMAL};
    case TRole::Selected: return {15, 4, A_NORMAL};
    case TRole::Focus: return {0, 6, A_NORMAL};
    // Dark grey text would vanish on a window of the same colour 8, so it turns to 7 there. With
    // fewer than 16 colours the dim attribute helps to tell it apart.
    case TRole::Disabled: return {window == 8 ? 7 : 8, window, colors < 16 ? A_DIM : A_NORMAL};
    case TRole::Menu: return {0, 7, A_NORMAL};
    case TRole::MenuSelected: return {15, 0, A_NORMAL};
    case TRole::Shadow: return {7, 0, A_NORMAL};
  }
  // Reached only by a role value outside the enumeration.
  return {text, window, A_NORMAL};
}

// Attributes alone, for a terminal without colours.
attr_t MonoLook(TRole role) {
  // Reverse and bold have to carry the differences: focus is a selection plus bold, and the
  // selected menu item stands out by not being reversed like the rest of the menu.
  switch (role) {
    case TRole::ActiveTitle: return A_REVERSE | A_BOLD;
    case TRole::Selected: return A_REVERSE;
    case TRole::Focus: return A_REVERSE | A_BOLD;
    case TRole::Disabled: return A_DIM;
    case TRole::Menu: return A_REVERSE;
    case TRole::MenuSelected: return A_BOLD;
    default: return A_NORMAL;
  }
}

// The key code curses gives the key whose sequence the terminal description names `name` (the
// extended capabilities such as kDN3, Alt-Down); 0 when the terminal has none.
int KeyOfCapability(const char* name) {
  const char* sequence = tigetstr(name);
  // tigetstr answers null for an absent capability and -1 for a name that is not a string
  // capability. key_defined can be negative as well, when the sequence is only a prefix of others,
  // and that also becomes 0. The terminal description must be loaded first, so call this after
  // newterm.
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return 0;
  return std::max(0, key_defined(sequence));
}

bool TerminalSize(int& columns, int& rows) {
  winsize ws{};
  // Asks the terminal driver, because the size is needed before curses starts. Zero columns means
  // the size is not known.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

}  // namespace

std::optional<std::string> StartProblem(std::string_view codeset, int columns, int rows) {
  // The encoding is tested first, so a terminal with both problems reports only this one.
  if (codeset != "UTF-8" && codeset != "utf8" && codeset != "UTF8") {
    return "moktur needs a UTF-8 terminal: the locale's encoding is " + std::string(codeset.empty() ? "unknown" : codeset) +
           ". Set LANG to a UTF-8 locale (for example ja_JP.UTF-8 or C.UTF-8) and start it again.";
  }
  if (columns < kMinColumns || rows < kMinRows) {
    return "moktur needs a terminal of at least 80x24 characters; this one is " + std::to_string(columns) + "x" +
           std::to_string(rows) + ". Enlarge the window and start it again.";
  }
  return std::nullopt;
}

std::vector<std::string> WrapAtBlanks(std::string_view text, int width) {
  // Widths are counted in bytes, which equals columns for ASCII text only.
  const std::size_t room = static_cast<std::size_t>(std::max(1, width));
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.find(' ', i);
    std::string_view word = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    i += word.size();
    while (!word.empty()) {
      // The 1 is the blank that would join the word to the line. At width 10, "enlarge it" fits
      // exactly with 7 + 1 + 2, and a following "to" starts a new line.
      if (!line.empty() && line.size() + 1 + word.size() > room) {
        lines.push_back(std::move(line));
        line.clear();
      }
      // The line is empty by now, since a long word has already pushed out what stood before it.
      // At width 3, "abcdefgh" gives "abc" and "def", and "gh" stays open for the next word.
      if (line.empty() && word.size() > room) {  // a word longer than a whole line
        lines.emplace_back(word.substr(0, room));
        word.remove_prefix(room);
        continue;
      }
      if (!line.empty()) line += ' ';
      line.append(word);
      word = {};
    }
  }
  // An empty or blank text still gives one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

TTerminal::TTerminal() = default;

TTerminal::~TTerminal() { Stop(); }

int TTerminal::Run(owl::TApplication& app) {
  // The terminal's character set only: numbers in the settings, period and MOK files are written
  // and read without the locale's decimal mark.
  std::setlocale(LC_CTYPE, "");
  int columns = 0, rows = 0;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || !TerminalSize(columns, rows)) {
    std::fprintf(stderr, "moktur needs a terminal: standard input and output must be a terminal.\n");
    return 1;
  }
  // nl_langinfo reports the user's encoding only after the setlocale above. These checks run
  // before curses starts, so that the message lands on the ordinary screen.
  if (auto problem = StartProblem(nl_langinfo(CODESET), columns, rows)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  if (!Start(app)) {
    std::fprintf(stderr, "moktur cannot draw its screen on this terminal (TERM=%s). Set TERM to your terminal's type (for example xterm-256color) and start it again.\n",
                 std::getenv("TERM") ? std::getenv("TERM") : "");
    return 1;
  }
  // A closed terminal, a logout or kill end the program as the end of the session does.
  owl::TSessionSignals signals;
  owl::TEventSource* previous = app.EventSource();
  app.SetEventSource(this);
  win::SetTerminalHandover([this](bool suspend) { Handover(suspend); });
  int code = app.Run();
  // The handler holds this object's pointer, so it is removed before the terminal goes away, and
  // the earlier event source is put back for the same reason.
  win::SetTerminalHandover(nullptr);
  app.SetEventSource(previous);
  Stop();
  return code;
}

bool TTerminal::Start(owl::TApplication& app) {
  if (started_) return true;
  // newterm, unlike initscr, returns instead of exiting on an unknown TERM; a terminal that cannot
  // place the cursor (TERM=dumb) cannot show the windows either.
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) return false;
  set_term(screen_);
  const char* address = tigetstr("cup");
  if (address == nullptr || address == reinterpret_cast<char*>(-1)) {
    // newterm has already changed the terminal's modes, so they are restored before the caller
    // prints its message.
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    return false;
  }
  started_ = true;
  std::atexit(EndScreenAtExit);
  // Ctrl-C, Ctrl-Z and Ctrl-S arrive as keys instead of raising signals or stopping output.
  raw();
  noecho();
  // Keeps Enter as a carriage return, distinct from Ctrl-J.
  nonl();
  keypad(stdscr, TRUE);
  // Milliseconds curses waits after ESC for the rest of a key sequence. A long wait would make the
  // Esc key itself feel slow.
  set_escdelay(25);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON3_PRESSED |
                BUTTON3_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED,
            nullptr);
  // A press and release within 200 ms are reported as one click; slower ones come as separate
  // events, which lets a drag be followed.
  mouseinterval(200);
  colors_ = 0;
  // COLORS is valid only after start_color. The result is one of three modes: 0 for none, 8 or 16.
  if (has_colors() && start_color() == OK) colors_ = COLORS >= 16 ? 16 : 8;
  painter_ = TPainter(colors_);
  altDown_ = KeyOfCapability("kDN3");
  altUp_ = KeyOfCapability("kUP3");
  // Gives the grid and the desktop their first size, before the application runs.
  Resized(app);
  return true;
}

void TTerminal::Stop() {
  // Makes a second call harmless: Run stops the terminal and the destructor does so again.
  if (!started_) return;
  started_ = false;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

void TTerminal::Handover(bool suspend) {
  if (!started_) return;
  if (suspend) {
    // Saves the curses modes before endwin gives the terminal back, so that the other branch can
    // restore them.
    def_prog_mode();
    endwin();
  } else {
    reset_prog_mode();
    // The other program has written over the screen, which curses does not know, so the next
    // refresh must repaint it all. The dirty flag makes Idle draw even if the model has not
    // changed.
    clearok(stdscr, TRUE);
    dirty_ = true;
  }
}

void TTerminal::Resized(owl::TApplication& app) {
  int rows = 0, columns = 0;
  // By the time the resize key is read, curses has already adapted stdscr, so its size is the new
  // one.
  getmaxyx(stdscr, rows, columns);
  grid_.Resize(columns, rows);
  app.SetDesktopSize(DesktopPixels(columns, rows));
  // A maximized window keeps the menu bar above it and its border around it.
  app.SetMaximizedClientSize(DesktopPixels(std::max(1, columns - 2), std::max(1, rows - 3)));
  clearok(stdscr, TRUE);
  dirty_ = true;
}

int TTerminal::Pair(int foreground, int background) {
  if (colors_ < 16) {
    // Folds bright colours onto the basic eight, 15 to 7 for instance; Flush adds bold to make up
    // for the lost brightness.
    foreground %= 8;
    background %= 8;
  }
  int key = foreground * 256 + background;
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  // Pairs are made on first use and numbered from 1, because pair 0 is the terminal's default. It
  // is also the fallback when no more pairs are available.
  int pair = static_cast<int>(pairs_.size()) + 1;
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
  pairs_[key] = pair;
  return pair;
}

void TTerminal::Flush(const std::optional<owl::TPoint>& cursor) {
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      const TCell& cell = grid_.At(x, y);
      // The second half of a wide character is covered by writing the first half.
      if (cell.flags & CF_WIDE_TAIL) continue;
      bool wide = x + 1 < grid_.Width() && (grid_.At(x + 1, y).flags & CF_WIDE_TAIL);
      wchar_t text[2] = {static_cast<wchar_t>(cell.ch), 0};
      // wcwidth gives -1 for an unprintable character, which therefore also becomes a question
      // mark.
      int width = wcwidth(text[0]);
      // The terminal's idea of the width must match the grid's, or the row would shift.
      if (width != (wide ? 2 : 1)) {
        text[0] = L'?';
        // The question mark fills one cell only, so the second needs a blank of its own.
        if (wide) {
          cchar_t blank;
          wchar_t space[2] = {L' ', 0};
          setcchar(&blank, space, A_NORMAL, 0, nullptr);
          mvadd_wch(y, x + 1, &blank);
        }
      }
      attr_t attributes = A_NORMAL;
      short pair = 0;
      if (colors_ > 0) {
        // A negative background means the cell has no window colour of its own, and 7 is used.
        int window = cell.background >= 0 ? cell.background : 7;
        TLook look = LookOf(cell.role, window, colors_);
        if (colors_ < 16 && look.foreground >= 8) attributes |= A_BOLD;
        attributes |= look.attributes;
        pair = static_cast<short>(Pair(look.foreground, look.background));
      } else {
        attributes = MonoLook(cell.role);
      }
      if (cell.flags & CF_UNDERLINE) attributes |= A_UNDERLINE;
      if (cell.flags & CF_BOLD) attributes |= A_BOLD;
      cchar_t cc;
      setcchar(&cc, text, attributes, pair, nullptr);
      // The result is ignored, as curses reports an error for the bottom right cell even though it
      // has written it.
      mvadd_wch(y, x, &cc);
    }
  }
  if (cursor) {
    curs_set(1);
    move(cursor->y, cursor->x);
  } else {
    curs_set(0);
    // Parks the cursor in the corner for terminals that cannot hide it.
    move(grid_.Height() - 1, grid_.Width() - 1);
  }
  refresh();
}

void TTerminal::DrawTooSmall() {
  erase();
  const std::vector<std::string> lines =
      WrapAtBlanks("The terminal is smaller than 80x24: enlarge it to go on.", grid_.Width());
  for (std::size_t y = 0; y < lines.size() && static_cast<int>(y) < grid_.Height(); ++y) {
    mvaddstr(static_cast<int>(y), 0, lines[y].c_str());
  }
  refresh();
}

void TTerminal::Draw(owl::TApplication& app) {
  if (grid_.Width() < kMinColumns || grid_.Height() < kMinRows) {
    DrawTooSmall();
    return;
  }
  // The layout must be computed before painting, and it is kept: Idle resolves keys and clicks
  // against the places last drawn.
  layout_.Compute(app, view_, grid_.Width(), grid_.Height());
  std::optional<owl::TPoint> cursor = painter_.Paint(app, view_, layout_, grid_);
  Flush(cursor);
}

bool TTerminal::Idle(owl::TApplication& app) {
  if (!started_) return false;
  if (dirty_ || app.ChangeCount() != drawnChanges_) {
    Draw(app);
    // Read after drawing, so a change counted during the drawing does not cause another round.
    drawnChanges_ = app.ChangeCount();
    dirty_ = false;
  }
  std::optional<std::uint64_t> due = app.NextTimerDue();
  // The cap is applied before the cast, since a huge value could turn negative and make curses
  // wait forever. A timer due in 250 ms waits 250, one due in 5000 waits 1000, and no timer also
  // waits 1000.
  int wait = due ? static_cast<int>(std::min<std::uint64_t>(*due, 1000)) : 1000;
  timeout(wait);
  wint_t ch = 0;
  int kind = get_wch(&ch);
  if (kind == ERR) return true;  // time for the timers
  TKeyInput key{static_cast<int>(ch), kind == KEY_CODE_YES, false};
  if (!key.keyCode && ch == 27) {
    // ESC and a key at once: the terminal's Alt.
    timeout(0);
    wint_t next = 0;
    int nextKind = get_wch(&next);
    // With nothing waiting, the key stays a plain Esc; ESC followed by f becomes Alt-f.
    if (nextKind != ERR) key = TKeyInput{static_cast<int>(next), nextKind == KEY_CODE_YES, true};
    if (nextKind == OK && (next == L'[' || next == L'O')) {
      // A control sequence the terminal description does not know: read it whole, so that it never
      // reaches an edit as typed text. F10 is recognised in its common form.
      std::string body;
      wint_t c = 0;
      while (body.size() < 16 && get_wch(&c) == OK) {
        body += static_cast<char>(c & 0x7F);
        // After ESC O one character completes the sequence; after ESC [ it runs to the first byte
        // from 0x40 to 0x7E. ESC [ 2 1 ~ collects "21~" and becomes F10, while other sequences
        // turn into an empty key.
        if (next == L'O' || (c >= 0x40 && c <= 0x7E)) break;
      }
      key = body == "21~" ? TKeyInput{KEY_F(10), true, false} : TKeyInput{};
    }
  }
  if (key.keyCode) {
    // Brings the terminal's own codes for Alt combinations to the plain key plus the Alt flag. F49
    // to F60 stand for Alt-F1 to Alt-F12, so F52 becomes Alt-F4.
    if (altDown_ > 0 && key.code == altDown_) key = TKeyInput{KEY_DOWN, true, true};
    else if (altUp_ > 0 && key.code == altUp_) key = TKeyInput{KEY_UP, true, true};
    else if (key.code >= KEY_F(49) && key.code <= KEY_F(60)) key = TKeyInput{key.code - 48, true, true};
  }
  TKeyAction action = TranslateKey(key);
  // Input may change only view_, such as the open menu or an edit cursor, which the model's change
  // count does not show.
  dirty_ = true;
  // Only the notice is on the screen, so keys and clicks are dropped until the terminal grows.
  if (grid_.Width() < kMinColumns || grid_.Height() < kMinRows) {
    if (action.action == TAction::Resize) Resized(app);
    return true;
  }
  bool ok = true;
  switch (action.action) {
    case TAction::Resize: Resized(app); break;
    case TAction::Redraw: clearok(stdscr, TRUE); break;
    case TAction::None: break;
    case TAction::Mouse: {
      MEVENT m{};
      if (getmouse(&m) != OK) break;
      TMouseEvent e{m.x, m.y, TMouseEvent::Click};
      // The first matching test wins, so a double click takes precedence over any click or press
      // bit reported with it.
      if (m.bstate & BUTTON1_DOUBLE_CLICKED) e.kind = TMouseEvent::DoubleClick;
      else if (m.bstate & BUTTON1_CLICKED) e.kind = TMouseEvent::Click;
      else if (m.bstate & BUTTON1_PRESSED) e.kind = TMouseEvent::Press;
      else if (m.bstate & BUTTON1_RELEASED) e.kind = TMouseEvent::Release;
      else if (m.bstate & BUTTON4_PRESSED) e.kind = TMouseEvent::WheelUp;
      else if (m.bstate & BUTTON5_PRESSED) e.kind = TMouseEvent::WheelDown;
      else if (m.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) e.right = true;  // one click, press or not
      else break;
      ok = TInput::Mouse(app, view_, layout_, e);
      break;
    }
    default: ok = TInput::Key(app, view_, layout_, action); break;
  }
  if (!ok) beep();
  return true;
}

}  // namespace tui
