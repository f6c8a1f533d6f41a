// The demo program's resources and windows.
#include "platform/tui/demo/demo_window.h"

#include <string>

#include "platform/owl/controls.h"
#include "platform/win/message_box.h"

namespace tui_demo {

// Only the name finds the template; a reference by number is refused even though the template
// carries number 1. Each call builds a new template, so a caller may change its own.
std::optional<owl::TDialogTemplate> TDemoResources::FindDialog(const owl::TTemplateRef& ref) const {
  if (ref.IsNumber() || ref.Name() != "DEMO_1") return std::nullopt;
  using K = owl::TControlKind;
  owl::TDialogTemplate t;
  t.name = "DEMO_1";
  t.number = 1;
  t.caption = "デモ";
  t.width = 300;
  t.height = 160;
  // Controls are appended in the order of the calls, which is also the order Tab follows: from the
  // name edit it goes to the list.
  auto add = [&t](int id, K kind, std::string text, owl::TRect r, unsigned style) {
    t.controls.push_back(owl::TControlTemplate{id, kind, std::move(text), r, style});
  };
  add(kCounter, K::Static, "押した回数: 0", {8, 8, 160, 16}, 0);
  add(-1, K::Static, "名前(&N):", {8, 24, 48, 32}, 0);
  add(kName, K::Edit, "", {52, 24, 160, 32}, owl::CS_TABSTOP);
  add(kList, K::ListBox, "", {8, 40, 160, 120}, owl::CS_TABSTOP | owl::CS_NOTIFY | owl::CS_MULTIPLE);
  add(kCheck, K::CheckBox, "確認(&K)", {172, 8, 292, 16}, owl::CS_TABSTOP | owl::CS_AUTO);
  add(kPress, K::Button, "押す(&P)", {172, 24, 228, 32}, owl::CS_TABSTOP);
  add(kAsk, K::Button, "質問(&Q)", {236, 24, 292, 32}, owl::CS_TABSTOP);
  add(kCombo, K::ComboBox, "", {172, 40, 292, 48}, owl::CS_TABSTOP | owl::CS_DROPDOWNLIST);
  add(kPassword, K::Edit, "", {172, 56, 292, 64}, owl::CS_TABSTOP | owl::CS_PASSWORD);
  add(owl::IDOK, K::DefButton, "OK", {172, 136, 228, 144}, owl::CS_TABSTOP);
  add(owl::IDCANCEL, K::Button, "終了", {236, 136, 292, 144}, owl::CS_TABSTOP);
  return t;
}

// The entries reuse the ids of the buttons, kPress and kAsk, so one handler serves both the menu
// and the button.
std::optional<owl::TMenu> TDemoResources::FindMenu(std::string_view name) const {
  if (name != "DEMOMENU") return std::nullopt;
  owl::TMenuItem file{"&F:ファイル", 0, false, false, {}};
  file.popup = {owl::TMenuItem{"&P:押す", kPress, false, false, {}}, owl::TMenuItem{"", 0, false, false, {}},
                owl::TMenuItem{"&G:灰色", 399, false, true, {}}, owl::TMenuItem{"&X:終了", kQuit, false, false, {}}};
  owl::TMenuItem help{"&H:ヘルプ", 0, false, false, {}};
  help.popup = {owl::TMenuItem{"&A:デモについて", kAsk, true, false, {}}};
  // The braces copy both items, so their popups have to be filled before this line.
  return owl::TMenu({file, help});
}

// OK shares the handler of the press button, so it counts a press and leaves the dialog open.
// Cancel and the menu's quit entry share the closing one.
DEFINE_RESPONSE_TABLE(TDemoDialog, owl::TDialog,
    EV_COMMAND(kPress, TDemoDialog::CmPress),
    EV_COMMAND(kAsk, TDemoDialog::CmAsk),
    EV_COMMAND(kQuit, TDemoDialog::CmQuit),
    EV_COMMAND(owl::IDCANCEL, TDemoDialog::CmQuit),
    EV_COMMAND(owl::IDOK, TDemoDialog::CmPress));

// The name must match the one FindDialog compares with.
TDemoDialog::TDemoDialog(owl::TWindow* parent) : owl::TDialog(parent, "DEMO_1") {}

void TDemoDialog::SetupWindow() {
  // The base class goes first, so that the controls are set up before the wrappers below fill
  // them.
  owl::TDialog::SetupWindow();
  owl::TListBox list(this, kList);
  // The rows mix one-cell and two-cell characters and line drawing. There are 12 of them, while
  // the list is 80 units or 10 cells high, so it has to scroll.
  const char* rows[] = {"一番", "二番", "├─三番 ★", "└─四番 ○", "ﾊﾝｶｸ", "六", "七", "八", "九", "十", "十一", "十二"};
  for (const char* row : rows) list.AddString(row);
  owl::TComboBox combo(this, kCombo);
  combo.AddString("赤");
  combo.AddString("緑");
  combo.AddString("青");
  combo.SetSelIndex(0);
}

void TDemoDialog::CmPress() {
  ++presses_;
  owl::TStatic(this, kCounter).SetText("押した回数: " + std::to_string(presses_));
}

// Waits for the answer; any result other than IDYES is shown as no. The text replaces the
// counter's, but presses_ is kept, so the next press shows the full count again.
void TDemoDialog::CmAsk() {
  int answer = win::MessageBox("続けますか?", "質問", win::MB_YESNO | win::MB_ICONQUESTION);
  owl::TStatic(this, kCounter).SetText(answer == owl::IDYES ? "答え: はい" : "答え: いいえ");
}

void TDemoDialog::CmQuit() {
  // Inside a frame the close is posted, not done at once, so this handler returns before the frame
  // goes away. Without a parent the dialog ends itself.
  if (Parent()) Parent()->PostMessage(owl::WM_CLOSE);
  else CloseWindow(owl::IDCANCEL);
}

std::unique_ptr<owl::TWindow> MakeDemoFrame(const owl::TResourceSource& resources) {
  // The frame takes ownership of the dialog, which is therefore made without a parent.
  auto frame = std::make_unique<owl::TFrameWindow>(nullptr, "MOKTUR デモ", std::make_unique<TDemoDialog>(nullptr));
  if (auto menu = resources.FindMenu("DEMOMENU")) frame->SetMenu(*menu);
  return frame;
}

// The application keeps a pointer to its own member. The call stands in the body because
// resources_ is constructed only after the base class.
TDemoApp::TDemoApp() : owl::TApplication("デモ") { SetResources(&resources_); }

void TDemoApp::InitMainWindow() { SetMainWindow(MakeDemoFrame(resources_)); }

}  // namespace tui_demo
