// The forum rename dialog: the question, the rename and what the member is told.
#include "setup/forum_rename_dialog.h"

#include "dll/request_codes.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/forum_order_templates.h"
#include "settings/initial.h"
#include "store/forum_rename.h"

using namespace res;

namespace {

// CmRun carries the whole exchange: it asks first, hands both typed codes to upkeep::RenameForum
// and turns the returned status into a message. An error message leaves the dialog open for
// another try. Only a successful rename goes on to save the settings, post a list refresh to the
// parent and close the dialog.
constexpr std::size_t kCodeMax = 12;  // the edits take 12 characters

}  // namespace

DEFINE_RESPONSE_TABLE(TChangeForumDialog, TMokDialog, EV_COMMAND(owl::IDOK, TChangeForumDialog::CmRun));

TChangeForumDialog::TChangeForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings) {}

void TChangeForumDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("フォーラム名変更");
  owl::TEdit(this, kRenameCurrent, kCodeMax);
  owl::TEdit(this, kRenameNew, kCodeMax);
}

void TChangeForumDialog::CmRun() {
  if (win::MessageBox(texts_.GetText(msg::kTextExecute), texts_.GetCaption(msg::kCaptionForumRename),
                      win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  TInitial& s = *Settings();
  // The codes are passed on as typed; a bad, equal or unknown code comes back as a status.
  const std::string from = owl::TEdit(this, kRenameCurrent).GetText();
  const std::string to = owl::TEdit(this, kRenameNew).GetText();
  upkeep::TRenameResult result;
  {
    // The inner block ends the wait cursor before a message box can appear.
    TWaitCursor wait;
    result = upkeep::RenameForum(s, from, to);
  }
  std::string text;
  // An empty text is the sign of success below, so each failing status has to set one; result.path
  // is added where a file or folder is concerned.
  switch (result.status) {
    case upkeep::TRenameStatus::Renamed: break;
    case upkeep::TRenameStatus::BadCode: text = texts_.GetError(msg::kErrorForumCode); break;
    case upkeep::TRenameStatus::SameCode: text = texts_.GetError(msg::kErrorRenameSameCode); break;
    case upkeep::TRenameStatus::NoForum: text = texts_.GetError(msg::kErrorNoSuchForumOrRoom); break;
    case upkeep::TRenameStatus::TargetExists:
      text = texts_.GetError(msg::kErrorRenameTargetExists) + result.path;
      break;
    case upkeep::TRenameStatus::FolderFailed:
      text = texts_.GetError(msg::kErrorFolderCreate) + "\n" + result.path;
      break;
    case upkeep::TRenameStatus::CopyFailed: text = texts_.GetError(msg::kErrorRenameCopyFailed) + result.path; break;
    case upkeep::TRenameStatus::RenameFailed: text = texts_.GetError(msg::kErrorRenameFailed) + result.path; break;
  }
  if (!text.empty()) {
    win::MessageBox(text, texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The forum's settings now stand under the new code: keep them in the settings file at once.
  if (!s.Save()) {
    // The rename in the store is already done at this point, so a failed save is reported without
    // returning, and the list is still refreshed.
    win::MessageBox(s.inipath + texts_.GetError(msg::kErrorSettingsSave), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  if (App() && Parent()) App()->PostMessage(Parent()->Handle(), owl::WM_USER, request::UM_REFRESH_LIST, 0);
  CloseWindow(owl::IDOK);
}
