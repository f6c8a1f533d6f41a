// A small demo program for the front-end: a frame with a menu and a dialog holding one control of
// each common kind. The tmux smoke test runs it, and the front-end's tests draw and drive it.
#pragma once

#include <memory>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/dialog_template.h"

namespace tui_demo {

enum : int {
  kCounter = 100, kName = 101, kList = 102, kCheck = 103, kPress = 104, kAsk = 105, kCombo = 106, kPassword = 107,
  kQuit = 306,
};

// The templates and the menu of the demo.
class TDemoResources : public owl::TResourceSource {
 public:
  std::optional<owl::TDialogTemplate> FindDialog(const owl::TTemplateRef& ref) const override;
  std::optional<owl::TMenu> FindMenu(std::string_view name) const override;
};

// The demo's dialog: "押す" counts its presses into the static, "質問" asks a yes/no question and
// shows the answer, Esc or the menu's 終了 closes the program.
class TDemoDialog : public owl::TDialog {
 public:
  explicit TDemoDialog(owl::TWindow* parent);
  void SetupWindow() override;
  void CmPress();
  void CmAsk();
  void CmQuit();
  int Presses() const { return presses_; }

 private:
  int presses_ = 0;
  DECLARE_RESPONSE_TABLE(TDemoDialog);
};

class TDemoApp : public owl::TApplication {
 public:
  TDemoApp();
  void InitMainWindow() override;

 private:
  TDemoResources resources_;
};

// The frame with the menu and the demo dialog as its client.
std::unique_ptr<owl::TWindow> MakeDemoFrame(const owl::TResourceSource& resources);

}  // namespace tui_demo
