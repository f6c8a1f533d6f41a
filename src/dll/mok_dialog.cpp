// The settings-dependent dialog conventions: font, background colour, variant choice, help.
#include "dll/mok_dialog.h"

#include "helpers/help_topic.h"
#include "platform/owl/application.h"
#include "resources/template_registry.h"
#include "settings/initial.h"

// Ties the settings to a dialog's life. EvInitDialog makes the font and hands it to the controls
// before the base handler runs SetupWindow, which then sets the colour, and CleanupWindow drops
// the font. Null settings skip both. DialogVariant stands apart and picks a template for an
// opener.
TMokDialog::TMokDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, int firstFontId)
    : owl::TDialog(parent, std::move(templateRef)), settings_(settings), firstFontId_(firstFontId) {}

TMokDialog::~TMokDialog() { DestroyWithResult(owl::IDCANCEL); }

bool TMokDialog::EvInitDialog(owl::HWND focus) {
  if (settings_) {
    const TLogFont& lf = settings_->dialogFont;
    font_ = owl::TFont{lf.faceName, lf.height, lf.weight, lf.italic != 0};
    SetControlsFont(*font_, firstFontId_, 299);
  }
  return owl::TDialog::EvInitDialog(focus);
}

void TMokDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  if (settings_) SetBkgndColor(settings_->bg_color);
}

void TMokDialog::CleanupWindow() {
  font_.reset();
  owl::TDialog::CleanupWindow();
}

void TMokDialog::CmHelp() { ShowHelpTopic(helpContext_); }

std::optional<owl::TTemplateRef> DialogVariant(const TInitial& settings, const owl::TTemplateRef& family,
                                               std::optional<owl::TTemplateRef> otherwise) {
  // The program's own resources serve in two cases, when there is no current application and when
  // it has no source, so the pointer is set before it is dereferenced below.
  const owl::TResourceSource* resources = nullptr;
  if (owl::TApplication* app = owl::TApplication::Current()) resources = app->Resources();
  if (!resources) resources = &res::ProgramResources();
  return owl::ChooseVariant(family, settings.dialogSize, settings.setnote, *resources, std::move(otherwise));
}
