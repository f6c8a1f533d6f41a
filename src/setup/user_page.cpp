// The user page.
#include "setup/user_page.h"

#include <string>

#include "dll/communication_settings.h"
#include "mok/mok_writer.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/settings_notebook_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "setup/setup_step.h"

using namespace res;

namespace {

// Edits the member's name, two IDs and two passwords and the disclosure flag. The name, the IDs
// and the flag live in the settings, the passwords in the communication object that points to
// them. Saving checks both IDs before it stores anything, then takes the fields, appends a command
// to the MOK file if the flag changed, and writes the settings. The step result starts as "back"
// and becomes "next" only at the end of a completed save.
constexpr std::size_t kNameMax = 63;
constexpr std::size_t kPasswordMax = 63;

// An empty ID is allowed, so a member with only one ID can leave the other edit blank.
bool AcceptableId(const std::string& id) { return id.empty() || IsValidMemberId(id); }

}  // namespace

DEFINE_RESPONSE_TABLE(TUserDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TUserDialog::SaveUserPage));

TUserDialog::TUserDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com) {
  // Set at construction, so leaving the page by any way other than a completed OK counts as going
  // back.
  com_.ini->setupResult = setup::kStepBack;
}

void TUserDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  const TInitial& s = *com_.ini;
  owl::TEdit(this, kUserName, kNameMax).SetText(s.user_name);
  owl::TEdit(this, kUserId, kMemberIdMax).SetText(s.user_id);
  owl::TEdit(this, kUserPassword, kPasswordMax).SetText(com_.Password);
  owl::TEdit(this, kUserId2, kMemberIdMax).SetText(s.user_id2);
  owl::TEdit(this, kUserPassword2, kPasswordMax).SetText(com_.Password2);
  owl::TCheckBox(this, kUserDisclose).SetCheck(s.disclose ? 1 : 0);
}

void TUserDialog::TakePassword(std::string& password, const std::string& typed, msg::Caption caption) const {
  // An untouched edit still equals the stored password, so no question appears. The question also
  // comes when a stored password has been emptied; only a first password is taken without asking.
  if (typed == password) return;
  if (!password.empty() &&
      win::MessageBox(texts_.GetText(msg::kTextReplacePassword), texts_.GetCaption(caption),
                      win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
    return;
  }
  password = typed;
}

void TUserDialog::SaveUserPage() {
  TInitial& s = *com_.ini;
  const std::string id1 = owl::TEdit(this, kUserId).GetText();
  const std::string id2 = owl::TEdit(this, kUserId2).GetText();
  // Both IDs are checked before the first assignment, so a bad second ID leaves the settings
  // untouched. The focus goes to the edit at fault.
  for (const auto& [id, control] : {std::pair{&id1, kUserId}, std::pair{&id2, kUserId2}}) {
    if (AcceptableId(*id)) continue;
    win::MessageBox(texts_.GetError(msg::kErrorMemberIdForm), texts_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    owl::TEdit(this, control).SetFocus();
    return;
  }

  s.user_name = owl::TEdit(this, kUserName).GetText();
  s.user_id = id1;
  TakePassword(com_.Password, owl::TEdit(this, kUserPassword).GetText(), msg::kCaptionPassword1);
  s.user_id2 = id2;
  TakePassword(com_.Password2, owl::TEdit(this, kUserPassword2).GetText(), msg::kCaptionPassword2);

  const bool disclose = owl::TCheckBox(this, kUserDisclose).GetCheck() == owl::TCheckBox::BF_CHECKED;
  // The command is appended only on a change. s.disclose is assigned after the append has
  // succeeded, so after a failure the next OK still sees the change and tries again.
  if (disclose != s.disclose) {
    const TMokWriteStatus status = TMokWriter(s.mokpath).Append(disclose ? "*DISCLOSE\n" : "*SECRET\n");
    if (status != TMokWriteStatus::Written) {
      win::MessageBox("MOKファイルをオープン出来ません", "確認", win::MB_OK | win::MB_ICONSTOP);
      return;
    }
  }
  s.disclose = disclose;
  // Unlike a MOK file failure, a failed save is only reported: the page still closes with "next".
  if (!s.Save()) {
    win::MessageBox(s.inipath + texts_.GetError(msg::kErrorSettingsSave), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  s.setupResult = setup::kStepNext;
  CloseWindow(owl::IDOK);
}
