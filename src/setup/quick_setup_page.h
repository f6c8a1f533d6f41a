// TQuickSetupDialog, the whole quick set-up on one page: the member's name, ID and password, the
// access point found by its area code in phone.dat, the telephone and modem details and the kind of
// computer.
#pragma once

#include <string>

#include "dll/mok_dialog.h"

class TCominit;

class TQuickSetupDialog : public TMokDialog {
 public:
  // Modal. Presets the setup step result to "back". `com` must outlive the page; `accessPoints` is
  // the path of the access-point table.
  TQuickSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com, std::string accessPoints);

  // Tone dialling, COM1, the desktop and no outside-line 0 are checked; the modem command is shown.
  void SetupWindow() override;
  // "はい" to the outside line: X3 into the stored modem command (refused when it would not fit).
  void EvOutsideLineYes(unsigned);
  // "いいえ": the first X3 out of the stored modem command.
  void EvOutsideLineNo(unsigned);
  // The checks and the storing, in order; a failed check shows its message and the page stays open.
  // Nothing is written to disk before every check has passed.
  void CmOk();
  // Looks the area code up and stores the access point's numbers; 1 when the table held the code.
  // A table that cannot be read is reported.
  int FindAccessPoint(const std::string& areaCode);

  DECLARE_RESPONSE_TABLE(TQuickSetupDialog);

 private:
  TCominit& com_;
  std::string accessPoints_;
};
