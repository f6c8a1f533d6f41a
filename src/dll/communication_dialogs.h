// The library's dialogs of the built-in engine: its settings (TComSetDialog, family 53: the host and
// port of the service, the member IDs and their passwords), its line options (TComParamDialog,
// family 64: the modem and serial fields, kept for the outside terminal) and the password change
// (TChgPassDialog, family 51: a *CHGP unit reserved in the MOK file). Each is modal and works on
// TCominit (the settings object through it).
#pragma once

#include "dll/communication_settings.h"
#include "dll/library_dialog.h"

class TComSetDialog : public TLibraryDialog {
 public:
  // Presets the set-up step result to 2 (back or cancelled); OK sets it to 1.
  TComSetDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TComSetDialog);

 private:
  void CmOk();
  void CmBack();
  TCominit& com_;
};

class TComParamDialog : public TLibraryDialog {
 public:
  TComParamDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TComParamDialog);

 private:
  void CmOk();
  TCominit& com_;
};

class TChgPassDialog : public TLibraryDialog {
 public:
  TChgPassDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TChgPassDialog);

 private:
  void CmOk();
  TCominit& com_;
};

// A password the service can take: 1-32 printable ASCII characters without blanks, not beginning
// with '*' or '#' (a line of the MOK file).
bool IsUsablePassword(std::string_view password);
// The unit the password change reserves: "*CHGP <ID>", the old and the new password.
std::string ChangePasswordUnit(std::string_view id, std::string_view oldPassword, std::string_view newPassword);
