// TApplication: the queue, the loops, the desktop, the timers and the services of the model.
#include "platform/owl/application.h"

#include <algorithm>

#include "platform/owl/color_dialog.h"
#include "platform/owl/dialog.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/font_dialog.h"
#include "platform/owl/help_viewer.h"
#include "platform/owl/message_box_dialog.h"
#include "platform/owl/session_signals.h"
#include "platform/owl/window.h"

namespace owl {
namespace {

// The application object in charge: the one global of the model.
TApplication* gCurrent = nullptr;

}  // namespace

// Remembers the previous application and both previous handlers so that the destructor can put
// them back. Objects that overlap must therefore be destroyed in reverse order of construction.
// The handlers capture this, so they must not outlive the object.
TApplication::TApplication(std::string name, win::TClock* clock)
    : name_(std::move(name)), clock_(clock ? clock : &systemClock_), previous_(gCurrent) {
  gCurrent = this;
  previousBox_ = win::SetMessageBoxHandler(
      [this](std::string_view text, std::string_view caption, unsigned flags) { return MessageBox(text, caption, flags); });
  previousHelp_ = win::SetHelpHandler([this](long context) { return ShowHelp(context); });
}

TApplication::~TApplication() {
  if (mainWindow_) mainWindow_->Destroy(IDCANCEL);
  mainWindow_.reset();
  // Windows that outlive the application keep no handle into it.
  std::map<HWND, TWindow*> left;
  // Emptying windows_ before the walk means that a lookup or unregistration during
  // DetachFromApplication can't disturb the iteration.
  left.swap(windows_);
  for (auto& [h, w] : left) w->DetachFromApplication();
  win::SetMessageBoxHandler(std::move(previousBox_));
  win::SetHelpHandler(std::move(previousHelp_));
  gCurrent = previous_;
}

TApplication* TApplication::Current() { return gCurrent; }

// Timers store absolute due ticks, so those already set are compared with the new clock from here
// on.
void TApplication::SetClock(win::TClock* clock) { clock_ = clock ? clock : &systemClock_; }

void TApplication::SetMainWindow(std::unique_ptr<TWindow> window) {
  mainWindow_ = std::move(window);
  Changed();
}

int TApplication::Run() {
  quit_ = false;
  InitMainWindow();
  // With no main window, or one that can't be created, Run gives exit code 1 without entering the
  // loop.
  if (!mainWindow_ || !mainWindow_->Create()) return exitCode_ = 1;
  Activate(mainWindow_.get());
  LoopUntil([this] { return !mainWindow_ || !mainWindow_->IsWindow(); });
  // The window is still alive here when the loop ended through quit or a dry event source rather
  // than through its own closing.
  if (mainWindow_) mainWindow_->Destroy(IDCANCEL);
  mainWindow_.reset();
  return exitCode_;
}

// Takes one unit of work in strict priority: queued messages, then timers, then paints. A message
// is popped before it is handled, so a handler may post more or run a nested loop without seeing
// it again. Messages and paints for windows that have since gone are dropped and don't count as
// work.
bool TApplication::PumpOnce() {
  while (!queue_.empty()) {
    TMessage msg = queue_.front();
    queue_.pop_front();
    if (TWindow* w = GetWindow(msg.hwnd)) {
      w->HandleMessage(msg);
      Changed();
      return true;
    }
  }
  if (FireDueTimer()) return true;
  while (!paintPending_.empty()) {
    HWND h = paintPending_.front();
    // Removed before WM_PAINT is delivered, so a RequestPaint made by the handler is queued afresh
    // instead of being taken for a duplicate.
    paintPending_.erase(paintPending_.begin());
    if (TWindow* w = GetWindow(h)) {
      w->HandleMessage(TMessage{h, WM_PAINT, 0, 0});
      return true;
    }
  }
  return false;
}

int TApplication::RunUntilIdle() {
  int n = 0;
  while (!quit_ && PumpOnce()) ++n;
  return n;
}

void TApplication::ExitWindows() {
  if (mainWindow_ && mainWindow_->IsWindow()) {
    // Sent rather than posted, so the window has already accepted or refused when this returns.
    mainWindow_->SendMessage(WM_CLOSE);
  } else {
    PostQuitMessage(0);
  }
}

void TApplication::PostQuitMessage(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

bool TApplication::LoopUntil(const std::function<bool()>& done) {
  ++loopDepth_;
  // The guard lowers loopDepth_ on every way out, exceptions included; a leaked level would make
  // the outermost loop look nested.
  struct TDepth {
    int& depth;
    ~TDepth() { --depth; }
  } depth{loopDepth_};
  // The condition is tested before quit_, so a loop whose goal is already met reports true even if
  // quit was posted meanwhile.
  while (!done()) {
    if (quit_) return false;
    // A nested loop returns with closeRequested_ still set, so at depth 3 the request ends loops 3
    // and 2 in turn and is acted on at depth 1.
    if (TakeCloseRequest()) {
      // A modal dialog's loop ends as if cancelled; the outermost loop closes the main window.
      if (loopDepth_ > 1) return false;
      // Cleared before asking, so a main window that refuses to close isn't asked again on the
      // next turn.
      closeRequested_ = false;
      ExitWindows();
      continue;
    }
    if (PumpOnce()) continue;
    // Idle returning true only means that something may have changed, so the loop starts over.
    // When it returns false, done is tested once more because that last call may have met the
    // condition.
    if (!source_ || !source_->Idle(*this)) return done();
  }
  return true;
}

// Merges a request left by a signal into the flags that RequestClose and RequestSessionEnd set.
// The result stays true on later calls until LoopUntil clears the flag in the outermost loop.
bool TApplication::TakeCloseRequest() {
  switch (TSessionSignals::Take()) {
    case TEndRequest::Close: RequestClose(); break;
    case TEndRequest::Session: RequestSessionEnd(); break;
    case TEndRequest::None: break;
  }
  return closeRequested_;
}

// The handle is checked here and again in PumpOnce, since the window can disappear while the
// message waits.
bool TApplication::PostMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (!GetWindow(hwnd)) return false;
  queue_.push_back(TMessage{hwnd, message, wParam, lParam});
  return true;
}

LRESULT TApplication::SendMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam) {
  TWindow* w = GetWindow(hwnd);
  if (!w) return 0;
  // After this call w must not be used: the handler may have destroyed the window.
  LRESULT r = w->HandleMessage(TMessage{hwnd, message, wParam, lParam});
  Changed();
  return r;
}

TWindow* TApplication::GetWindow(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<TWindow*> TApplication::Desktop() const {
  std::vector<TWindow*> out;
  for (HWND h : zOrder_) {
    if (TWindow* w = GetWindow(h)) out.push_back(w);
  }
  return out;
}

// The innermost modal dialog wins over the z-order.
TWindow* TApplication::ActiveWindow() const {
  if (!modal_.empty()) return modal_.back();
  return zOrder_.empty() ? nullptr : GetWindow(zOrder_.back());
}

// A child window can't be raised itself; the climb through its parents finds the top-level window
// that is in zOrder_.
void TApplication::Activate(TWindow* window) {
  if (!window || !window->IsWindow()) return;
  while (window->IsChildWindow() && window->Parent()) window = window->Parent();
  auto it = std::find(zOrder_.begin(), zOrder_.end(), window->Handle());
  if (it == zOrder_.end()) return;
  // With M modal, activating A turns [A, B, M] into [B, M, A], and the partition below then gives
  // [B, A, M].
  zOrder_.erase(it);
  zOrder_.push_back(window->Handle());
  // Modal dialogs stay above everything else.
  std::stable_partition(zOrder_.begin(), zOrder_.end(), [this](HWND h) {
    return std::none_of(modal_.begin(), modal_.end(), [h](TDialog* d) { return d->Handle() == h; });
  });
  Changed();
}

void TApplication::SetMaximizedClientSize(TPoint pixels) {
  // This is the effective size, so a first call that merely repeats the desktop size posts
  // nothing.
  const TPoint old = MaximizedClientSize();
  maximizedClient_ = pixels;
  Changed();
  if (old == pixels) return;
  const LPARAM size = static_cast<LPARAM>(MakeWParam(static_cast<unsigned>(pixels.x), static_cast<unsigned>(pixels.y)));
  // Posting only queues, so no handler can change windows_ during this walk.
  for (const auto& [hwnd, window] : windows_) {
    if (window->IsMaximized()) PostMessage(hwnd, WM_SIZE, SIZE_MAXIMIZED, size);
  }
}

TDialog* TApplication::ModalDialog() const { return modal_.empty() ? nullptr : modal_.back(); }

// Handles count up from 1 and are not reused when a window goes, so a stale handle finds no
// window. The map's key order is thus creation order, which WindowsOwnedBy reads backwards.
HWND TApplication::RegisterWindow(TWindow* window) {
  HWND h = nextHandle_++;
  windows_[h] = window;
  if (!window->IsChildWindow()) zOrder_.push_back(h);
  Changed();
  return h;
}

// Returns handles rather than pointers, so a caller that destroys windows while walking the list
// can look each one up again.
std::vector<HWND> TApplication::WindowsOwnedBy(const TWindow* owner) const {
  std::vector<HWND> out;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->second->Parent() == owner) out.push_back(it->first);
  }
  return out;
}

// Clears the z-order, timers and pending paints of the handle. Queued messages stay behind and
// PumpOnce discards them. Losing the main window also posts quit, which ends any running loop.
void TApplication::UnregisterWindow(TWindow* window) {
  HWND h = window->Handle();
  windows_.erase(h);
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), h), zOrder_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [h](const TTimer& t) { return t.hwnd == h; }),
                timers_.end());
  paintPending_.erase(std::remove(paintPending_.begin(), paintPending_.end(), h), paintPending_.end());
  if (window == mainWindow_.get()) PostQuitMessage(0);
  Changed();
}

void TApplication::PushModal(TDialog* dialog) {
  // Pushed before Activate, whose partition consults modal_ to keep the dialog on top.
  modal_.push_back(dialog);
  Activate(dialog);
}

void TApplication::PopModal(TDialog* dialog) {
  modal_.erase(std::remove(modal_.begin(), modal_.end(), dialog), modal_.end());
  Changed();
}

void TApplication::RequestPaint(HWND hwnd) {
  if (std::find(paintPending_.begin(), paintPending_.end(), hwnd) == paintPending_.end()) paintPending_.push_back(hwnd);
  Changed();
}

// A window and id name one timer: setting it again replaces the interval and restarts the wait
// instead of adding a second entry.
bool TApplication::SetTimer(HWND hwnd, unsigned id, unsigned ms) {
  if (timersRefused_ || !GetWindow(hwnd)) return false;
  std::uint64_t due = clock_->TickMs() + ms;
  for (TTimer& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = ms;
      t.due = due;
      return true;
    }
  }
  timers_.push_back(TTimer{hwnd, id, ms, due});
  return true;
}

bool TApplication::KillTimer(HWND hwnd, unsigned id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const TTimer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool TApplication::HasTimer(HWND hwnd, unsigned id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const TTimer& t) { return t.hwnd == hwnd && t.id == id; });
}

std::optional<std::uint64_t> TApplication::NextTimerDue() const {
  if (timers_.empty()) return std::nullopt;
  std::uint64_t now = clock_->TickMs();
  std::uint64_t best = UINT64_MAX;
  // The ticks are unsigned, so an overdue timer must be mapped to 0; due 90 at tick 100 would
  // otherwise wrap to a huge wait.
  for (const TTimer& t : timers_) best = std::min(best, t.due <= now ? 0 : t.due - now);
  return best;
}

// Fires at most one timer, the longest overdue; on a tie the one set first wins. An interval of 0
// is rescheduled 1 ms ahead, as it would otherwise be due again at the same tick.
bool TApplication::FireDueTimer() {
  std::uint64_t now = clock_->TickMs();
  TTimer* due = nullptr;
  for (TTimer& t : timers_) {
    if (t.due <= now && (!due || t.due < due->due)) due = &t;
  }
  if (!due) return false;
  // Like WM_TIMER, missed periods are not made up: the next one is one interval from now.
  due->due = now + std::max(due->interval, 1u);
  // Copied out because the WM_TIMER handler may set or kill timers, which can move or erase the
  // entry that due points to.
  HWND h = due->hwnd;
  unsigned id = due->id;
  SendMessage(h, WM_TIMER, id, 0);
  return true;
}

TCursor TApplication::SetCursor(TCursor cursor) {
  TCursor old = cursor_;
  cursor_ = cursor;
  Changed();
  return old;
}

// The recording service comes first, even in an unattended session. Only with an event source and
// someone to answer does the modal box run.
int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  Changed();
  if (services_.messageBox) return services_.messageBox(text, caption, flags);
  if (!source_ || unattended_) return win::UnansweredMessageBox(text, caption, flags);
  TMessageBoxDialog box(DialogOwner(), text, caption, flags);
  box.Execute();
  return box.Answer();
}

TWindow* TApplication::DialogOwner() const {
  TWindow* owner = ActiveWindow();
  while (owner && owner->IsChildWindow() && owner->Parent()) owner = owner->Parent();
  return owner;
}

std::optional<std::string> TApplication::FileDialog(const TOpenSaveRequest& request) {
  if (!source_) return std::nullopt;
  TFileDialog dialog(DialogOwner(), request);
  return dialog.Execute() == IDOK ? dialog.Chosen() : std::nullopt;
}

std::optional<TFontRequest> TApplication::ChooseFont(const TFontRequest& initial) {
  if (!source_) return std::nullopt;
  TFontDialog dialog(DialogOwner(), initial);
  return dialog.Execute() == IDOK ? dialog.Chosen() : std::nullopt;
}

std::optional<TColor> TApplication::ChooseColor(TColor initial) {
  if (!source_) return std::nullopt;
  TColorDialog dialog(DialogOwner(), initial);
  return dialog.Execute() == IDOK ? dialog.Chosen() : std::nullopt;
}

// The result tells whether the topic was found, not whether something was shown: an unknown
// context still displays the fallback text and returns 0.
int TApplication::ShowHelp(long context) {
  std::optional<std::string> text;
  if (resources_) text = resources_->FindHelp(context);
  std::string shown = text ? *text : "この項目のヘルプはありません（トピック " + std::to_string(context) + "）。";
  if (source_) {
    THelpViewer viewer(DialogOwner(), context, shown);
    viewer.Execute();
  } else {
    MessageBox(shown, "ヘルプ", win::MB_OK | win::MB_ICONINFORMATION);
  }
  return text ? 1 : 0;
}

}  // namespace owl
