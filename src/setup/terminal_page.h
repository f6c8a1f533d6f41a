// TSetSFundDialog, the outside terminal's page: its program and the host entries of the three line
// speeds, and whether its INI file is checked at start-up. Also a step of the terminal's set-up.
#pragma once

#include "dll/mok_dialog.h"

class TInitial;

class TSetSFundDialog : public TMokDialog {
 public:
  // Modal. Presets the setup step result to "back".
  TSetSFundDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // Takes the program path and the host names (a host name gets its quotes when typed without them;
  // an empty or too long one, or a too long path, is refused and the page stays open), saves the
  // settings, sets the step result to "next" and closes.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TSetSFundDialog);

 private:
  TInitial& settings_;
};
