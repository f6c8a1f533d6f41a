// TIdListDialog: the IDs of one mail group; choosing one copies it into the caller's buffer.
#pragma once

#include <string>
#include <vector>

#include "dll/mok_dialog.h"

class TIdListDialog : public TMokDialog {
 public:
  // `buffer` (not owned, may be null) receives the chosen ID; `group` is the row of the group in the
  // picker, the 0-based entry of the settings' mail group table.
  TIdListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, std::string* buffer,
                int group);

  void SetupWindow() override;
  // OK or a double click: the chosen row's ID into the buffer, then close.
  void CmOk();
  void RowDoubleClicked();

  // The address lines of a group file: the lines after the "!@#" line and the five lines after it.
  static std::vector<std::string> ReadEntries(const std::string& groupFile);
  // The ID of an address line: from byte 21 to the first blank or the end.
  static std::string EntryId(std::string_view line);

  DECLARE_RESPONSE_TABLE(TIdListDialog);

 private:
  std::string* buffer_;
  int group_;
};
