// TBroSetupDialog, the log browser's settings: the member's eleven pairs of header and footer
// templates of answer blocks ([BROWSE] of the settings file).
#pragma once

#include <array>
#include <string>

#include "dll/mok_dialog.h"
#include "settings/tables.h"

class TBroSetupDialog : public TMokDialog {
 public:
  // Modal. OK puts the edited templates into the settings and saves the settings file.
  TBroSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  void KindChanged();
  void CmOk();

  // The label of each template pair, by index.
  static const std::array<const char*, kTemplateCount>& KindLabels();

  DECLARE_RESPONSE_TABLE(TBroSetupDialog);

 private:
  // The edits into the working copy of the pair shown.
  void KeepShown();
  void Show(int kind);

  TInitial& settings_;
  std::array<std::string, kTemplateCount> headers_;
  std::array<std::string, kTemplateCount> footers_;
  int shown_ = 0;
};
