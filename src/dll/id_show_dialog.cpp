// The ID window of the ID searches.
#include "dll/id_show_dialog.h"

#include "platform/owl/controls.h"
#include "resources/library_templates.h"

TIdShowDialog::TIdShowDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings)
    : TMokDialog(parent, std::move(templateRef), settings) {
  SetCaption("ＩＤ検索結果");
}

void TIdShowDialog::AddLine(std::string_view line) {
  owl::TListBox list(this, res::kIdList);
  // AddString gives a negative row when no line was added, as while the window does not exist.
  // Otherwise the list scrolls to the new row, so the latest line found stays in view.
  int row = list.AddString(line);
  if (row >= 0) list.SetTopIndex(row);
}

void TIdShowDialog::Clear() { owl::TListBox(this, res::kIdList).ClearList(); }

void TIdShowDialog::Close() { Destroy(owl::IDCANCEL); }

int TIdShowDialog::LineCount() const {
  int n = owl::TListBox(const_cast<TIdShowDialog*>(this), res::kIdList).GetCount();
  // A negative count from the list is reported as 0.
  return n < 0 ? 0 : n;
}
