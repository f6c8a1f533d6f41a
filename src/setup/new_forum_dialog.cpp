// The new forum registration: forums, Home Parties and Patios, handle changes and the forum lists.
#include "setup/new_forum_dialog.h"

#include "dll/forum_code_check.h"
#include "dll/forum_list_dialogs.h"
#include "dll/forum_request_dialogs.h"
#include "dll/request_codes.h"
#include "dll/service_blocks.h"
#include "helpers/file_ops.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/forum_registration_templates.h"
#include "resources/library_dialog_templates.h"
#include "resources/library_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "store/forum_table_upkeep.h"
#include "store/log_store.h"

using namespace res;

namespace {

// Registers a typed code in the forum table and, for a Home Party or Patio, in that area's own
// table as well. CmRegister checks the input with TakeCode and its companions, RegisterForum or
// RegisterArea does the work and returns a TOutcome, and EndSteps turns that into messages for the
// parent and closes. Joins and handle changes are not carried out here but appended to the MOK
// file as blocks. The list buttons open a saved forum list or, when there is none, ask the parent
// for a patrol to fetch it.
constexpr std::size_t kCodeMax = 8;
constexpr std::size_t kHandleMax = 63;
constexpr std::size_t kAreaFieldTyped = 8;

// The first free entry of an area table, or null.
TAreaEntry* FreeEntry(std::array<TAreaEntry, kAreaCount>& table) {
  // The loop goes by reference because the caller fills the entry through the returned pointer,
  // directly in the settings.
  for (TAreaEntry& e : table)
    if (e.code.empty()) return &e;
  return nullptr;
}

TAreaEntry* FindEntry(std::array<TAreaEntry, kAreaCount>& table, std::string_view code) {
  for (TAreaEntry& e : table) {
    // The first empty code ends the search, so area tables must be filled from the front; an entry
    // behind a gap would not be found.
    if (e.code.empty()) break;
    if (e.code == code) return &e;
  }
  return nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE(TNewForumDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TNewForumDialog::CmRegister),
    EV_COMMAND(kNewForumJoined, TNewForumDialog::CmJoinedForums),
    EV_COMMAND(kNewForumAll, TNewForumDialog::CmAllForums),
    EV_COMMAND(kNewForumChangeHandle, TNewForumDialog::CmChangeHandle),
    EV_COMMAND(kNewForumDivided, TNewForumDialog::CmDividedForum),
    EV_MESSAGE(owl::WM_USER, TNewForumDialog::EvForumUserCommand));

TNewForumDialog::TNewForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {
  SetCaption(texts_.GetCaption(msg::kCaptionNewForum));
}

void TNewForumDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TRadioButton(this, kNewForumKindForum).Check();
  owl::TEdit(this, kNewForumCode, kCodeMax);
  owl::TEdit(this, kNewForumHandle, kHandleMax).SetText(HandleInUse(settings_));
  owl::TEdit(this, kNewForumOwner, kAreaFieldTyped);
  owl::TEdit(this, kNewForumPassword, kAreaFieldTyped);
}

int TNewForumDialog::Box(std::string_view text, int caption, unsigned flags) const {
  return win::MessageBox(text, texts_.GetCaption(caption), flags);
}

void TNewForumDialog::Post(unsigned code, long argument) {
  // Without a parent the message is dropped.
  if (Parent()) Parent()->PostMessage(owl::WM_USER, code, argument);
}

TNewForumDialog::TKind TNewForumDialog::Kind() const {
  // The control wrapper wants a non-const parent, hence the cast; only the button's state is read.
  // Forum is the answer whenever neither of the other two buttons is checked.
  if (owl::TRadioButton(const_cast<TNewForumDialog*>(this), kNewForumKindHp).GetCheck() == owl::TCheckBox::BF_CHECKED)
    return TKind::HomeParty;
  if (owl::TRadioButton(const_cast<TNewForumDialog*>(this), kNewForumKindPatio).GetCheck() == owl::TCheckBox::BF_CHECKED)
    return TKind::Patio;
  return TKind::Forum;
}

// An empty return means the code was refused and the member has already been told why, so callers
// simply stop.
std::string TNewForumDialog::TakeCode(bool forum) {
  const std::string typed = owl::TEdit(this, kNewForumCode).GetText();
  if (typed.empty()) {
    Box(texts_.GetText(msg::kTextEnterForumCode), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return {};
  }
  // Upper case comes before the check, so abc and ABC lead to the same code everywhere below.
  const std::string code = cp932::ToUpperAscii(typed);
  // A forum's code also heads shortcut posts in the MOK file; an area's only names its files.
  const TForumCodeCheck check = forum ? CheckForumCode(code)
                                      : (logstore::IsValidForumCode(code) ? TForumCodeCheck::Ok : TForumCodeCheck::NotACode);
  if (check != TForumCodeCheck::Ok) {
    Box(texts_.GetError(ForumCodeError(check)), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return {};
  }
  return code;
}

bool TNewForumDialog::TakeHandle(std::string& handle) {
  handle = owl::TEdit(this, kNewForumHandle).GetText();
  // This catches both an empty handle and one made only of spaces; a handle with a leading space
  // and other characters passes unchanged.
  if (handle.find_first_not_of(' ') == std::string::npos) {
    Box(texts_.GetError(msg::kErrorHandleEmpty), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
  }
  // The handle becomes part of a block in the MOK file, so it has to pass as a single line of
  // text.
  if (!serviceblock::IsSafeTextLine(handle)) {
    Box(texts_.GetError(msg::kErrorUnsafeText), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void TNewForumDialog::CmRegister() {
  const TKind kind = Kind();
  const std::string code = TakeCode(kind == TKind::Forum);
  if (code.empty()) return;
  // Both flags start out false. Updating a known area leaves them so, and EndSteps then refreshes
  // and closes without an offer or a notice.
  TOutcome outcome;
  if (kind == TKind::Forum) {
    std::string handle;
    if (!TakeHandle(handle)) return;
    // ScanForum returns a slot for unknown codes too, so being known means that the slot lies
    // below MaxForum.
    const bool known = settings_.ScanForum(code) < settings_.MaxForum();
    if (known && Box(texts_.GetText(msg::kTextForumKnown), msg::kCaptionProgram, win::MB_YESNO | win::MB_ICONQUESTION) !=
                     win::IDYES)
      return;
    outcome = RegisterForum(code);
  } else {
    const std::string owner = owl::TEdit(this, kNewForumOwner).GetText();
    const std::string password = owl::TEdit(this, kNewForumPassword).GetText();
    if (!IsValidMemberId(owner)) {
      Box(texts_.GetError(msg::kErrorMemberIdForm), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
      return;
    }
    // The password goes into the patrol file's area list, one field a line.
    if (!serviceblock::IsSafeTextLine(password)) {
      Box(texts_.GetError(msg::kErrorUnsafeText), msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
      return;
    }
    auto& table = kind == TKind::HomeParty ? settings_.hp : settings_.patio;
    if (TAreaEntry* known = FindEntry(table, code)) {
      if (Box(texts_.GetText(msg::kTextAreaKnown), msg::kCaptionProgram, win::MB_YESNO | win::MB_ICONQUESTION) !=
          win::IDYES)
        return;
      // For a known area only the owner and password change; its code and its row in the forum
      // table stay as they are.
      known->ownerId = owner;
      known->password = password;
    } else {
      outcome = RegisterArea(code, kind);
    }
  }
  EndSteps(outcome);
}

TNewForumDialog::TOutcome TNewForumDialog::RegisterForum(const std::string& code) {
  TOutcome outcome;
  // The slot is either the one that already holds the code or an empty one to fill; kForumCount or
  // more means the table is full.
  const int slot = settings_.ScanForum(code);
  if (slot >= static_cast<int>(kForumCount)) {
    Box(texts_.GetError(msg::kErrorTableFull), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return outcome;
  }
  // The join first: a forum listed as registered is one whose join the next patrol carries out.
  const std::string handle = owl::TEdit(this, kNewForumHandle).GetText();
  // A failed write returns before the forum table is touched, so no forum is listed without its
  // join.
  if (TMokWriter(settings_.mokpath).Append(serviceblock::NewForum(code, handle)) != TMokWriteStatus::Written) {
    Box(texts_.GetError(msg::kErrorMokFile), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return outcome;
  }
  TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  // Only an empty slot is reset and titled. A forum that is already listed keeps its title and
  // settings and merely gets another join block.
  if (f.code.empty()) {
    f.Reset();
    f.code = code;
    f.title = texts_.GetCaption(msg::kCaptionNewForumTitle) + code;
  }
  // A folder failure is reported but does not end the registration; the placeholder menu below
  // decides that.
  if (!MakeSubdirectory(code, settings_.logpath)) {
    Box(texts_.GetError(msg::kErrorFolderCreate) + "\n" + logstore::ForumFolder(settings_.logpath, code),
        msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  }
  if (!WritePlaceholderMenu(settings_, code)) {
    Box(texts_.GetError(msg::kErrorCannotCreate) + "\n" + logstore::MenuPath(settings_.logpath, code), msg::kCaptionError,
        win::MB_OK | win::MB_ICONSTOP);
    return outcome;
  }
  // This is set only once the join block and the placeholder menu are both written, and it is what
  // makes EndSteps offer a patrol.
  outcome.forumRegistered = true;
  return outcome;
}

TNewForumDialog::TOutcome TNewForumDialog::RegisterArea(const std::string& code, TKind kind) {
  TOutcome outcome;
  const bool party = kind == TKind::HomeParty;
  auto& table = party ? settings_.hp : settings_.patio;
  // Both tables must have room before either changes: an area half registered is never patrolled.
  TAreaEntry* entry = FreeEntry(table);
  const int slot = settings_.ScanForum(code);
  if (!entry || slot >= static_cast<int>(kForumCount)) {
    Box(texts_.GetError(msg::kErrorTableFull), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return outcome;
  }
  *entry = {code, owl::TEdit(this, kNewForumOwner).GetText(), owl::TEdit(this, kNewForumPassword).GetText()};
  TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
  if (f.code.empty()) {
    f.Reset();
    f.code = code;
  }
  // The title is set outside the branch above, so a code already in the forum table is retitled as
  // an area, whereas RegisterForum leaves an existing title alone.
  f.title = texts_.GetCaption(party ? msg::kCaptionHomePartyTitle : msg::kCaptionPatioTitle) + code;
  // Areas of one kind share a folder, hp or patio, instead of having one for each code as forums
  // do.
  const char* folder = party ? "hp" : "patio";
  if (!MakeSubdirectory(folder, settings_.logpath)) {
    Box(texts_.GetError(msg::kErrorFolderCreate) + "\n" + dosfs::Join(settings_.logpath, folder), msg::kCaptionError,
        win::MB_OK | win::MB_ICONSTOP);
  }
  if (!party) {
    const std::string menu = logstore::MenuPath(settings_.logpath, code);
    // Only a Patio gets a placeholder room list, and a menu that already exists is kept, so room
    // data from earlier is not mixed with the dummy line.
    if (!dosfs::Exists(menu)) {
      dosfs::TFile out = dosfs::TFile::Open(menu, "at");
      out.Write(std::string(logstore::kRoomListHeader) + "\n");
      out.Write(" 1       0 (   0)   00/00   この内容は巡回後に表示されます\n\n");
      if (!out.Close())
        Box(texts_.GetError(msg::kErrorCannotCreate) + "\n" + menu, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    }
  }
  outcome.areaAdded = true;
  return outcome;
}

void TNewForumDialog::EndSteps(const TOutcome& outcome) {
  settings_.NewTitle();
  upkeep::GetForum(settings_);
  Post(request::UM_PRESS_BUTTON, 5);
  // A forum's join still waits in the MOK file, so a patrol is offered; an area has no such block
  // and gets only a notice.
  if (outcome.forumRegistered) {
    Post(request::UM_OFFER_PATROL, 0);
  } else if (outcome.areaAdded) {
    Box(texts_.GetText(msg::kTextAreaRegistered), msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  CloseWindow(owl::IDOK);
}

void TNewForumDialog::ForumList(bool all) {
  const std::string handle = owl::TEdit(this, kNewForumHandle).GetText();
  const std::string file = dosfs::Join(settings_.logpath, all ? "allfrm.log" : "myforum.log");
  // Opening the file is just a test for its presence. The temporary is gone before the branch
  // runs, so the list dialog does not meet a file still held open here.
  if (dosfs::TFile::Open(file, "rt")) {
    const std::optional<owl::TTemplateRef> ref = DialogVariant(settings_, all ? "DIALOG_40" : kMyForumTemplate);
    if (!ref) return;
    if (all) {
      TAllForumDialog(this, *ref, settings_, handle).Execute();
    } else {
      TMyforumDialog(this, *ref, settings_, handle).Execute();
    }
    return;
  }
  // With no saved list the member may have it fetched; anything but Yes leaves the settings
  // unchanged and this dialog open.
  if (Box(texts_.GetText(all ? msg::kTextFetchAllForums : msg::kTextFetchJoinedForums), msg::kCaptionProgram,
          win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  (all ? settings_.service : settings_.myForumFetch) = true;
  Box(texts_.GetText(all ? msg::kTextAllForumsNext : msg::kTextJoinedForumsNext), msg::kCaptionProgram,
      win::MB_OK | win::MB_ICONEXCLAMATION);
  // The argument repeats the choice made by the flag: 1 for all forums, 0 for the joined ones.
  Post(request::UM_PATROL_NOW, all ? 1 : 0);
  CloseWindow(owl::IDOK);
}

void TNewForumDialog::CmJoinedForums() { ForumList(false); }
void TNewForumDialog::CmAllForums() { ForumList(true); }

void TNewForumDialog::CmChangeHandle() {
  const TKind kind = Kind();
  const std::string code = TakeCode(kind == TKind::Forum);
  if (code.empty()) return;
  if (kind != TKind::Forum) {
    // Nothing is reserved for an area: say so instead of confirming a reservation.
    Box(texts_.GetText(msg::kTextHandleChangeForumsOnly), msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // The question comes up only for a code that is not in the table; a listed forum goes straight
  // on to the handle.
  if (settings_.ScanForum(code) >= settings_.MaxForum() &&
      Box(texts_.GetText(msg::kTextForumUnknown), msg::kCaptionProgram, win::MB_YESNO | win::MB_ICONQUESTION) !=
          win::IDYES)
    return;
  std::string handle;
  if (!TakeHandle(handle)) return;
  // Nothing in the settings changes here: the block in the MOK file is the whole reservation, and
  // if it cannot be written the dialog stays open.
  if (TMokWriter(settings_.mokpath).Append(serviceblock::HandleChange(code, handle)) != TMokWriteStatus::Written) {
    Box(texts_.GetError(msg::kErrorMokFile), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  Box(texts_.GetText(msg::kTextMokWritten), msg::kCaptionProgram, win::MB_OK);
  CloseWindow(owl::IDOK);
}

void TNewForumDialog::CmDividedForum() {
  // When no template variant is available the button does nothing.
  if (const std::optional<owl::TTemplateRef> ref = DialogVariant(settings_, kTemplateDividedForum))
    TDividedForumDialog(this, *ref, settings_).Execute();
}

owl::LRESULT TNewForumDialog::EvForumUserCommand(owl::WPARAM code, owl::LPARAM) {
  // Other WM_USER codes are ignored. Added forums end this dialog much as a registered one does,
  // with the titles renewed and a patrol offered.
  if (code != request::UM_FORUMS_ADDED) return 0;
  settings_.NewTitle();
  Post(request::UM_OFFER_PATROL, 0);
  CloseWindow(owl::IDOK);
  return 0;
}
