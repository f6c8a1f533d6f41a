// The ID search's entry dialog and the sender match over a list's lines.
#include "lists/id_entry_dialog.h"

#include <algorithm>

#include "helpers/text_routines.h"
#include "patrol/wait_cursor.h"
#include "platform/text/cp932.h"
#include "resources/id_entry_template.h"

namespace lists {

// Selects in a caller's list box the lines sent by a typed member ID. The button handler copies
// the list's texts in row order and hands them to the matcher, whose returned indexes are
// therefore list rows that go straight to SetSel. An empty ID returns no rows, so lines that yield
// an empty sender cannot match it.
std::vector<int> RowsOfSender(const std::vector<std::string>& lines, std::string_view id, std::string_view layout) {
  std::vector<int> rows;
  if (id.empty()) return rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.starts_with("　") || line.starts_with("・")) line.remove_prefix(2);
    if (ExtractSenderId(line, layout) == id) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

}  // namespace lists

DEFINE_RESPONSE_TABLE(TEntIDDialog, owl::TDialog,
    EV_COMMAND(owl::IDOK, TEntIDDialog::SelectLinesOfId));

TEntIDDialog::TEntIDDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, owl::TListBox list, std::string layout)
    : owl::TDialog(parent, std::move(templateRef)), list_(list), layout_(std::move(layout)) {}

void TEntIDDialog::SelectLinesOfId() {
  const std::string typed = owl::TEdit(this, res::kIdEntryText).GetText();
  const std::string id(cp932::SafeCut(typed, kIdLimit));
  if (id.empty()) return;
  TWaitCursor wait;
  std::vector<std::string> lines;
  const int count = list_.GetCount();
  // A negative count cast to size_t would ask for an enormous reservation, so it is raised to 0.
  lines.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) lines.push_back(list_.GetString(i));
  for (int row : lists::RowsOfSender(lines, id, layout_)) list_.SetSel(row, true);
  wait.Restore();
  CloseWindow(owl::IDCANCEL);
}
