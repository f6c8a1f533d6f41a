// The library's dialogs that reserve requests of one forum: withdrawal, handle change and the
// forum announcements, and the registration of the sub-forums of a divided forum (which the timer
// opens when the engine asks for it).
#pragma once

#include <string>
#include <string_view>

#include "dll/library_dialog.h"

// Fills list `id` with the forums of the forum table (titles beginning "＜"), each row's data its slot.
void FillForumList(owl::TWindow& dialog, int id, const TInitial& settings);
// The handle in use (sethandle 0, 1, 2: user_name, user_name2, user_name3).
const std::string& HandleInUse(const TInitial& settings);
// Writes the placeholder menu file of a forum registered before its first patrol, when it has none.
bool WritePlaceholderMenu(const TInitial& settings, std::string_view code);

// Withdrawal from a forum (template 23): a forum picked or its code typed.
class TForumQuitDialog : public TLibraryDialog {
 public:
  TForumQuitDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TForumQuitDialog);

 private:
  void CmOk();
  void EvPick();
};

// Handle change in a forum (template 58).
class TChgHandleDialog : public TLibraryDialog {
 public:
  TChgHandleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TChgHandleDialog);

 private:
  void CmOk();
  void EvPick();
};

// The announcements of the forums picked (template 72).
class TForumAnnDialog : public TLibraryDialog {
 public:
  TForumAnnDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TForumAnnDialog);

 private:
  void CmOk();
};

// The sub-forums of a divided forum (template 68): each code typed is registered in the forum table
// with its placeholder menu file, and joining it is reserved.
class TDividedForumDialog : public TLibraryDialog {
 public:
  TDividedForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  DECLARE_RESPONSE_TABLE(TDividedForumDialog);

 private:
  void CmOk();
};
