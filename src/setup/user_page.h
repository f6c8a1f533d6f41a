// TUserDialog, the user page: the member's name, the two member IDs with their passwords and the
// disclosure of the member's information. Also the first page of the custom first-run set-up.
#pragma once

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TCominit;

class TUserDialog : public TMokDialog {
 public:
  // Modal. Presets the setup step result to "back". `com` must outlive the page.
  TUserDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);

  // The edits from the settings and the communication object; the password edits are masked.
  void SetupWindow() override;
  // OK: a member ID that is neither empty nor 8 letters or digits is refused and the page stays
  // open. Then the name and the IDs are taken; a typed password replaces a stored, different one
  // only when the member agrees; a change of the disclosure box appends "*DISCLOSE" or "*SECRET" to
  // the MOK file (a MOK file that cannot be written stops here, the page staying open); the
  // settings are saved, the step result becomes "next" and the page closes.
  void SaveUserPage();

  DECLARE_RESPONSE_TABLE(TUserDialog);

 private:
  // Stores `typed` as `password` unless a different one is stored and the member answers No.
  void TakePassword(std::string& password, const std::string& typed, msg::Caption caption) const;

  TCominit& com_;
  Message texts_;
};
