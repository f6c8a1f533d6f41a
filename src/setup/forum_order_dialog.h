// TOrderDialog: puts the forum list (mode 0) or course 1-4 (modes 1-4) into a new order, the member
// picking entries one after another from the upper list into the lower one. Forums left out of the
// forum list may have their menu and library files deleted.
#pragma once

#include <string>
#include <vector>

#include "dll/mok_dialog.h"

class TOrderDialog : public TMokDialog {
 public:
  // Modal; `mode` 0 orders the forum table, 1-4 the course of that number.
  TOrderDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int mode);

  void SetupWindow() override;
  void CmDown();
  void CmUp();
  void EvBeforeChanged();
  void EvAfterChanged();
  // 登録: the new order into the forum table or the course, the settings saved, the main list
  // refreshed; the member may still go back when entries are left over.
  void CmRegister();

  DECLARE_RESPONSE_TABLE(TOrderDialog);

 private:
  // Rows carry the slot (mode 0) or access-title entry (modes 1-4) they were filled from, and the
  // code it held then, so two entries with one title stay apart.
  struct TEntry {
    int slot;
    std::string code;
  };
  void Move(int fromId, int toId);
  void FollowCaret(int id, int& lastCount);
  // The entry of a row when it still names what it was filled from; null otherwise.
  const TEntry* EntryOf(int listId, int row);
  bool RegisterForums();
  bool RegisterCourse();

  int mode_;
  std::vector<TEntry> entries_;  // indexed by a row's item data
  int beforeCount_ = 0;          // selected rows at the last change, per list
  int afterCount_ = 0;
};
