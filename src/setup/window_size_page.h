// TSetWindowDialog, the sizes of the built-in engine's four windows as width and height.
#pragma once

#include "dll/mok_dialog.h"

class TCominit;

class TSetWindowDialog : public TMokDialog {
 public:
  // Modal. `com` must outlive the page.
  TSetWindowDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);

  void SetupWindow() override;
  // right := left + width, bottom := top + height (left and top stay; a number that is not one
  // reads as 0; an edge past the 16-bit range stops at its end). The communication settings are
  // saved when the main window closes.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TSetWindowDialog);

 private:
  TCominit& com_;
};
