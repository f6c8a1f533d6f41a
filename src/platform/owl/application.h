// TApplication: the one application object of the model. It owns the message queue, the desktop
// (top-level windows in z-order, focus, size in pixels), the timers, the cursor, and it opens the
// message boxes and the common dialogs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/dialog_template.h"
#include "platform/owl/events.h"
#include "platform/owl/types.h"
#include "platform/win/clock.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"

namespace owl {

class TWindow;
class TDialog;
class TApplication;

// Supplies input when the queue is empty and no timer is due: the front-end reads the keyboard, the
// test driver plays its script. Idle feeds events (through TUserInput) or moves the clock, and returns
// false when no more input will come: a modal loop then ends with IDCANCEL and Run returns.
class TEventSource {
 public:
  virtual ~TEventSource() = default;
  virtual bool Idle(TApplication& app) = 0;
};

// The common file dialog. `filter` is "Text (*.txt)|*.txt|All (*.*)|*.*"-style pairs.
struct TOpenSaveRequest {
  bool save = false;
  std::string title;
  std::string filter;
  std::string initialDir;
  std::string defaultExt;
  std::string fileName;  // initial name
  bool mustExist = false;
  bool overwritePrompt = false;
};

struct TFontRequest {
  TFont font;
  TColor color = 0;
};

// The model shows its own modal dialogs for what needs a person (TMessageBoxDialog, TFileDialog,
// TFontDialog, TColorDialog, THelpViewer), through the event source; the front-end draws them and
// the test driver scripts them like any other dialog. Without an event source nobody can answer: a
// box is written to standard error and gets its cancelling choice, the other dialogs are cancelled
// and help is shown as a box.
struct TServices {
  // Answers message boxes in place of the model's box (tests that only record the boxes).
  std::function<int(std::string_view text, std::string_view caption, unsigned flags)> messageBox;
};

class TApplication {
 public:
  // Installs the message box and help handlers of win/ for its lifetime. `clock` is not owned; null
  // uses the system clock.
  explicit TApplication(std::string name = "", win::TClock* clock = nullptr);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application object that exists now (the model has one at a time); null when none.
  static TApplication* Current();

  const std::string& Name() const { return name_; }
  const win::TClock& Clock() const { return *clock_; }
  void SetClock(win::TClock* clock);

  // ---- resources and services ----
  void SetResources(const TResourceSource* resources) { resources_ = resources; }
  const TResourceSource* Resources() const { return resources_; }
  TServices& Services() { return services_; }
  void SetEventSource(TEventSource* source) { source_ = source; }
  TEventSource* EventSource() const { return source_; }

  // ---- main window and the loop ----
  // Called by Run before the loop; the default does nothing. Sets the main window with SetMainWindow.
  virtual void InitMainWindow() {}
  void SetMainWindow(std::unique_ptr<TWindow> window);
  TWindow* MainWindow() const { return mainWindow_.get(); }
  // InitMainWindow, create the main window, then loop until it is destroyed or no input comes.
  // Returns the exit code.
  int Run();
  // Handles one queued message, else fires one due timer, else a due WM_PAINT. False when there was
  // nothing to do.
  bool PumpOnce();
  // Pumps until nothing is left; returns the number of messages handled.
  int RunUntilIdle();
  // Ends the session as ExitWindows does for this program: asks the main window to close (it may
  // refuse through CanClose). Never touches anything outside the program.
  void ExitWindows();
  // Ends Run (and every modal loop) after the current message.
  void PostQuitMessage(int exitCode = 0);
  bool QuitPosted() const { return quit_; }
  // Runs a nested loop until `done` holds, the source runs dry or quit is posted. False when it
  // stopped for any reason but `done`. Each turn is a safe point: a request to close (below, or
  // from a signal, session_signals.h) ends a nested loop as cancelled and, in the outermost loop,
  // closes the main window.
  bool LoopUntil(const std::function<bool()>& done);

  // ---- the end of the program from outside the main window ----
  // Closes the main window at the next safe point, as its close box does (Ctrl+C); a modal dialog
  // that has the keyboard then is cancelled first.
  void RequestClose() { closeRequested_ = true; }
  // The same at the end of the session (SIGHUP, SIGTERM): nobody may be there to answer, so message
  // boxes shown from then on are not waited for but get their cancelling choice.
  void RequestSessionEnd() {
    closeRequested_ = true;
    unattended_ = true;
  }
  bool SessionEnding() const { return unattended_; }

  // ---- messages ----
  bool PostMessage(HWND hwnd, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Handled at once; 0 for a handle that is no window.
  LRESULT SendMessage(HWND hwnd, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  std::size_t QueuedMessages() const { return queue_.size(); }

  // ---- desktop ----
  TWindow* GetWindow(HWND hwnd) const;
  // Top-level windows, bottom first (draw order); modal dialogs and the active window are last.
  std::vector<TWindow*> Desktop() const;
  TWindow* ActiveWindow() const;
  void Activate(TWindow* window);  // raises it to the top of the z-order
  // The innermost running modal dialog, null when none.
  TDialog* ModalDialog() const;
  TPoint DesktopSize() const { return desktopSize_; }
  void SetDesktopSize(TPoint pixels) { desktopSize_ = pixels; Changed(); }
  // The client area in pixels of a window shown maximized (the desktop less what the front-end
  // draws around such a window); the desktop size until the front-end sets it. A change posts
  // WM_SIZE (SIZE_MAXIMIZED, width and height in lParam) to every window shown maximized.
  TPoint MaximizedClientSize() const { return maximizedClient_.value_or(desktopSize_); }
  void SetMaximizedClientSize(TPoint pixels);

  // ---- timers ----
  bool SetTimer(HWND hwnd, unsigned id, unsigned ms);
  bool KillTimer(HWND hwnd, unsigned id);
  bool HasTimer(HWND hwnd, unsigned id) const;
  // Milliseconds until the next timer is due (0 when one is due now), nullopt without timers.
  std::optional<std::uint64_t> NextTimerDue() const;
  // Refuses every SetTimer while set (tests of the refused-timer path).
  void SetTimersRefused(bool refused) { timersRefused_ = refused; }

  // ---- cursor, icons ----
  TCursor SetCursor(TCursor cursor);  // returns the previous cursor
  TCursor Cursor() const { return cursor_; }
  TIcon ClassIcon() const { return classIcon_; }
  void SetClassIcon(TIcon icon) { classIcon_ = icon; Changed(); }

  // ---- services: modal dialogs owned by the active top-level window ----
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags);
  std::optional<std::string> FileDialog(const TOpenSaveRequest& request);
  std::optional<TFontRequest> ChooseFont(const TFontRequest& initial);
  std::optional<TColor> ChooseColor(TColor initial);
  int ShowHelp(long context);

  // ---- change tracking for the front-end ----
  std::uint64_t ChangeCount() const { return changes_; }
  void Changed() { ++changes_; }

  // ---- used by TWindow ----
  HWND RegisterWindow(TWindow* window);
  // Windows whose parent is `owner`, newest first.
  std::vector<HWND> WindowsOwnedBy(const TWindow* owner) const;
  void UnregisterWindow(TWindow* window);
  void PushModal(TDialog* dialog);
  void PopModal(TDialog* dialog);
  void RequestPaint(HWND hwnd);

 private:
  struct TTimer {
    HWND hwnd;
    unsigned id;
    unsigned interval;
    std::uint64_t due;
  };
  bool FireDueTimer();
  // Takes a request a signal left; true while a close is pending.
  bool TakeCloseRequest();
  TWindow* DialogOwner() const;  // the top-level window a box or common dialog belongs to

  std::string name_;
  win::TClock systemClock_;
  win::TClock* clock_;
  const TResourceSource* resources_ = nullptr;
  TServices services_;
  TEventSource* source_ = nullptr;
  std::unique_ptr<TWindow> mainWindow_;
  std::deque<TMessage> queue_;
  std::vector<HWND> paintPending_;
  std::map<HWND, TWindow*> windows_;
  std::vector<HWND> zOrder_;  // top-level windows, bottom first
  std::vector<TDialog*> modal_;
  std::vector<TTimer> timers_;
  HWND nextHandle_ = 1;
  TPoint desktopSize_{1024, 768};
  std::optional<TPoint> maximizedClient_;
  TCursor cursor_ = TCursor::Arrow;
  TIcon classIcon_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  bool closeRequested_ = false;
  bool unattended_ = false;
  int loopDepth_ = 0;
  bool timersRefused_ = false;
  std::uint64_t changes_ = 0;
  TApplication* previous_ = nullptr;
  win::MessageBoxHandler previousBox_;
  win::HelpHandler previousHelp_;
};

}  // namespace owl
