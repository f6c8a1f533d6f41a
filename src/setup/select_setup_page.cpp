// The set-up method page.
#include "setup/select_setup_page.h"

#include "platform/owl/controls.h"
#include "resources/first_setup_templates.h"
#include "settings/initial.h"
#include "setup/setup_step.h"

using namespace res;

// Lets the member pick the quick or the custom set-up and reports the choice through
// settings_.setupResult. The constructor presets abort, SetupWindow checks the quick button, and
// CmOk replaces the preset before it closes the page.
DEFINE_RESPONSE_TABLE(TSelectSetupDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSelectSetupDialog::CmOk));

TSelectSetupDialog::TSelectSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {
  settings_.setupResult = setup::kStepAbort;
}

void TSelectSetupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TRadioButton(this, kSelectQuick).Check();
}

void TSelectSetupDialog::CmOk() {
  // With neither button checked the preset abort stays, though the page still closes with IDOK.
  if (owl::TRadioButton(this, kSelectCustom).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    settings_.setupResult = setup::kStepNext;
  } else if (owl::TRadioButton(this, kSelectQuick).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    settings_.setupResult = setup::kStepQuick;
  }
  CloseWindow(owl::IDOK);
}
