// The mail group list TGroupDialog ("メール編集", DIALOG_7): "新規作成" and the groups; a chosen group
// opens its address book (one window per group), row 0 registers a new group, and with 名称変更
// checked a group is renamed. Its two modal pickers: TIdGroupDialog (a group, then one of its IDs,
// for the access gift) and TIdSetDialog (a group's file, for the address book's move and the log
// list's registration).
#pragma once

#include <string>

#include "dll/mok_dialog.h"
#include "dll/window_list.h"

class TMailDialog;

class TGroupDialog : public TMokDialog {
 public:
  // Modeless, without parent, opened by the main window. `settings` outlives the window.
  TGroupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  ~TGroupDialog() override;

  void SetupWindow() override;
  // Selection change of the list.
  virtual void SelectGroup();
  // The list again from the mail group table (after groups were deleted).
  void Refill();

  // The open address book of group `index`, if any window shows it.
  static TMailDialog* OpenAddressBook(int index);

  DECLARE_RESPONSE_TABLE(TGroupDialog);

 protected:
  TInitial& GroupSettings() const { return settings_; }
  // The row the member chose, -1 for none.
  int ChosenRow();
  // Lists the group names after `first` rows of fixed text.
  void FillGroups();

 private:
  TInitial& settings_;
  TWindowRegist children_;
};

// A modal group picker ("グループリスト"): the groups only, no renaming; a chosen group shows its IDs
// (the library's ID list), and an ID chosen there goes into `buffer` and ends the picker.
class TIdGroupDialog : public TGroupDialog {
 public:
  // `buffer` (not owned, may be null) receives what the picker chose; the caller empties it first.
  TIdGroupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string* buffer);
  void SetupWindow() override;
  void SelectGroup() override;

 protected:
  std::string* Buffer() const { return buffer_; }

 private:
  std::string* buffer_;
};

// A modal group picker whose choice is the group's file path, copied into the buffer.
class TIdSetDialog : public TIdGroupDialog {
 public:
  using TIdGroupDialog::TIdGroupDialog;
  void SelectGroup() override;
};
