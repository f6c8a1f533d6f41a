// The library's mail group dialogs, each modal on the caller's list box: TRegistDialog registers a
// new group (DIALOG_9), TGrpRenameDialog renames one (DIALOG_9), TEnterDialog adds or edits one
// address-book entry (DIALOG_10).
#pragma once

#include <string>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

// Saves the settings file; a failure is shown (the path and error text 905). False then.
bool SaveSettingsOrTell(TInitial& settings);

// A new group: the typed name at the first free entry of the mail group table with a free file
// name (mailid<n>.def in `logpath`), appended to `groups` (the group list), and the settings saved.
class TRegistDialog : public TMokDialog {
 public:
  TRegistDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, owl::TListBox groups);
  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TRegistDialog);

 private:
  TInitial& settings_;
  owl::TListBox groups_;
  Message texts_;
};

// Renames the group of row `row` of the group list (group row - 1); the row shows the new name and
// the settings are saved.
class TGrpRenameDialog : public TMokDialog {
 public:
  TGrpRenameDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, owl::TListBox groups,
                   int row);
  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TGrpRenameDialog);

 private:
  int Group() const { return row_ - 1; }
  TInitial& settings_;
  owl::TListBox groups_;
  int row_;
  Message texts_;
};

// One address-book entry: a name (up to 20 bytes) and an ID (a member ID, upper-cased, or "INET:"
// and an address). Index -1 appends a new entry to `entries`, another index replaces that row (it
// stays selected when it was).
class TEnterDialog : public TMokDialog {
 public:
  TEnterDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, owl::TListBox entries,
               int index, std::string caption);
  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TEnterDialog);

 private:
  owl::TListBox entries_;
  int index_;
  std::string caption_;
  Message texts_;
};
