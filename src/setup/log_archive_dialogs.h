// The log archive dialogs: TAutoLogDialog sets up the monthly archive and runs it at once;
// TLogTransDialog picks the log tree (the latest log or a month folder) a log transfer goes to.
#pragma once

#include <string>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TAutoLogDialog : public TMokDialog {
 public:
  TAutoLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TAutoLogDialog);

 private:
  // The four settings from the controls.
  void TakeSettings();
  void CmOk();
  void CmRunNow();
  Message texts_;
};

class TLogTransDialog : public TMokDialog {
 public:
  // `output` receives the chosen folder, "" when the member stops; it must outlive the dialog.
  TLogTransDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, std::string& output);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TLogTransDialog);

 private:
  void EvChoose();
  void CmStop();
  std::string& output_;
};
