// TSetMesDialog: the patrol period of each conference room of one forum (every N days or on chosen
// weekdays), kept in the forum's period file, and the switch that patrols every room every time.
#pragma once

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "mok/period_file.h"

class TSetMesDialog : public TMokDialog {
 public:
  // Modal. `row` is the forum's access-title entry (its code names the forum).
  TSetMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int row);

  void SetupWindow() override;
  // The controls go into the room left; the chosen room's period is shown.
  void EvRoomChosen();
  void EvScroll(unsigned code);
  // 記録: mesalways from its check; with a room chosen, the periods into the period file, each
  // room's last fetch day as the file holds it now.
  void CmRecord();

  // The room whose period the controls show (1-21), 0 while none is chosen.
  int CurrentRoom() const { return current_; }

  DECLARE_RESPONSE_TABLE(TSetMesDialog);

 private:
  TRoomPeriod& Entry(int room);
  void StoreControls();
  void ShowEntry(const TRoomPeriod& period);
  std::string PeriodPath() const;

  Message texts_;
  std::string code_;       // the forum's code ("" when the row names none)
  TPeriodTable table_{};   // rooms 1-21
  TRoomPeriod unchosen_{}; // takes the controls' values while no room is chosen
  int current_ = 0;
};
