// TChangeForumDialog: moves a forum of the log store, with its settings, from one forum code to
// another (the store routine does the work; this dialog asks, reports and saves).
#pragma once

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TChangeForumDialog : public TMokDialog {
 public:
  TChangeForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // 実行: after the question, the rename; a refused or failed one keeps the dialog open.
  void CmRun();

  DECLARE_RESPONSE_TABLE(TChangeForumDialog);

 private:
  Message texts_;
};
