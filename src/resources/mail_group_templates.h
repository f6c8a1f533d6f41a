// The mail group templates: the group list DIALOG_7 ("メール編集"; also the group pickers), the
// address book DIALOG_8, and the library's group name dialog DIALOG_9 (new group and renaming) and
// ID entry dialog DIALOG_10; 100 + N and 200 + N are their 10- and 14-point variants.
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kGroupListFamily = 7;
inline constexpr int kAddressBookFamily = 8;
inline constexpr int kGroupNameFamily = 9;
inline constexpr int kEntryFamily = 10;

// Control ids of DIALOG_7 (button 1 closes it).
enum : int {
  kGroupList = 131,
  kGroupRename = 132,  // check box: a chosen group is renamed instead of opened
};

// Control ids of DIALOG_8 (button 1 writes the mail, button 2 saves and closes).
enum : int {
  kMailEntries = 135,
  kMailSelectAll = 136,
  kMailClearSelection = 137,
  kMailNewId = 138,
  kMailExtract = 139,
  kMailWrite = 140,       // starts the editor on the file of edit 150
  kMailDeleteIds = 141,
  kMailDeleteGroup = 142,
  kMailEditId = 143,
  kMailMove = 144,
  kMailBinary = 146,
  kMailInsertFile = 147,
  kMailOwnHandle = 148,
  kMailSignatureOn = 149,
  kMailFilePath = 150,
  kMailHandle = 151,
  kMailSignature = 152,
  kMailSubject = 153,
  kMailHelp = 179,
  kMailProfile = 184,
  kMailBrowse = 191,
  kMailCancel = 282,
};

// Control ids of DIALOG_9 and DIALOG_10.
enum : int {
  kGroupNameEdit = 101,
  kEntryName = 101,
  kEntryId = 102,
};

void AddMailGroupTemplates(TTemplateRegistry& registry);

}  // namespace res
