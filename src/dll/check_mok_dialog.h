// TCheckMokDialog, the patrol-list check: before a course or selection patrol it lists what the
// patrol file ttlmok. will visit; OK asks the main window for the start (request 12).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/mok_dialog.h"

class TCominit;

// The areas a patrol file visits, one row each, in file order: forums and topic forums by code,
// Home Party and Patio areas by name, the service areas and one-shot fetches by their instruction.
std::vector<std::string> PatrolFileRows(std::string_view patrolFileBytes);

class TCheckMokDialog : public TMokDialog {
 public:
  enum : int { kPatrolList = 101 };

  // Modal, parent the main window (which receives request 12). `com` must outlive the dialog.
  TCheckMokDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);

  void SetupWindow() override;
  void CmOk();

  DECLARE_RESPONSE_TABLE(TCheckMokDialog);

 private:
  TCominit& com_;
};
