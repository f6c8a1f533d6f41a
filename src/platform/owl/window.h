// TWindow: one window of the model, with its controls, caption, placement, icon, menu, background,
// picture and timers, and the dispatch of messages through its response table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/owl/control_state.h"
#include "platform/owl/events.h"
#include "platform/owl/menu.h"
#include "platform/owl/response_table.h"
#include "platform/owl/types.h"

namespace owl {

class TApplication;

enum : unsigned { WPF_SETMINPOSITION = 0x0001 };
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5,
             SW_MINIMIZE = 6, SW_RESTORE = 9 };
// wParam of WM_SIZE: the window is shown maximized (lParam: client width and height in pixels).
enum : WPARAM { SIZE_MAXIMIZED = 2 };

// Virtual keys of the accelerator table (the Windows codes); a plain character stands for itself.
enum : unsigned { VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22 };

// One entry of a window's accelerator table: a key that sends a command to the window whatever
// control has the focus (the class library's accelerators).
struct TAccelerator {
  bool virtualKey = false;  // key is a VK_ code; else an ASCII character
  unsigned key = 0;
  int command = 0;
  friend bool operator==(const TAccelerator&, const TAccelerator&) = default;
};

struct TWindowPlacement {
  unsigned flags = 0;
  int showCmd = SW_SHOWNORMAL;
  TPoint minPosition{-1, -1};
  TPoint maxPosition{-1, -1};
  TRect normalPosition;  // pixels
  friend bool operator==(const TWindowPlacement&, const TWindowPlacement&) = default;
};

// What a window draws besides its controls: a numbered picture (a 54×54 frame) at a pixel rectangle.
struct TPictureDraw {
  int bitmap = 0;
  TRect rect;  // pixels, in the client area
};

class TWindow {
 public:
  // `parent` may be null (a top-level window without owner). The object does not own its parent.
  explicit TWindow(TWindow* parent, std::string caption = "");
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // ---- identity and life ----
  HWND Handle() const { return handle_; }
  bool IsWindow() const { return handle_ != 0; }
  TWindow* Parent() const { return parent_; }
  void SetParent(TWindow* parent) { parent_ = parent; }
  // The application object in charge (the one that exists while windows exist); null when none.
  TApplication* App() const;

  // Creates the window (modeless): SetupWindow runs. False when it could not be created.
  virtual bool Create();
  // Destroys the window (not the object): children windows first, timers stop, controls go. Safe on a
  // window that does not exist.
  virtual void Destroy(int retValue = IDCANCEL);
  // Asked before the window closes; the default allows it.
  virtual bool CanClose() { return true; }
  // Closes the window when CanClose agrees.
  virtual void CloseWindow(int retValue = IDCANCEL);
  // The window is becoming a client (WS_CHILD) of a frame: drawn inside it, not on the desktop.
  bool IsChildWindow() const { return childWindow_; }
  void SetChildWindow(bool child) { childWindow_ = child; }

  // ---- messages ----
  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Dispatches through Find; messages without an entry go to DefaultProcessing.
  LRESULT HandleMessage(const TMessage& msg);
  virtual const TResponseEntry* Find(const TMessage& msg) const;
  static const TResponseTable& ResponseTable();
  virtual LRESULT DefaultProcessing(const TMessage& msg);

  // ---- virtual slots ----
  virtual void SetupWindow() {}
  virtual void CleanupWindow() {}  // just before the window is destroyed
  virtual void Paint() {}

  // ---- timers (one per id, fired from the application's clock) ----
  bool SetTimer(unsigned id, unsigned ms);
  bool KillTimer(unsigned id);

  // ---- what it shows ----
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const TWindowPlacement& Placement() const { return placement_; }
  bool GetWindowPlacement(TWindowPlacement& out) const;
  bool SetWindowPlacement(const TWindowPlacement& placement);
  // SW_SHOWMAXIMIZED: the window fills the space the front-end gives maximized windows (see
  // TApplication::MaximizedClientSize); it gets WM_SIZE when that space changes.
  void Show(int showCmd);
  bool IsVisible() const { return placement_.showCmd != SW_HIDE; }
  bool IsMaximized() const { return placement_.showCmd == SW_SHOWMAXIMIZED; }
  bool IsIconic() const { return placement_.showCmd == SW_SHOWMINIMIZED || placement_.showCmd == SW_MINIMIZE; }
  TIcon Icon() const { return icon_; }
  void SetIcon(TIcon icon);
  TColor BkgndColor() const { return background_; }
  void SetBkgndColor(TColor color);
  // The client area in pixels (from the template size, or as the front-end resized it).
  TRect ClientRect() const { return clientRect_; }
  void SetClientRect(TRect rect);
  bool IsEnabled() const { return enabled_; }
  void EnableWindow(bool enable);
  // The picture the window draws (the patrol animation); none until DrawPicture.
  const std::optional<TPictureDraw>& Picture() const { return picture_; }
  void DrawPicture(int bitmap, TRect rect);
  void Invalidate();  // asks for a WM_PAINT

  // The keys that send commands to this window before its focused control sees them.
  void SetAccelerators(std::vector<TAccelerator> table) { accelerators_ = std::move(table); }
  const std::vector<TAccelerator>& Accelerators() const { return accelerators_; }
  // The command of a key in the table, 0 when it has none.
  int AcceleratorCommand(bool virtualKey, unsigned key) const;

  const TMenu* Menu() const { return menu_.get(); }
  // For changes (check, grey, retitle): marks the model changed. Null without a menu.
  TMenu* MutableMenu();
  void SetMenu(TMenu menu);

  // ---- controls ----
  const std::vector<TControlState>& Controls() const { return controls_; }
  const TControlState* Control(int id) const;
  // For changes: marks the model changed. Null when the window has no such control.
  TControlState* MutableControl(int id);
  std::vector<TControlState>& MutableControls();  // marks the model changed
  void AddControl(TControlState control);
  int FocusId() const { return focusId_; }
  void SetFocus(int id);
  // Sends a notification of control `id` to this window as the control would (a sent WM_COMMAND).
  void Notify(int id, unsigned code);

  // Used by the application when it ends before the window: the window is forgotten, not destroyed.
  void DetachFromApplication();

  // The client window of a frame; null for other windows.
  virtual TWindow* Client() const { return nullptr; }

 protected:
  // Creates the window's record in the application: gives a handle, joins the desktop. Used by Create
  // and by the dialog's creation.
  bool Register();
  void Changed() const;

 private:
  TWindow* parent_;
  TApplication* app_ = nullptr;  // the application that gave the handle
  HWND handle_ = 0;
  std::string caption_;
  bool childWindow_ = false;
  bool enabled_ = true;
  TWindowPlacement placement_;
  TIcon icon_ = 0;
  TColor background_ = Rgb(192, 192, 192);
  TRect clientRect_;
  std::optional<TPictureDraw> picture_;
  std::unique_ptr<TMenu> menu_;
  std::vector<TAccelerator> accelerators_;
  std::vector<TControlState> controls_;
  int focusId_ = 0;
  bool destroying_ = false;
};

// A top-level window whose client is another window (owned); it takes the menu and the icon.
class TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, std::string title, std::unique_ptr<TWindow> client, bool shrinkToClient = true);
  ~TFrameWindow() override;
  TWindow* Client() const override { return client_.get(); }
  bool Create() override;
  bool CanClose() override;
  LRESULT DefaultProcessing(const TMessage& msg) override;

 private:
  std::unique_ptr<TWindow> client_;
  bool shrinkToClient_;
};

}  // namespace owl
