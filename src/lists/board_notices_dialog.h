// TBBSDialog, the board notices: the boards of the service's board menu, whose titles the member
// reserves for the next patrol or onto which posts are started. Without a captured board menu it
// offers the patrol that fetches one.
#pragma once

#include <vector>

#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

class TInitial;

class TBBSDialog : public TMokDialog {
 public:
  TBBSDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  ~TBBSDialog() override;

  // Lists the boards of <logpath>/bbs.frm; without it, sets the board-list fetch flag and offers a
  // patrol (request 1 to the parent) on Yes.
  void SetupWindow() override;

  void SelectAllBoards();      // 全部: every line longer than 4 bytes
  void ClearBoardSelection();  // 解除
  // 予約: "*BULTITLE n" for each selected board, in list order; the window closes once they are in
  // the MOK file. With nothing selected the member is told and the window stays.
  void ReserveBoardTitles();
  // 発言: a post block for each selected board, then the MOK file in the editor. Refused when the
  // board area "bbs" is not in the forum table.
  void PostToBoards();

  DECLARE_RESPONSE_TABLE(TBBSDialog);

 private:
  std::vector<int> SelectedBoards() const;

  TInitial& settings_;
  owl::TListBox list_;
};
