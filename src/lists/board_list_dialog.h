// TBBSListDialog: the room list of the service's board area (the main list's "bbs" entry): the boards
// the board menu captured, each opened as its title list, its log or, board 1, in the editor.
#pragma once

#include <string>

#include "lists/room_list_dialog.h"

class TBBSListDialog : public TMesDialog {
 public:
  // As the room list (no library view, no post reservation).
  TBBSListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, owl::TListBox* mainList,
                 int forumIndex, TWindowFactory* factory = nullptr, TCominit* com = nullptr);

  void SetupWindow() override;
  void PickBoard();  // a board picked

  DECLARE_RESPONSE_TABLE(TBBSListDialog);

 private:
  void OpenBoardLog(int slot, const std::string& text);
};
