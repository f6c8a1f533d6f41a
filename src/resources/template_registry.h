// The registry of dialog templates, menus and help texts: one layout per template family, answered
// under every variant name and number of the family.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/dialog_template.h"

namespace res {

class TTemplateRegistry : public owl::TResourceSource {
 public:
  TTemplateRegistry() = default;
  TTemplateRegistry(const TTemplateRegistry&) = delete;
  TTemplateRegistry& operator=(const TTemplateRegistry&) = delete;

  // Adds family N: `layout` is the 12-point member, named "DIALOG_N" with resource number `number`
  // (0: the family is named only). The registry then answers "DIALOG_<100+N>" / number+100 (10 point),
  // "DIALOG_<200+N>" / number+200 (14 point) and, for the families of HasSmallScreenVariant,
  // "DIALOG_<300+N>" / number+300 (9 point). Every variant has the same controls.
  void AddFamily(int family, int number, owl::TDialogTemplate layout);
  // A template that exists in one form only (the installer's dialog), under its name and number.
  void AddSingle(owl::TDialogTemplate layout);
  void AddMenu(std::string name, owl::TMenu menu);
  void AddHelp(long context, std::string text);

  std::optional<owl::TDialogTemplate> FindDialog(const owl::TTemplateRef& ref) const override;
  std::optional<owl::TMenu> FindMenu(std::string_view name) const override;
  std::optional<std::string> FindHelp(long context) const override;
  // Every help text by context number (the distribution's help file is written from it).
  const std::map<long, std::string>& HelpTexts() const { return help_; }

  // Names and numbers that were given to two different templates (the later one was refused). The
  // program's resources must have none.
  const std::vector<std::string>& Conflicts() const { return conflicts_; }

 private:
  struct TVariant {
    std::string layout;  // key in layouts_
    std::string name;
    int number;
    int pointSize;
  };
  void AddVariant(const std::string& layout, std::string name, int number, int pointSize);

  std::map<std::string, owl::TDialogTemplate> layouts_;  // by family name "DIALOG_N"
  std::map<std::string, TVariant> byName_;  // upper-case names
  std::map<int, TVariant> byNumber_;
  std::map<std::string, owl::TMenu> menus_;
  std::map<long, std::string> help_;
  std::vector<std::string> conflicts_;
};

// Whether family N has the 9-point small-screen variant 300+N: only families 2, 11, 25, 28, 39, 56
// and 63 do.
bool HasSmallScreenVariant(int family);

// The program's resources: every template, menu and help text of moktur (built once, then read-only).
const TTemplateRegistry& ProgramResources();

}  // namespace res
