// The text search of the list windows.
#include "dll/scan_dialog.h"

#include "dll/message_text.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/search_dialog_templates.h"

// OK runs CmOk, which copies the list's lines into strings, lets FindRows pick the matching
// indexes and turns them into the list's selection. The index in the copied vector is the list
// row, so the order of the copy must stay that of the list.
DEFINE_RESPONSE_TABLE(TScanDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TScanDialog::CmOk));

namespace {

// True when `needle` (upper-cased) occurs in `hay` at a character boundary.
bool Holds(std::string_view hay, const std::string& needle) {
  const std::string upper = cp932::ToUpperAscii(hay);
  for (std::size_t i = 0; i + needle.size() <= upper.size(); ++i) {
    if (upper.compare(i, needle.size(), needle) == 0) return true;
    if (cp932::IsLeadByte(upper[i])) ++i;  // the next start is after the whole character
  }
  return false;
}

}  // namespace

TScanDialog::TScanDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, owl::TListBox list,
                         std::string kind)
    : TMokDialog(parent, std::move(templateRef), settings), list_(list), kind_(std::move(kind)) {}

std::vector<int> TScanDialog::FindRows(const std::vector<std::string>& rows, std::string_view text,
                                       std::string_view kind) {
  std::vector<int> found;
  if (text.empty()) return found;
  const std::string needle = cp932::ToUpperAscii(text);
  // The mark column of "LIB" rows is cut off before the comparison, so a mark can't match the
  // text.
  const std::size_t skip = kind == "LIB" ? 2 : 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string_view row = rows[i];
    // A row no longer than the skipped column becomes an empty view, which no needle matches;
    // FindRows has already turned away an empty text.
    if (Holds(row.size() > skip ? row.substr(skip) : std::string_view(), needle)) found.push_back(static_cast<int>(i));
  }
  return found;
}

void TScanDialog::CmOk() {
  const std::string text = owl::TEdit(this, res::kScanText).GetText();
  if (text.empty()) return;
  std::vector<std::string> rows;
  const int count = list_.GetCount();
  for (int i = 0; i < count; ++i) rows.push_back(list_.GetString(i));
  const std::vector<int> found = FindRows(rows, text, kind_);
  if (found.empty()) {
    Message texts;
    win::MessageBox(texts.GetText(msg::kTextScanNotFound), texts.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Row -1 addresses every row of a multiple-selection list box, so the old selection goes before
  // the new rows are marked.
  list_.SetSel(-1, false);
  for (int row : found) list_.SetSel(row, true);
  list_.SetCaretIndex(found.front());
  CloseWindow(owl::IDOK);
}
