// TEntIDDialog, the ID search's entry dialog: the member types a member ID, and every line of the
// caller's list whose sender is that ID is selected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"

namespace lists {

// The rows of `lines` whose sender ID, read in the caller's `layout` ("MES", "BUL", "MAIL", "PARTY"
// or another area code, as ExtractSenderId reads them), equals `id` exactly (case and length). A row
// that begins with the list mark "　" or "・" is read after those two bytes; any other mark ("★",
// "↓", "●") is read with the row.
std::vector<int> RowsOfSender(const std::vector<std::string>& lines, std::string_view id, std::string_view layout);

}  // namespace lists

// It keeps the template's font and colours: it is no TMokDialog.
class TEntIDDialog : public owl::TDialog {
 public:
  static constexpr std::size_t kIdLimit = 255;  // the longest ID read from the field

  // `list` is the caller's list box (not owned; the caller outlives this modal dialog); `layout`
  // is how the caller's lines carry their sender.
  TEntIDDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, owl::TListBox list, std::string layout = "MES");

  // 実行: nothing happens while the field is empty; else the sender's lines are selected (the
  // earlier selection stays) and the dialog closes with code 2, also when no line matched.
  void SelectLinesOfId();

  DECLARE_RESPONSE_TABLE(TEntIDDialog);

 private:
  owl::TListBox list_;
  std::string layout_;
};
