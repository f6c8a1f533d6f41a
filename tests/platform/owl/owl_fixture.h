// A small resource source and a scripted event source for the model's own tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace owl_test {

class TTestResources : public owl::TResourceSource {
 public:
  void Add(owl::TDialogTemplate t) { byName_[t.name] = t; if (t.number) byNumber_[t.number] = t; }
  std::optional<owl::TDialogTemplate> FindDialog(const owl::TTemplateRef& ref) const override {
    if (ref.IsNumber()) {
      auto it = byNumber_.find(ref.Number());
      return it == byNumber_.end() ? std::nullopt : std::optional(it->second);
    }
    auto it = byName_.find(ref.Name());
    return it == byName_.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<owl::TMenu> FindMenu(std::string_view) const override { return std::nullopt; }

 private:
  std::map<std::string, owl::TDialogTemplate> byName_;
  std::map<int, owl::TDialogTemplate> byNumber_;
};

// Runs `step` for the innermost modal dialog each time the loop runs dry; no step, no more input.
class TScript : public owl::TEventSource {
 public:
  std::function<bool(owl::TApplication&)> step;
  bool Idle(owl::TApplication& app) override { return step && step(app); }
};

inline owl::TDialogTemplate SimpleTemplate(std::string name, int number = 0) {
  owl::TDialogTemplate t;
  t.name = std::move(name);
  t.number = number;
  t.caption = "Test";
  t.width = 100;
  t.height = 50;
  t.controls = {
      {owl::IDOK, owl::TControlKind::DefButton, "OK", {5, 30, 45, 44}, owl::CS_TABSTOP},
      {owl::IDCANCEL, owl::TControlKind::Button, "Cancel", {50, 30, 95, 44}, owl::CS_TABSTOP},
      {101, owl::TControlKind::ListBox, "", {5, 5, 95, 29}, owl::CS_NOTIFY},
      {102, owl::TControlKind::Button, "Open", {5, 5, 20, 10}, 0},
  };
  return t;
}

// An application with test resources, a test clock, a recorded message box and a script.
struct TModel {
  win::TTestClock clock;
  owl::TApplication app{"test", &clock};
  TTestResources resources;
  TScript script;
  std::vector<std::string> boxes;

  TModel() {
    resources.Add(SimpleTemplate("DIALOG_1", 3));
    resources.Add(SimpleTemplate("DIALOG_2", 6));
    app.SetResources(&resources);
    app.SetEventSource(&script);
    app.Services().messageBox = [this](std::string_view text, std::string_view, unsigned) {
      boxes.emplace_back(text);
      return owl::IDOK;
    };
  }
};

}  // namespace owl_test
