// The mail group list and its pickers.
#include "lists/group_dialog.h"

#include "dll/id_list_dialog.h"
#include "dll/mail_group_dialogs.h"
#include "lists/mail_dialog.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "resources/mail_group_templates.h"
#include "settings/initial.h"
#include "store/mail_group_table.h"

DEFINE_RESPONSE_TABLE(TGroupDialog, TMokDialog,
    EV_LBN_SELCHANGE(res::kGroupList, TGroupDialog::SelectGroup));

TGroupDialog::TGroupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {}

// The window goes first, then the address books it owns.
TGroupDialog::~TGroupDialog() { DestroyWithResult(owl::IDCANCEL); }

void TGroupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  Refill();
}

// The entry for a new group takes row 0, so group i stands at row i + 1; `SelectGroup` subtracts
// the one again.
void TGroupDialog::Refill() {
  owl::TListBox list(this, res::kGroupList);
  list.ClearList();
  list.AddString("新規作成");
  FillGroups();
}

void TGroupDialog::FillGroups() {
  owl::TListBox list(this, res::kGroupList);
  const int count = mailgroup::GroupCount(settings_);
  for (int i = 0; i < count; ++i) list.AddString(settings_.mailGroups[static_cast<std::size_t>(i)].name);
}

// The row must be read before the selection is cleared; the callers get -1 or the row and cannot
// ask the list for it afterwards.
int TGroupDialog::ChosenRow() {
  owl::TListBox list(this, res::kGroupList);
  const int row = list.GetSelIndex();
  // Cleared, so that the same row can be chosen again (an open address book is then raised).
  list.SetSelIndex(-1);
  return row;
}

// Searches the application's windows for a living address book of this group. The `IsWindow` test
// passes over a book whose object still exists but whose window is gone.
TMailDialog* TGroupDialog::OpenAddressBook(int index) {
  owl::TApplication* app = owl::TApplication::Current();
  if (!app) return nullptr;
  for (owl::TWindow* w : app->Desktop()) {
    auto* book = dynamic_cast<TMailDialog*>(w);
    if (book && book->IsWindow() && book->Group() == index) return book;
  }
  return nullptr;
}

// The rename box is looked at first, since it changes what a click means. Without it, row 0
// registers a new group and any other row opens that group's address book, or brings it to the
// front when it is already open.
void TGroupDialog::SelectGroup() {
  const int row = ChosenRow();
  if (row < 0) return;
  owl::TListBox list(this, res::kGroupList);
  if (owl::TCheckBox(this, res::kGroupRename).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    if (row == 0) return;  // "新規作成" is no group to rename
    if (std::optional<owl::TTemplateRef> t = DialogVariant(settings_, "DIALOG_9")) {
      // The rename dialog is given the list row, not the group index: for group 2 that is row 3.
      TGrpRenameDialog(this, *t, settings_, list, row).Execute();
    }
    return;
  }
  if (row == 0) {
    if (std::optional<owl::TTemplateRef> t = DialogVariant(settings_, "DIALOG_9")) {
      TRegistDialog(this, *t, settings_, list).Execute();
    }
    return;
  }
  const int group = row - 1;
  // Guards against a row with no group behind it in the settings, before the index is used.
  if (group >= mailgroup::GroupCount(settings_)) return;
  if (TMailDialog* open = OpenAddressBook(group)) {
    if (owl::TApplication* app = App()) app->Activate(open);
    return;
  }
  const owl::TTemplateRef t = *DialogVariant(settings_, "DIALOG_8", "DIALOG_8");
  children_.Open(std::make_unique<TMailDialog>(this, t, settings_, group));
}

// ---- TIdGroupDialog ----

TIdGroupDialog::TIdGroupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                               std::string* buffer)
    : TGroupDialog(parent, std::move(templateRef), settings), buffer_(buffer) {}

// Goes past the setup of TGroupDialog to that of TMokDialog, so the row for a new group is not
// added. Rows here therefore equal group indexes, which is why this class's `SelectGroup` uses the
// row without subtracting one. Renaming is switched off, as this window only picks.
void TIdGroupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("グループリスト");
  owl::TCheckBox(this, res::kGroupRename).EnableWindow(false);
  owl::TListBox(this, res::kGroupList).ClearList();
  FillGroups();
}

void TIdGroupDialog::SelectGroup() {
  const int group = ChosenRow();
  if (group < 0 || group >= mailgroup::GroupCount(GroupSettings())) return;
  // The ID list runs modal: a modeless window beside this modal picker could not take the keyboard.
  const owl::TTemplateRef t = *DialogVariant(GroupSettings(), "DIALOG_40", "DIALOG_40");
  TIdListDialog(this, t, &GroupSettings(), buffer_, group).Execute();
  // The picker closes only when the buffer holds something after the ID list; with an empty buffer
  // it stays open for another group.
  if (buffer_ && !buffer_->empty()) CloseWindow(owl::IDOK);
}

// ---- TIdSetDialog ----

void TIdSetDialog::SelectGroup() {
  // Used directly as the group index, with row 0 as the first group.
  const int group = ChosenRow();
  if (group < 0 || group >= mailgroup::GroupCount(GroupSettings())) return;
  // Hands back the group's path, not the name shown in the list. Without a buffer the window still
  // closes with OK.
  if (Buffer()) *Buffer() = GroupSettings().mailGroups[static_cast<std::size_t>(group)].path;
  CloseWindow(owl::IDOK);
}
