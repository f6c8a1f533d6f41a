// The library's dialogs that reserve a request to the online service in the MOK file: shareware
// remittance and payment check, profile registration, weekly news, special boards, telnet and the
// file finder. Each is modal and closes once its request is reserved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dll/library_dialog.h"

// The words of a line split at ASCII and full-width blanks.
std::vector<std::string> SplitWords(std::string_view line);

// Remittance of a shareware fee (template 23): the number typed, or one of share1-3 picked.
class TShareDialog : public TLibraryDialog {
 public:
  TShareDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TShareDialog);

 private:
  void CmOk();
  void EvPick();
};

// The received-payment check (template 60): share1-3 and shareauto; OK stores them and reserves a
// check of the numbers given.
class TCheckShareDialog : public TLibraryDialog {
 public:
  TCheckShareDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TCheckShareDialog);

 private:
  void CmOk();
};

// Profile registration (template 21): the profile text, one service block.
class TProfDialog : public TLibraryDialog {
 public:
  TProfDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TProfDialog);

 private:
  void CmOk();
};

// This week's news (template 38): when it was last fetched, the log shown, a fetch reserved.
class TWeekNewsDialog : public TLibraryDialog {
 public:
  TWeekNewsDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TWeekNewsDialog);

 private:
  void CmOk();
  void CmView();
};

// Special boards (template 48): the board numbers to read.
class TTopicDialog : public TLibraryDialog {
 public:
  TTopicDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TTopicDialog);

 private:
  void CmOk();
};

// A telnet connection through the service (template 50): host and port.
class TTelnetDialog : public TLibraryDialog {
 public:
  TTelnetDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TTelnetDialog);

 private:
  void CmOk();
};

// The service's file finder (template 41): keywords searched in every forum's libraries.
class TFileFinderDialog : public TLibraryDialog {
 public:
  TFileFinderDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TFileFinderDialog);

 private:
  void CmOk();
};
