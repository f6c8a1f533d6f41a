// The headless driver: runs the dialog model without a screen. A test opens windows, clicks, selects
// rows, types, answers message boxes and modal dialogs from a script, moves the clock so timers fire,
// and reads what every control shows. Message boxes, the file, font and colour dialogs and the help
// viewer are the model's own dialogs, which the driver presses as a member would. An unexpected
// message box or modal dialog fails the test.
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
  // event source. `resources` is not owned.
  explicit TDriver(const owl::TResourceSource* resources = nullptr, std::time_t start = 0);
  // Fails the test for expected boxes and modal dialogs that never came.
  ~TDriver() override;

  owl::TApplication& App() { return app_; }
  win::TTestClock& Clock() { return clock_; }

  // ---- message boxes ----
  // The next box must contain `textPart` (CP932 bytes; "" matches any); its button `answer` is
  // pressed (a box without that button fails the test). An unexpected box fails the test and gets
  // Esc, then its cancelling choice.
  void ExpectBox(std::string textPart, int answer = owl::IDOK);
  // Every box shown, with the answer it gave.
  const std::vector<TShownBox>& Boxes() const { return boxes_; }
  // Every help viewer opened; the driver closes it at once.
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

  // ---- common dialogs, in the order of the modal script ----
  // The next modal dialog must be the file dialog: `path` is typed as its name and OK pressed (the
  // dialog must take it), or with nullopt it is cancelled.
  void AnswerFileDialog(std::optional<std::string> path);
  // The requests of the file dialogs answered so far.
  const std::vector<owl::TOpenSaveRequest>& FileRequests() const { return fileRequests_; }
  // The next modal dialog must be the font dialog: the rows of the font's face and height are chosen
  // and OK pressed (the dialog must offer both), or with nullopt it is cancelled.
  void AnswerFont(std::optional<owl::TFont> font);
  // The next modal dialog must be the colour dialog: the row of `color` (a palette colour) is chosen
  // and OK pressed, or with nullopt it is cancelled.
  void AnswerColor(std::optional<owl::TColor> color);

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
  void AnswerBox(owl::TDialog& box);
  void Require(bool ok, const char* action, int id);
  // Selects `row` of list `id`; row -1 (`what` is not offered) fails the test and cancels the dialog.
  void ChooseRow(owl::TDialog& dialog, int id, int row, const std::string& what);

  win::TTestClock clock_;
  owl::TApplication app_;
  std::deque<std::pair<std::string, int>> boxScript_;
  std::vector<TShownBox> boxes_;
  std::vector<THelpShown> helps_;
  std::deque<std::pair<std::optional<owl::TTemplateRef>, TModalHandler>> modalScript_;
  std::vector<TModalRun> modalRuns_;
  std::vector<owl::HWND> handledModals_;
  std::vector<owl::TOpenSaveRequest> fileRequests_;
};

// The UTF-8 form of CP932 bytes, for failure messages.
std::string Show(std::string_view cp932);

}  // namespace driver
