// The engine's settings, line options and password change.
#include "dll/communication_dialogs.h"

#include <cstdlib>
#include <filesystem>

#include "dll/service_blocks.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "resources/communication_templates.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "settings/settings_values.h"
#include "resources/message_ids.h"

using namespace res::comdlg;

namespace {

// Edits the connection, line and password settings, each dialog filling its fields in SetupWindow
// and writing back only in CmOk. Values are divided between the settings object and the TCominit
// that refers to it: host and IDs are in the former, port, passwords and line options in the
// latter. Input is checked before anything is stored, and a refused entry leaves the dialog open.
// A password change is not applied here but appended to the MOK file as a unit for the next
// patrol.
constexpr std::size_t kFieldMax = 63;

bool ValidPort(const std::string& text, int& port) {
  // At most five digits reach atoi, so the number cannot overflow an int; "99999" gets this far
  // and fails the range check below.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::atoi(text.c_str());
  return port >= 1 && port <= 65535;
}

// An ID field: empty, or a member ID.
bool ValidId(const std::string& id) { return id.empty() || IsValidMemberId(id); }

}  // namespace

// Accepts 1 to 32 printable ASCII characters without blanks. A password fills a line of its own in
// the MOK unit, so it may hold no line break, and a leading '*' would look like an instruction.
bool IsUsablePassword(std::string_view password) {
  if (password.empty() || password.size() > 32 || password[0] == '*' || password[0] == '#') return false;
  for (char c : password)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// Builds a unit of three lines: the instruction with the ID, the old password, the new one.
// Nothing is checked or escaped here, so the caller must pass values without line breaks.
std::string ChangePasswordUnit(std::string_view id, std::string_view oldPassword, std::string_view newPassword) {
  return "*CHGP " + std::string(id) + "\n" + std::string(oldPassword) + "\n" + std::string(newPassword) + "\n";
}

// ---- TComSetDialog ----

DEFINE_RESPONSE_TABLE(TComSetDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TComSetDialog::CmOk),
    EV_COMMAND(kBack, TComSetDialog::CmBack));

TComSetDialog::TComSetDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateComSet), com_(com) {
  // Set before the dialog runs, so closing it in any way but a successful OK leaves 2; CmOk
  // changes it to 1.
  com.ini->setupResult = 2;
}

void TComSetDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  const TInitial& s = S();
  // The address is shown only when no host name is set. OK then stores the text shown as host_name
  // and leaves host_ip alone.
  SetText(kHost, s.host_name.empty() ? s.host_ip : s.host_name);
  SetText(kPort, std::to_string(com_.TcpPort));
  SetText(kId1, s.user_id);
  SetText(kPassword1, com_.Password);
  SetText(kId2, s.user_id2);
  SetText(kPassword2, com_.Password2);
}

void TComSetDialog::CmOk() {
  const std::string host = Text(kHost);
  int port = 0;
  // An empty host is allowed; the next opening then shows host_ip again.
  if (!host.empty() && !serviceblock::IsValidHostName(host)) {
    Error(Texts().GetError(msg::kErrorHostName), msg::kCaptionCaution);
    return;
  }
  if (!ValidPort(Text(kPort), port)) {
    Error(Texts().GetError(msg::kErrorPortNumber), msg::kCaptionCaution);
    return;
  }
  const std::string id1 = Text(kId1);
  const std::string id2 = Text(kId2);
  if (!ValidId(id1) || !ValidId(id2)) {
    Error(Texts().GetError(msg::kErrorIdSetName), msg::kCaptionCaution);
    return;
  }
  // Either password may be left empty; one that is filled in must pass the same test as a new
  // password.
  for (int field : {kPassword1, kPassword2}) {
    const std::string password = Text(field);
    if (!password.empty() && !IsUsablePassword(password)) {
      Error(Texts().GetError(msg::kErrorPasswordText), msg::kCaptionCaution);
      return;
    }
  }
  // From here on nothing can be refused, so the values are taken over together or not at all.
  TInitial& s = S();
  s.host_name = host;
  com_.TcpPort = port;
  s.user_id = id1;
  s.user_id2 = id2;
  com_.Password = Text(kPassword1);
  com_.Password2 = Text(kPassword2);
  s.setupResult = 1;
  CloseWindow(owl::IDOK);
}

void TComSetDialog::CmBack() {
  S().setupResult = 2;
  CloseWindow(owl::IDCANCEL);
}

// ---- TComParamDialog ----

DEFINE_RESPONSE_TABLE(TComParamDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TComParamDialog::CmOk));

TComParamDialog::TComParamDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateComParam), com_(com) {}

void TComParamDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kBaudrate, com_.Baudrate);
  owl::TRadioButton(this, kFlowXon).SetCheck(com_.FlowControl == "XON");
  // Any stored value other than "XON" counts as hardware flow control, and OK then writes it back
  // as "HARD".
  owl::TRadioButton(this, kFlowHard).SetCheck(com_.FlowControl != "XON");
  SetText(kPortName, com_.PortName);
  SetText(kModemInit, com_.ModemInit);
  owl::TCheckBox(this, kPushPhone).SetCheck(com_.PushPhone);
  owl::TCheckBox(this, kOutsideLine).SetCheck(com_.OutsideLine);
  owl::TCheckBox(this, kRetrySkip).SetCheck(com_.RetrySkip);
}

void TComParamDialog::CmOk() {
  const std::string baud = Text(kBaudrate);
  // The rate stays text: one to six digits, enough for "115200", with no check against a list of
  // speeds.
  if (baud.empty() || baud.size() > 6 || baud.find_first_not_of("0123456789") != std::string::npos) {
    Error(Texts().GetError(msg::kErrorNumberRequired), msg::kCaptionCaution);
    return;
  }
  com_.Baudrate = baud;
  com_.FlowControl = owl::TRadioButton(this, kFlowXon).GetCheck() == owl::TCheckBox::BF_CHECKED ? "XON" : "HARD";
  // Text over 63 is shortened without a message, unlike a bad rate, which is refused.
  com_.PortName = settings::Limit(Text(kPortName), kFieldMax);
  com_.ModemInit = settings::Limit(Text(kModemInit), kFieldMax);
  com_.PushPhone = owl::TCheckBox(this, kPushPhone).GetCheck() == owl::TCheckBox::BF_CHECKED;
  com_.OutsideLine = owl::TCheckBox(this, kOutsideLine).GetCheck() == owl::TCheckBox::BF_CHECKED;
  com_.RetrySkip = owl::TCheckBox(this, kRetrySkip).GetCheck() == owl::TCheckBox::BF_CHECKED;
  CloseWindow(owl::IDOK);
}

// ---- TChgPassDialog ----

DEFINE_RESPONSE_TABLE(TChgPassDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TChgPassDialog::CmOk));

TChgPassDialog::TChgPassDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateChangePassword), com_(com) {}

void TChgPassDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  owl::TRadioButton(this, kChoiceId1).SetCheck(S().idsel == 0);
  owl::TRadioButton(this, kChoiceId2).SetCheck(S().idsel != 0);
}

void TChgPassDialog::CmOk() {
  const bool second = owl::TRadioButton(this, kChoiceId2).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::string& id = second ? S().user_id2 : S().user_id;
  const std::string& stored = second ? com_.Password2 : com_.Password;
  const std::string old = Text(kOldPassword);
  const std::string fresh = Text(kNewPassword);
  // The ID has to be valid because it goes into the instruction line, and the old password must
  // equal the stored one exactly.
  if (!IsValidMemberId(id) || old != stored || !IsUsablePassword(fresh)) {
    Error(Texts().GetError(msg::kErrorPasswordText), msg::kCaptionCaution);
    return;
  }
  if (fresh != Text(kRepeatPassword)) {
    Error(Texts().GetError(msg::kErrorPasswordMismatch), msg::kCaptionCaution);
    return;
  }
  // The stored password stays until the service has taken the new one: the next patrol logs in
  // with the old one and changes it.
  if (TMokWriter(S().mokpath).Append(ChangePasswordUnit(id, old, fresh)) != TMokWriteStatus::Written) {
    Error(Texts().GetError(msg::kErrorMokFile), msg::kCaptionError);
    return;
  }
  // The unit holds passwords: the MOK file is the member's alone.
  std::error_code ec;
  // Runs after Append, so the file is there even if this unit was its first. The error code
  // overload does not throw, and a failure here does not undo the reservation.
  std::filesystem::permissions(dosfs::Resolve(TMokWriter::MokFilePath(S().mokpath)).host,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  Notice(Texts().GetText(msg::kTextPasswordReserved), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}
