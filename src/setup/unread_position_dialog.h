// TSetMidokuDialog: reserves a change of the service's unread position of one conference room of a
// forum or a home patio: the next patrol sets the room's last-read mark to a number or the newest.
#pragma once

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TSetMidokuDialog : public TMokDialog {
 public:
  TSetMidokuDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // The rooms of the chosen forum or patio.
  void EvForumChosen();
  // MOK作成: "*GO", "*MOV" and "*RC" appended to the MOK file; refused input keeps the dialog open.
  void CmWrite();

  DECLARE_RESPONSE_TABLE(TSetMidokuDialog);

 private:
  // The slot of the chosen forum when its row still names it; -1 otherwise.
  int ChosenForum();

  Message texts_;
};
