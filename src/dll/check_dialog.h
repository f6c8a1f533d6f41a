// TCheckDialog, the library's page of what the built-in engine does during a patrol: the engine's
// options that no other page edits, one check box each.
#pragma once

#include "dll/mok_dialog.h"

class TInitial;

class TCheckDialog : public TMokDialog {
 public:
  // Modal, parent the settings notebook. `settings` must outlive the dialog.
  TCheckDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // Takes the boxes into the settings (in memory; saved with the settings at the next save).
  void CmOk();

  DECLARE_RESPONSE_TABLE(TCheckDialog);

 private:
  TInitial& settings_;
};
