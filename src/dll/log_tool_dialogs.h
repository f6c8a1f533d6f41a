// The library's dialogs that work on the log store itself: merging logs from another folder,
// splitting the mail log by mail group, converting another program's room log, and the months of
// the log-month menu.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "dll/library_dialog.h"

// The mail groups' address books: member ID -> group number (1-30), the first group listing an ID.
std::map<std::string, int> AddressBookIds(const TInitial& settings);

// Log merge (template 62): the forums of another log folder (`mergepath`) appended to the store.
class TMergeDialog : public TLibraryDialog {
 public:
  TMergeDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TMergeDialog);

 private:
  void CmList();
  void CmOk();
};

// Mail log split (template 73): each message of `mail` appended to mailid<NN>.log of the group
// whose address book holds its sender (99 for the others, when asked for).
class TCutMailDialog : public TLibraryDialog {
 public:
  TCutMailDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TCutMailDialog);

 private:
  void CmOk();
};

// Conversion of a room log of another program (template 20): its messages appended to a room's
// body file in the store.
class TConvertDialog : public TLibraryDialog {
 public:
  TConvertDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TConvertDialog);

 private:
  void CmOk();
};

// The twelve months of the log-month menu by hand (template 57): label and folder of each; OK
// stores them and asks the main window to retitle its menu (request 2).
class TOldLogDialog : public TLibraryDialog {
 public:
  TOldLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TOldLogDialog);

 private:
  void Fill();
  void EvPick();
  void CmChange();
  void CmOk();

  std::array<std::string, 12> names_;
  std::array<std::string, 12> paths_;
};
