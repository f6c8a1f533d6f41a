// TNewTitleDialog, the new-title list ("未処理タイトルリスト"): the titles the title agent filed and
// did not reserve, by forum and room, newest first with answers drawn next to their messages. From
// it the member reserves bodies, B-Plus downloads, cancellations of own messages and links, and puts
// the new-title log aside. Modeless, without parent; template family DIALOG_2.
#pragma once

#include <memory>
#include <vector>

#include "dll/id_show_dialog.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "lists/new_title_blocks.h"
#include "lists/new_title_rows.h"

class TInitial;

class TNewTitleDialog : public TMokDialog {
 public:
  // `settings` is not owned and must outlive the window.
  TNewTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  ~TNewTitleDialog() override;

  // Reads the new-title log once (a missing log: error text 3; the list stays empty).
  void SetupWindow() override;
  const std::vector<newtitles::TNewTitleRow>& Rows() const { return rows_; }

  void ReserveBodies();
  void ReserveBPlus();
  void ReserveLink();
  void ReserveCancel();
  void SelectChain();
  void PutAsideNewTitles();
  void ClearSelection();
  void ToggleSelectAll();
  void SearchId();
  void SearchText();
  void CmHelpTopic();
  // Keeps the selection and the caret on title rows.
  void EvSelChange();

  DECLARE_RESPONSE_TABLE(TNewTitleDialog);

 private:
  std::vector<bool> SelectedRows() const;
  bool IsTitleRow(int row) const;
  // The selected titles by room; false (with the message) when more than 799 are selected.
  bool TakeSelection(std::vector<newtitles::TSelectedRoom>& rooms);
  // Appends the text to the MOK file as one batch with its notice.
  void AppendToMok(const std::string& text);
  void AppendToLink(const std::string& text);
  // The address-book lines of the member ID `id` into the ID window.
  void ShowAddressLines(const std::string& id);

  TInitial& settings_;
  Message messages_;
  std::vector<newtitles::TNewTitleRow> rows_;
  std::unique_ptr<TIdShowDialog> idWindow_;
  bool selectAllNext_ = true;
  int lastCaret_ = 0;
  int lastCount_ = 0;
};
