// The library's dialogs that the outside terminal's INI check opens: the terminal program
// (TSetSarfundoDialog, family 29, on the settings), the member's ID with password and handle
// (TSetHandleDialog, family 30) and the access points of the three host entries (TSetPhoneDialog,
// family 31: for a TCP line "host:port"), both on TCominit. Each is modal; OK stores and closes.
#pragma once

#include "dll/communication_settings.h"
#include "dll/library_dialog.h"

class TSetSarfundoDialog : public TLibraryDialog {
 public:
  TSetSarfundoDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TSetSarfundoDialog);

 private:
  void CmOk();
};

class TSetHandleDialog : public TLibraryDialog {
 public:
  TSetHandleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TSetHandleDialog);

 private:
  void CmOk();
  TCominit& com_;
};

class TSetPhoneDialog : public TLibraryDialog {
 public:
  TSetPhoneDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TSetPhoneDialog);

 private:
  void CmOk();
  TCominit& com_;
};
