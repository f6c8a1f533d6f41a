// TSelectSetupDialog, the first page of the first-run set-up: the quick or the custom set-up.
#pragma once

#include "dll/mok_dialog.h"

class TInitial;

class TSelectSetupDialog : public TMokDialog {
 public:
  // Modal. Presets the setup step result to "abort" (what cancelling the page means).
  TSelectSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  // The quick set-up is checked.
  void SetupWindow() override;
  // The step result becomes "custom" or "quick" by the checked button; the page closes.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TSelectSetupDialog);

 private:
  TInitial& settings_;
};
