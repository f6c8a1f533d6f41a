// The front-end's own dialogs (message box, file, font and colour choice) are dialogs of the model,
// drawn and driven like every other. Their templates are built at run time; TScopedTemplate lends
// one to the application's resources while the dialog runs, answering everything else from the
// program's resources.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/dialog_template.h"

namespace tui {

class TScopedTemplate : public owl::TResourceSource {
 public:
  TScopedTemplate(owl::TApplication& app, owl::TDialogTemplate layout);
  ~TScopedTemplate() override;
  TScopedTemplate(const TScopedTemplate&) = delete;
  TScopedTemplate& operator=(const TScopedTemplate&) = delete;

  std::optional<owl::TDialogTemplate> FindDialog(const owl::TTemplateRef& ref) const override;
  std::optional<owl::TMenu> FindMenu(std::string_view name) const override;
  std::optional<std::string> FindHelp(long context) const override;

 private:
  owl::TApplication& app_;
  const owl::TResourceSource* previous_;
  owl::TDialogTemplate layout_;
};

// A control of a run-time template.
owl::TControlTemplate ControlAt(int id, owl::TControlKind kind, std::string text, owl::TRect rect, unsigned style = 0);

}  // namespace tui
