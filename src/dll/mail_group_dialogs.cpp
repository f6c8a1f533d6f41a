// The library's group name and address entry dialogs of the mail groups.
#include "dll/mail_group_dialogs.h"

#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/mail_group_templates.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"
#include "store/mail_group_table.h"

namespace {

constexpr std::size_t kIdMax = 255;

// Returns nothing, so "return Refuse(...)" in a handler shows the box and keeps the dialog open.
void Refuse(const Message& texts, int error) {
  win::MessageBox(texts.GetError(error), texts.GetCaption(msg::kCaptionCaution), win::MB_OK | win::MB_ICONEXCLAMATION);
}

// Strips spaces at both ends. A text of spaces only is already empty after the first loop, so
// substr(0) gives "". The byte 0x20 is never the second half of a CP932 character, so no character
// is split.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

}  // namespace

// The texts are built only when the save fails. The settings in memory keep the change either way;
// false says only that the file does not hold it.
bool SaveSettingsOrTell(TInitial& settings) {
  if (settings.Save()) return true;
  Message texts;
  win::MessageBox(settings.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                  win::MB_OK | win::MB_ICONSTOP);
  return false;
}

// ---- TRegistDialog ----

DEFINE_RESPONSE_TABLE(TRegistDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TRegistDialog::CmOk));

TRegistDialog::TRegistDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                             owl::TListBox groups)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), groups_(groups) {}

void TRegistDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("グループの新規作成");
  owl::TEdit(this, res::kGroupNameEdit).LimitText(kMailGroupNameMax);
}

void TRegistDialog::CmOk() {
  const std::string name = Trimmed(owl::TEdit(this, res::kGroupNameEdit).GetText());
  if (name.empty()) return Refuse(texts_, msg::kErrorGroupNameEmpty);
  const std::optional<int> index = mailgroup::AddGroup(settings_, name);
  // No index means the table has no room. Another name would not help, so the dialog closes as
  // cancelled instead of staying open as it does for an empty name.
  if (!index) {
    win::MessageBox(texts_.GetError(msg::kErrorTableFull), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    CloseWindow(owl::IDCANCEL);
    return;
  }
  // The row takes the name from the table and not from the edit field, so the list shows what was
  // really stored.
  groups_.AddString(settings_.mailGroups[static_cast<std::size_t>(*index)].name);
  // Table and list already hold the group here, so a failed save shows its message and the dialog
  // still closes with IDOK.
  SaveSettingsOrTell(settings_);
  CloseWindow(owl::IDOK);
}

// ---- TGrpRenameDialog ----

DEFINE_RESPONSE_TABLE(TGrpRenameDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TGrpRenameDialog::CmOk));

TGrpRenameDialog::TGrpRenameDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                   owl::TListBox groups, int row)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), groups_(groups), row_(row) {}

void TGrpRenameDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("グループ名変更");
  owl::TEdit edit(this, res::kGroupNameEdit);
  edit.LimitText(kMailGroupNameMax);
  // Row 0 of the list is no group: row 3 means group 2, and row 0 gives -1. For such a row the
  // field stays empty, and CmOk closes without a change.
  if (Group() >= 0 && Group() < mailgroup::GroupCount(settings_))
    edit.SetText(settings_.mailGroups[static_cast<std::size_t>(Group())].name);
}

void TGrpRenameDialog::CmOk() {
  // Repeats the range check of SetupWindow, because the index into mailGroups below relies on it.
  if (Group() < 0 || Group() >= mailgroup::GroupCount(settings_)) {
    CloseWindow(owl::IDCANCEL);
    return;
  }
  const std::string name = Trimmed(owl::TEdit(this, res::kGroupNameEdit).GetText());
  if (name.empty()) return Refuse(texts_, msg::kErrorGroupNameEmpty);
  TMailGroup& group = settings_.mailGroups[static_cast<std::size_t>(Group())];
  // A CP932 character can take two bytes, so the name is shortened through SafeCut and not at a
  // bare byte count.
  group.name = std::string(cp932::SafeCut(name, kMailGroupNameMax));
  if (row_ < groups_.GetCount()) {
    // The row's text is changed by deleting the row and inserting the new name at the same index,
    // which keeps the list in step with the group table.
    groups_.DeleteString(row_);
    groups_.InsertString(group.name, row_);
  }
  SaveSettingsOrTell(settings_);
  CloseWindow(owl::IDOK);
}

// ---- TEnterDialog ----

DEFINE_RESPONSE_TABLE(TEnterDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TEnterDialog::CmOk));

TEnterDialog::TEnterDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings,
                           owl::TListBox entries, int index, std::string caption)
    : TMokDialog(parent, std::move(templateRef), settings), entries_(entries), index_(index),
      caption_(std::move(caption)) {}

void TEnterDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption(caption_);
  owl::TEdit name(this, res::kEntryName, mailgroup::kNameMax);
  owl::TEdit id(this, res::kEntryId, kIdMax);
  // A negative index stands for a new entry, so both fields stay blank.
  if (index_ < 0) return;
  const std::string entry = entries_.GetString(index_);
  name.SetText(mailgroup::EntryName(entry));
  id.SetText(mailgroup::EntryId(entry));
}

void TEnterDialog::CmOk() {
  std::string id = Trimmed(owl::TEdit(this, res::kEntryId).GetText());
  // Runs before the ID check: "ab12345" becomes "AB12345", while an Internet address keeps its
  // letters as typed.
  if (!mailgroup::IsInetId(id)) id = cp932::ToUpperAscii(id);
  if (!mailgroup::IsAddressId(id)) return Refuse(texts_, msg::kErrorAddressId);
  const std::string entry = mailgroup::MakeEntry(Trimmed(owl::TEdit(this, res::kEntryName).GetText()), id);
  // An index past the last row is handled like -1, so the entry is appended instead of replacing a
  // row that is not there.
  if (index_ < 0 || index_ >= entries_.GetCount()) {
    // The limit matters only for appending; replacing a row leaves the count as it is. A full book
    // closes the dialog, since correcting the fields would not make room.
    if (entries_.GetCount() >= static_cast<int>(mailgroup::kMaxEntries)) {
      Refuse(texts_, msg::kErrorAddressBookFull);
      CloseWindow(owl::IDCANCEL);
      return;
    }
    // Index -1 puts the entry at the end of the list.
    entries_.InsertString(entry, -1);
  } else {
    // Read before the row is deleted, because its selection goes with it. Only a value above 0
    // means selected; an error from the list is negative.
    const bool selected = entries_.GetSel(index_) > 0;
    entries_.DeleteString(index_);
    entries_.InsertString(entry, index_);
    if (selected) entries_.SetSel(index_, true);
  }
  CloseWindow(owl::IDOK);
}
