// TTimeKeepDialog: the settings of the main window's timer (timer off, mail checks, scheduled
// patrols of one course at fixed times or by interval, MOK processing of timed patrols, the shutdown
// time and the start-up patrol window). It tells the main window of changes through its parent.
#pragma once

#include "dll/mok_dialog.h"

class TTimeKeepDialog : public TMokDialog {
 public:
  // Modal; `parent` (the settings notebook) relays the posted requests to the main window.
  TTimeKeepDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);

  void SetupWindow() override;
  // Every control into the settings, the requests posted, the settings saved, the dialog closed.
  void CmStore();
  // A click on a course radio keeps the highest checked course and sets the mode radios again
  // from the stored mode; a click on a mode radio the other way round.
  void EvCourseRadio(unsigned code);
  void EvModeRadio(unsigned code);

  DECLARE_RESPONSE_TABLE(TTimeKeepDialog);

 private:
  void ShowStoredCourse();
  void ShowStoredMode();
  void Post(unsigned request);
};
