// TWindow: life, message dispatch, timers and the state a window shows.
#include "platform/owl/window.h"

#include <algorithm>

#include "platform/owl/application.h"

namespace owl {

// Holds a window's state and its life between Create and Destroy. A nonzero handle marks a created
// window: Register obtains it from the application, and sending, timers and painting do nothing
// without it. HandleMessage looks for a response entry and otherwise falls back to
// DefaultProcessing, which closes or paints. Setters of visible state call Changed to tell the
// application. A frame owns a client window, creates it along with itself, asks it before closing
// and hands it the commands it has no entry for.
const TResponseTable& TWindow::ResponseTable() {
  static constexpr TResponseEntry kEntries[] = {{}};
  // The null base ends the lookup chain of derived tables.
  static constexpr TResponseTable kTable{kEntries, nullptr};
  return kTable;
}

TWindow::TWindow(TWindow* parent, std::string caption) : parent_(parent), caption_(std::move(caption)) {}

// Derived parts are already gone here, so an overridden CleanupWindow does not run. A class that
// relies on its own must have the window destroyed earlier.
TWindow::~TWindow() { TWindow::Destroy(IDCANCEL); }

TApplication* TWindow::App() const { return app_ ? app_ : TApplication::Current(); }

void TWindow::DetachFromApplication() {
  app_ = nullptr;
  // With the handle at 0 a later Destroy returns at once and does not call the application that
  // has ended. CleanupWindow is not run on this path.
  handle_ = 0;
  controls_.clear();
}

bool TWindow::Register() {
  if (IsWindow()) return true;
  TApplication* app = App();
  if (!app) return false;
  handle_ = app->RegisterWindow(this);
  app_ = handle_ != 0 ? app : nullptr;
  return handle_ != 0;
}

bool TWindow::Create() {
  if (IsWindow()) return true;
  if (!Register()) return false;
  SetupWindow();
  Invalidate();
  // SetupWindow may destroy the window, so the handle is checked again.
  return IsWindow();
}

void TWindow::Destroy(int) {
  // The flag stops a second pass when CleanupWindow or an owned window calls Destroy on this one
  // again.
  if (!IsWindow() || destroying_) return;
  destroying_ = true;
  TApplication* app = App();
  if (app) {
    // Owned and child windows go first, as Windows destroys them with their owner.
    for (HWND h : app->WindowsOwnedBy(this)) {
      // Each handle is looked up afresh, since destroying one owned window can take others with
      // it.
      if (TWindow* w = app->GetWindow(h)) w->Destroy(IDCANCEL);
    }
  }
  // Runs while the handle and controls still exist, so an override can read them; both are dropped
  // below.
  CleanupWindow();
  if (app) app->UnregisterWindow(this);
  controls_.clear();
  picture_.reset();
  focusId_ = 0;
  handle_ = 0;
  app_ = nullptr;
  // Cleared so that the same object can be created and destroyed again.
  destroying_ = false;
  // A frame lives for its client: when the client closes itself, the frame goes too.
  if (childWindow_ && parent_ && parent_->Client() == this && parent_->IsWindow() && !parent_->destroying_) {
    parent_->Destroy(IDCANCEL);
  }
}

void TWindow::CloseWindow(int retValue) {
  if (IsWindow() && CanClose()) Destroy(retValue);
}

LRESULT TWindow::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  TApplication* app = App();
  return (app && IsWindow()) ? app->SendMessage(handle_, message, wParam, lParam) : 0;
}

bool TWindow::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  TApplication* app = App();
  return app && IsWindow() && app->PostMessage(handle_, message, wParam, lParam);
}

// ResponseTable is static, so a derived class is reached only through the Find override that
// DECLARE_RESPONSE_TABLE adds.
const TResponseEntry* TWindow::Find(const TMessage& msg) const { return ResponseTable().Find(msg); }

LRESULT TWindow::HandleMessage(const TMessage& msg) {
  if (const TResponseEntry* entry = Find(msg)) return entry->dispatch(*this, msg);
  return DefaultProcessing(msg);
}

LRESULT TWindow::DefaultProcessing(const TMessage& msg) {
  switch (msg.message) {
    case WM_CLOSE:
      CloseWindow(IDCANCEL);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETFONT:
      return 0;
    default:
      return 0;
  }
}

bool TWindow::SetTimer(unsigned id, unsigned ms) {
  TApplication* app = App();
  return app && IsWindow() && app->SetTimer(handle_, id, ms);
}

bool TWindow::KillTimer(unsigned id) {
  TApplication* app = App();
  return app && IsWindow() && app->KillTimer(handle_, id);
}

void TWindow::Changed() const {
  if (TApplication* app = App()) app->Changed();
}

void TWindow::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

bool TWindow::GetWindowPlacement(TWindowPlacement& out) const {
  out = placement_;
  return true;
}

bool TWindow::SetWindowPlacement(const TWindowPlacement& placement) {
  placement_ = placement;
  Changed();
  return true;
}

void TWindow::Show(int showCmd) {
  // Restoring is stored as the normal state: SW_RESTORE on a maximized window turns 3 into 1, and
  // IsMaximized becomes false.
  placement_.showCmd = (showCmd == SW_SHOW || showCmd == SW_RESTORE) ? SW_SHOWNORMAL : showCmd;
  Changed();
}

void TWindow::SetIcon(TIcon icon) {
  icon_ = icon;
  Changed();
}

void TWindow::SetBkgndColor(TColor color) {
  background_ = color;
  Changed();
}

void TWindow::SetClientRect(TRect rect) {
  clientRect_ = rect;
  Changed();
}

void TWindow::EnableWindow(bool enable) {
  enabled_ = enable;
  Changed();
}

void TWindow::DrawPicture(int bitmap, TRect rect) {
  picture_ = TPictureDraw{bitmap, rect};
  Changed();
}

void TWindow::Invalidate() {
  TApplication* app = App();
  if (app && IsWindow()) app->RequestPaint(handle_);
}

int TWindow::AcceleratorCommand(bool virtualKey, unsigned key) const {
  for (const TAccelerator& a : accelerators_) {
    if (a.virtualKey == virtualKey && a.key == key) return a.command;
  }
  return 0;
}

void TWindow::SetMenu(TMenu menu) {
  menu_ = std::make_unique<TMenu>(std::move(menu));
  Changed();
}

TMenu* TWindow::MutableMenu() {
  // The change is marked before the caller makes it, as the edit happens later through the
  // returned pointer. SetMenu replaces the menu and invalidates that pointer.
  Changed();
  return menu_.get();
}

const TControlState* TWindow::Control(int id) const {
  auto it = std::find_if(controls_.begin(), controls_.end(), [id](const TControlState& c) { return c.id == id; });
  return it == controls_.end() ? nullptr : &*it;
}

TControlState* TWindow::MutableControl(int id) {
  // If ids repeat, the first control wins. The pointer goes into the vector, so do not keep it
  // across AddControl, which may reallocate, or Destroy, which clears it.
  auto it = std::find_if(controls_.begin(), controls_.end(), [id](const TControlState& c) { return c.id == id; });
  if (it == controls_.end()) return nullptr;
  Changed();
  return &*it;
}

std::vector<TControlState>& TWindow::MutableControls() {
  Changed();
  return controls_;
}

void TWindow::AddControl(TControlState control) {
  controls_.push_back(std::move(control));
  Changed();
}

void TWindow::SetFocus(int id) {
  focusId_ = id;
  Changed();
}

void TWindow::Notify(int id, unsigned code) {
  const TControlState* c = Control(id);
  if (c && c->kind == TControlKind::ScrollBar) {
    unsigned message = (c->style & CS_HORIZONTAL) ? WM_HSCROLL : WM_VSCROLL;
    // Scroll messages carry the code in the low word, the position in the high word and the
    // control's id in lParam.
    SendMessage(message, MakeWParam(code, static_cast<unsigned>(c->position)), id);
    return;
  }
  // Here the id is in the low word and the code in the high word: id 101 with code 1 gives
  // 0x00010065.
  SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(id), code), 0);
}

// ---- TFrameWindow ----

TFrameWindow::TFrameWindow(TWindow* parent, std::string title, std::unique_ptr<TWindow> client, bool shrinkToClient)
    : TWindow(parent, std::move(title)), client_(std::move(client)), shrinkToClient_(shrinkToClient) {
  if (client_) {
    client_->SetParent(this);
    // Destroy checks this mark before it lets a closing client take its frame along.
    client_->SetChildWindow(true);
  }
}

TFrameWindow::~TFrameWindow() {
  // The client's window goes with the frame's; the client object is destroyed while the frame
  // object still exists, so its destructor may still reach its parent.
  if (client_) client_->Destroy(IDCANCEL);
  TWindow::Destroy(IDCANCEL);
  client_.reset();
}

bool TFrameWindow::Create() {
  if (IsWindow()) return true;
  if (!Register()) return false;
  // The client comes before the frame's SetupWindow, which can then rely on it and on its size. If
  // the client fails, the frame's registration is undone.
  if (client_ && !client_->Create()) {
    Destroy(IDCANCEL);
    return false;
  }
  if (client_ && shrinkToClient_) SetClientRect(client_->ClientRect());
  SetupWindow();
  Invalidate();
  return IsWindow();
}

bool TFrameWindow::CanClose() { return !client_ || !client_->IsWindow() || client_->CanClose(); }

LRESULT TFrameWindow::DefaultProcessing(const TMessage& msg) {
  // Reached only when the frame's own tables have no entry, so the frame's handlers come before
  // the client's.
  if (msg.message == WM_COMMAND && client_ && client_->IsWindow()) return client_->HandleMessage(msg);
  return TWindow::DefaultProcessing(msg);
}

}  // namespace owl
