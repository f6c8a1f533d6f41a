// TIdSelDialog, the ID selector: lists the member's ID sets, adds one as a copy of the set in use,
// deletes one, and switches to the chosen set.
#pragma once

#include <string>
#include <string_view>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

class TIdSelDialog : public TMokDialog {
 public:
  // The row of the standard set, which has no name.
  static constexpr std::string_view kStandardRow = "標準設定";

  // `com` (and the settings it points to) belong to the main window and outlive the dialog.
  TIdSelDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);

  void SetupWindow() override;
  // Switches to the set `name` ("" = the standard set); `saveFirst` saves the set in use first.
  // Tells the member what went wrong; true when the set was switched.
  bool SwitchUserId(std::string_view name, bool saveFirst);

  DECLARE_RESPONSE_TABLE(TIdSelDialog);

 private:
  void CmSelect();
  void EvAdd(unsigned);
  void EvDelete(unsigned);
  // The selected row as a set name ("" for the standard set); false when no row is selected.
  bool SelectedSet(std::string& name) const;

  TCominit& com_;
  owl::TListBox list_;
  Message texts_;
};
