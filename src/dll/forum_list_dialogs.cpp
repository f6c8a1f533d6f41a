// The joined-forum and all-forum lists: reading the list files and registering what is chosen.
#include "dll/forum_list_dialogs.h"

#include "dll/forum_code_check.h"
#include "dll/forum_request_dialogs.h"
#include "dll/request_codes.h"
#include "dll/service_blocks.h"
#include "dll/service_dialogs.h"
#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "mok/mok_language.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "resources/forum_registration_templates.h"
#include "settings/initial.h"

// Reads a list file into rows, offers them for multiple choice and turns the chosen ones into
// entries of the forum table. SetupWindow fills forums_ and the list box together; CmOk takes a
// selected row number as an index into forums_, so the two must stay in the same order. CmOk
// passes the codes to the virtual RegisterChosen: the base class goes straight to FillSlots, while
// the all-forum dialog first reserves the joins and calls FillSlots only once that has succeeded.
// When forums were added, the parent window is told by a posted UM_FORUMS_ADDED.
std::vector<TListedForum> ReadForumList(const std::string& path) {
  std::vector<TListedForum> forums;
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return forums;
  std::string line;
  while (ReadLine(in, line) != 0) {
    const std::vector<std::string> words = SplitWords(line);
    // A code standing alone is skipped too: "FABC" without a name after it gives no row.
    if (words.size() < 2 || CheckForumCode(words[0]) != TForumCodeCheck::Ok) continue;
    forums.push_back({words[0], line});
  }
  return forums;
}

DEFINE_RESPONSE_TABLE(TMyforumDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TMyforumDialog::CmOk));

TMyforumDialog::TMyforumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                               std::string handle)
    : TLibraryDialog(parent, templateRef, settings, 0), handle_(std::move(handle)) {}

void TMyforumDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  // Several forums may be chosen at once, also on a template made for one choice.
  if (owl::TControlState* list = MutableControl(res::kForumListRows)) list->style |= owl::CS_MULTIPLE;
  forums_ = ReadForumList(dosfs::Join(S().logpath, FileName()));
  owl::TListBox rows(this, res::kForumListRows);
  rows.ClearList();
  for (const TListedForum& f : forums_) rows.AddString(f.line);
  if (forums_.empty()) Notice(Texts().GetText(msg::kTextNoForumsListed), msg::kCaptionProgram);
}

std::vector<std::string> TMyforumDialog::FillSlots(const std::vector<std::string>& codes) {
  TInitial& s = S();
  std::vector<std::string> added;
  for (const std::string& code : codes) {
    // A result below MaxForum is the slot of a registered forum; for a new code the same value is
    // the slot to fill. It is asked again for each code because the loop itself fills the table.
    const int slot = s.ScanForum(code);
    if (slot < s.MaxForum()) continue;  // known already
    if (slot >= static_cast<int>(kForumCount)) {
      Error(Texts().GetError(msg::kErrorTableFull), msg::kCaptionError);
      break;
    }
    // Directory and menu file come before the slot is touched, so a failure leaves the table as it
    // was and the loop goes on with the next code. A full table ends the loop instead, since no
    // later new code would fit.
    if (!MakeSubdirectory(code, s.logpath) || !WritePlaceholderMenu(s, code)) {
      Error(Texts().GetError(msg::kErrorCannotCreate) + "\n" + code, msg::kCaptionError);
      continue;
    }
    TForum& f = s.forums[static_cast<std::size_t>(slot)];
    f.Reset();
    f.code = code;
    f.title = Texts().GetCaption(msg::kCaptionNewForumTitle) + code;
    added.push_back(code);
  }
  return added;
}

int TMyforumDialog::RegisterChosen(const std::vector<std::string>& codes) {
  // Never negative, so CmOk closes the dialog even when nothing was added.
  return static_cast<int>(FillSlots(codes).size());
}

void TMyforumDialog::CmOk() {
  owl::TListBox rows(this, res::kForumListRows);
  std::vector<std::string> codes;
  for (int row : rows.GetSelIndexes())
    if (row >= 0 && row < static_cast<int>(forums_.size())) codes.push_back(forums_[static_cast<std::size_t>(row)].code);
  if (codes.empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  const int added = RegisterChosen(codes);
  if (added < 0) return;
  // Posted: the opener is inside its own handler until this dialog has closed.
  if (added > 0 && App() && Parent())
    App()->PostMessage(Parent()->Handle(), owl::WM_USER, request::UM_FORUMS_ADDED, 0);
  CloseWindow(owl::IDOK);
}

TAllForumDialog::TAllForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                 std::string handle)
    : TMyforumDialog(parent, std::move(templateRef), settings, std::move(handle)) {
  SetCaption("フォーラム一覧");
}

int TAllForumDialog::RegisterChosen(const std::vector<std::string>& codes) {
  // A handle made only of blanks counts as empty. The handle is checked before the codes, so a bad
  // one stops the dialog even when all chosen forums are registered already.
  if (SplitWords(Handle()).empty()) {
    Error(Texts().GetError(msg::kErrorHandleEmpty), msg::kCaptionCaution);
    return -1;
  }
  if (!serviceblock::IsSafeTextLine(Handle())) {
    Error(Texts().GetError(msg::kErrorUnsafeText), msg::kCaptionCaution);
    return -1;
  }
  // Only the forums that will get a slot are joined, and none gets one before its join is reserved.
  TInitial& s = S();
  std::vector<std::string> fresh;
  int free = static_cast<int>(kForumCount) - s.MaxForum();
  for (const std::string& code : codes) {
    if (s.ScanForum(code) < s.MaxForum()) continue;
    // Only new codes use up a place. With 2 free slots the first two see 2 and 1 and pass; the
    // third sees 0, brings the error and ends the loop, and the first two are still joined.
    if (free-- <= 0) {
      Error(Texts().GetError(msg::kErrorTableFull), msg::kCaptionError);
      break;
    }
    fresh.push_back(code);
  }
  if (fresh.empty()) return 0;
  std::string blocks;
  for (const std::string& code : fresh) blocks += serviceblock::NewForum(code, Handle());
  // All joins go into one Reserve call, made before FillSlots, so a failure here leaves the table
  // untouched.
  if (!Reserve(blocks)) return -1;
  return static_cast<int>(FillSlots(fresh).size());
}
