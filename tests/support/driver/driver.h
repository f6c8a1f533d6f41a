// The headless driver: runs the dialog model without a screen. A test opens windows, clicks, selects
// rows, types, answers message boxes and modal dialogs from a script, moves the clock so timers fire,
// and reads what every control shows. An unexpected message box or modal dialog fails the test.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/user_input.h"
#include "platform/win/clock.h"

namespace driver {

struct TShownBox {
  std::string text;  // CP932
  std::string caption;
  unsigned flags = 0;
  int answer = 0;
};

struct THelpShown {
  long context = 0;
  std::string text;
};

class TDriver : public owl::TEventSource {
 public:
  using TModalHandler = std::function<void(owl::TDialog&)>;

  // Creates the application (with a test clock starting at `start`) and installs the driver as its
  // event source and service hooks. `resources` is not owned.
  explicit TDriver(const owl::TResourceSource* resources = nullptr, std::time_t start = 0);
  // Fails the test for expected boxes and modal dialogs that never came.
  ~TDriver() override;

  owl::TApplication& App() { return app_; }
  win::TTestClock& Clock() { return clock_; }

  // ---- message boxes ----
  // The next box must contain `textPart` (CP932 bytes; "" matches any) and is answered `answer`.
  void ExpectBox(std::string textPart, int answer = owl::IDOK);
  const std::vector<TShownBox>& Boxes() const { return boxes_; }
  const std::vector<THelpShown>& Helps() const { return helps_; }

  // ---- modal dialogs ----
  // The next modal dialog must be built on `ref` (nullopt: any template); `handler` drives it and
  // should close it (a dialog it leaves open is cancelled and fails the test).
  void ExpectModal(std::optional<owl::TTemplateRef> ref, TModalHandler handler);
  // Every modal dialog whose handler ran, in order (template text and end code).
  struct TModalRun {
    std::string templateText;
    std::string caption;
  };
  const std::vector<TModalRun>& ModalRuns() const { return modalRuns_; }

  // ---- common dialogs ----
  void AnswerFileDialog(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
  const std::vector<owl::TOpenSaveRequest>& FileRequests() const { return fileRequests_; }
  void AnswerFont(std::optional<owl::TFontRequest> font) { fontAnswers_.push_back(std::move(font)); }
  void AnswerColor(std::optional<owl::TColor> color) { colorAnswers_.push_back(color); }

  // ---- actions (each fails the test when the control cannot take it), then runs until idle ----
  void Click(owl::TWindow& window, int id);
  void Command(owl::TWindow& window, int command);
  void Menu(owl::TWindow& window, int command);
  void SelectRow(owl::TWindow& window, int id, int row, bool extend = false, bool toggle = false);
  void DoubleClickRow(owl::TWindow& window, int id, int row);
  void ChooseItem(owl::TWindow& window, int id, int row);
  void Type(owl::TWindow& window, int id, std::string_view text);
  void Scroll(owl::TWindow& window, int id, unsigned code, int position = 0);
  void ClickSurface(owl::TWindow& window, bool right = false);
  void Close(owl::TWindow& window);

  // ---- time and the loop ----
  int RunUntilIdle() { return app_.RunUntilIdle(); }
  // Moves the clock forward by `ms`, stopping at each timer due on the way so that every period
  // fires, and runs until idle at each stop.
  void AdvanceClock(std::uint64_t ms);

  // ---- reading ----
  static const owl::TControlState& Control(const owl::TWindow& window, int id);  // fails when absent
  static std::string Text(const owl::TWindow& window, int id);
  static std::vector<std::string> Rows(const owl::TWindow& window, int id);
  static std::vector<int> Selected(const owl::TWindow& window, int id);
  static int Check(const owl::TWindow& window, int id);
  static bool Enabled(const owl::TWindow& window, int id);
  // The top-level windows on the desktop, bottom first.
  std::vector<owl::TWindow*> Windows() const { return app_.Desktop(); }
  owl::TWindow* FindWindow(std::string_view caption) const;

  bool Idle(owl::TApplication& app) override;

 private:
  int AnswerBox(std::string_view text, std::string_view caption, unsigned flags);
  void Require(bool ok, const char* action, int id);

  win::TTestClock clock_;
  owl::TApplication app_;
  std::deque<std::pair<std::string, int>> boxScript_;
  std::vector<TShownBox> boxes_;
  std::vector<THelpShown> helps_;
  std::deque<std::pair<std::optional<owl::TTemplateRef>, TModalHandler>> modalScript_;
  std::vector<TModalRun> modalRuns_;
  std::vector<owl::HWND> handledModals_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::vector<owl::TOpenSaveRequest> fileRequests_;
  std::deque<std::optional<owl::TFontRequest>> fontAnswers_;
  std::deque<std::optional<owl::TColor>> colorAnswers_;
};

// The UTF-8 form of CP932 bytes, for failure messages.
std::string Show(std::string_view cp932);

}  // namespace driver
