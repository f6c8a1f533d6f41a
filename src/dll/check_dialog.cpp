// The page of what the built-in engine does during a patrol.
#include "dll/check_dialog.h"

#include "platform/owl/controls.h"
#include "resources/option_page_templates.h"
#include "settings/initial.h"

namespace {

// Ties check boxes to the engine's option flags through a table of control IDs and pointers to
// TInitial members. SetupWindow and CmOk walk the same table in opposite directions, so an option
// added as a row is both shown and taken back.
struct TFlagBox {
  int id;
  bool TInitial::*flag;
};

constexpr TFlagBox kBoxes[] = {
    {res::kDuringMokFirst, &TInitial::mokfirst},
    {res::kDuringDeleteArchives, &TInitial::lzh_del},
    {res::kDuringResumeTransfers, &TInitial::bplusresume},
    {res::kDuringCloseAfterStartPatrol, &TInitial::autoshut},
};

}  // namespace

DEFINE_RESPONSE_TABLE(TCheckDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TCheckDialog::CmOk));

TCheckDialog::TCheckDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {}

void TCheckDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  for (const TFlagBox& b : kBoxes) owl::TCheckBox(this, b.id).SetCheck(settings_.*b.flag ? 1 : 0);
}

void TCheckDialog::CmOk() {
  for (const TFlagBox& b : kBoxes) {
    // The flags change only on OK, and a box in any state other than checked gives false.
    settings_.*b.flag = owl::TCheckBox(this, b.id).GetCheck() == owl::TCheckBox::BF_CHECKED;
  }
  CloseWindow(owl::IDOK);
}
