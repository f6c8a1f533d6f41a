// TSetdirDialog, the directories page: the log, archive, merge, download and MOK folders and the
// viewer, editor, end command and bookmark. Also a step of the custom first-run set-up.
#pragma once

#include "dll/mok_dialog.h"

class TInitial;

class TSetdirDialog : public TMokDialog {
 public:
  // Modal. Presets the setup step result to "back".
  TSetdirDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // Takes the edits (a path longer than its setting holds is refused and the page stays open), makes
  // the folders with their parents (one that cannot be made is reported and the page stays open),
  // saves the settings, sets the step result to "next" and closes.
  void CmOk();

  DECLARE_RESPONSE_TABLE(TSetdirDialog);

 private:
  TInitial& settings_;
};
