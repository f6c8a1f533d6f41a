// The terminal program, the member's ID and the access points for the outside terminal.
#include "dll/terminal_setup_dialogs.h"

#include "dll/communication_dialogs.h"
#include "mok/mok_language.h"
#include "resources/communication_templates.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "settings/settings_values.h"
#include "resources/message_ids.h"

using namespace res::comdlg;

namespace {

// Three modal dialogs share one pattern: SetupWindow copies the stored values into the controls,
// and CmOk reads them back, checks them and only then stores them. A failed check shows an error
// and returns before anything is assigned, so the dialog stays open with the old values intact.
// The program path, member ID and handle go to the TInitial settings, the password and access
// points to TCominit. The dialogs on TCominit hand its `ini` to the base class, so `ini` must be
// set and the TCominit must outlive them. CmOk changes memory only and does not save the INI file.
constexpr std::size_t kFieldMax = 63;  // the access points' fields

// An access point: empty, or printable ASCII without blanks ("0312345678", "127.0.0.1:2323").
bool ValidAccessPoint(const std::string& text) {
  // 63 characters pass and 64 fail. Empty text skips the loop and is valid, so an entry may be
  // left blank.
  if (text.size() > kFieldMax) return false;
  // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below the
  // blank, as positive ones above '~'.
  for (char c : text)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace

// ---- TSetSarfundoDialog ----

DEFINE_RESPONSE_TABLE(TSetSarfundoDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TSetSarfundoDialog::CmOk));

TSetSarfundoDialog::TSetSarfundoDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateSetSarfundo) {}

void TSetSarfundoDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kHost, S().termpath);
}

void TSetSarfundoDialog::CmOk() {
  const std::string program = Text(kHost);
  if (program.empty()) {
    Error(Texts().GetError(msg::kErrorTerminalNotGiven), msg::kCaptionCaution);
    return;
  }
  S().termpath = settings::Limit(program, kHostPathMax);
  CloseWindow(owl::IDOK);
}

// ---- TSetHandleDialog ----

DEFINE_RESPONSE_TABLE(TSetHandleDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TSetHandleDialog::CmOk));

TSetHandleDialog::TSetHandleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateSetHandle), com_(com) {}

void TSetHandleDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kId1, S().user_id);
  SetText(kPassword1, com_.Password);
  SetText(kHandle, S().user_name);
}

void TSetHandleDialog::CmOk() {
  const std::string id = Text(kId1);
  const std::string password = Text(kPassword1);
  const std::string handle = Text(kHandle);
  // The checks run in the order ID, password, handle, and the first failure ends the method, so
  // only one error is shown at a time.
  if (!IsValidMemberId(id)) {
    Error(Texts().GetError(msg::kErrorIdSetName), msg::kCaptionCaution);
    return;
  }
  if (!IsUsablePassword(password)) {
    Error(Texts().GetError(msg::kErrorPasswordText), msg::kCaptionCaution);
    return;
  }
  if (handle.empty() || !mok::IsSafeField(handle)) {
    Error(Texts().GetError(msg::kErrorHandleEmpty), msg::kCaptionCaution);
    return;
  }
  S().user_id = id;
  S().user_name = settings::Limit(handle, kPathMax);
  com_.Password = password;
  CloseWindow(owl::IDOK);
}

// ---- TSetPhoneDialog ----

DEFINE_RESPONSE_TABLE(TSetPhoneDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TSetPhoneDialog::CmOk));

TSetPhoneDialog::TSetPhoneDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateSetPhone), com_(com) {}

void TSetPhoneDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kHost, com_.LowDialNo);
  SetText(kPort, com_.MidDialNo);
  SetText(kId1, com_.HighDialNo);
}

void TSetPhoneDialog::CmOk() {
  const std::string low = Text(kHost);
  const std::string mid = Text(kPort);
  const std::string high = Text(kId1);
  // One bad field rejects all three with the same message, so a mixture of old and new access
  // points is not stored.
  if (!ValidAccessPoint(low) || !ValidAccessPoint(mid) || !ValidAccessPoint(high)) {
    Error(Texts().GetError(msg::kErrorHostName), msg::kCaptionCaution);
    return;
  }
  com_.LowDialNo = low;
  com_.MidDialNo = mid;
  com_.HighDialNo = high;
  CloseWindow(owl::IDOK);
}
