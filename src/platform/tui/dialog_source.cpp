// Run-time templates lent to the application's resources.
#include "platform/tui/dialog_source.h"

namespace tui {

// Puts itself in place as the application's resource source and restores the previous one on
// destruction, so nested instances must end in reverse order. Lookups it cannot answer go to the
// previous source, which must outlive it.
TScopedTemplate::TScopedTemplate(owl::TApplication& app, owl::TDialogTemplate layout)
    : app_(app), previous_(app.Resources()), layout_(std::move(layout)) {
  app_.SetResources(this);
}

TScopedTemplate::~TScopedTemplate() { app_.SetResources(previous_); }

std::optional<owl::TDialogTemplate> TScopedTemplate::FindDialog(const owl::TTemplateRef& ref) const {
  // Only a reference by name can match; numbered ones go straight on.
  if (!ref.IsNumber() && ref.Name() == layout_.name) return layout_;
  return previous_ ? previous_->FindDialog(ref) : std::nullopt;
}

std::optional<owl::TMenu> TScopedTemplate::FindMenu(std::string_view name) const {
  return previous_ ? previous_->FindMenu(name) : std::nullopt;
}

std::optional<std::string> TScopedTemplate::FindHelp(long context) const {
  return previous_ ? previous_->FindHelp(context) : std::nullopt;
}

owl::TControlTemplate ControlAt(int id, owl::TControlKind kind, std::string text, owl::TRect rect, unsigned style) {
  return owl::TControlTemplate{id, kind, std::move(text), rect, style};
}

}  // namespace tui
