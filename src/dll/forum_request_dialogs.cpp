// The forum request dialogs and the registration of a divided forum's sub-forums.
#include "dll/forum_request_dialogs.h"

#include "dll/forum_code_check.h"
#include "dll/service_blocks.h"
#include "dll/service_dialogs.h"
#include "helpers/file_ops.h"
#include "mok/mok_language.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "store/log_store.h"
#include "resources/message_ids.h"

using namespace res::libdlg;

namespace {

// The code of a typed field, upper-cased; "" when it is no forum code.
std::string ForumCode(std::string_view text) {
  std::vector<std::string> words = SplitWords(text);
  // The text must be exactly one word: "FABC DEF" gives "" instead of its first word.
  if (words.size() != 1 || !logstore::IsValidForumCode(words[0])) return {};
  return cp932::ToUpperAscii(words[0]);
}

bool IsKnownForum(const TInitial& s, std::string_view code) {
  // For a code that is not in the table ScanForum answers with a slot at or past MaxForum;
  // TDividedForumDialog::CmOk uses that value as the place for the new forum.
  const int slot = s.ScanForum(code);
  return slot < s.MaxForum();
}

// Copies the code of the selected row into the code field. The list must have been filled by
// FillForumList, and the dialog must be a TMokDialog with settings, as neither the cast nor the
// pointer is checked.
void PickIntoField(owl::TWindow& dialog) {
  owl::TListBox list(&dialog, kList);
  const int row = list.GetSelIndex();
  if (row < 0) return;
  const TInitial* s = static_cast<TMokDialog&>(dialog).Settings();
  // The slot comes from the row's data, not from the row number, because FillForumList leaves
  // forums out and the two can differ.
  owl::TEdit(&dialog, kField).SetText(s->forums[static_cast<std::size_t>(list.GetItemData(row))].code);
}

}  // namespace

void FillForumList(owl::TWindow& dialog, int id, const TInitial& settings) {
  owl::TListBox list(&dialog, id);
  list.ClearList();
  // The first entry with an empty code ends the table, so registered forums must stand without
  // gaps; one behind a gap would not be listed.
  for (std::size_t i = 0; i < settings.forums.size() && !settings.forums[i].code.empty(); ++i) {
    if (!settings.forums[i].title.starts_with("＜")) continue;
    const int row = list.AddString(settings.forums[i].title);
    // Slot and row part as soon as a title is skipped: if slot 0 has another title and slot 1
    // begins with "＜", row 0 carries the data 1. Using the row AddString returns keeps the pairing
    // right wherever the list puts the title.
    list.SetItemData(row, static_cast<owl::LPARAM>(i));
  }
}

const std::string& HandleInUse(const TInitial& s) {
  // Any value other than 1 or 2 falls back to user_name. The reference points into the settings,
  // so it is good only as long as they live and the name is not changed.
  return s.sethandle == 1 ? s.user_name2 : s.sethandle == 2 ? s.user_name3 : s.user_name;
}

bool WritePlaceholderMenu(const TInitial& s, std::string_view code) {
  const std::string path = logstore::MenuPath(s.logpath, code);
  // A file that exists counts as success and is left alone, so a menu already stored for the forum
  // is not replaced by the dummy.
  if (dosfs::Exists(path)) return true;
  dosfs::TFile out = dosfs::TFile::Open(path, "wt");
  if (!out.IsOpen()) return false;
  out.Write("これはフォーラム登録前のダミーファイルです\n\n");
  out.Printf("＜新フォーラム＞    %s\n", std::string(code).c_str());
  out.Write("FORUM>\n\n");
  out.Write(std::string(logstore::kRoomListHeader) + "\n");
  out.Write(" 1       0 (   0)   00/00   ここの内容は巡回後に表示されます\n");
  // Room 1 is written above with the explaining text; the loop adds rooms 2 to 20 with zero
  // counts. "%2d" keeps the columns in line: " 2" is as wide as "10".
  for (int n = 2; n <= 20; ++n) out.Printf("%2d       0 (   0)   00/00   \n", n);
  out.Write("\n");
  return out.Close();
}

// ---- withdrawal ----

DEFINE_RESPONSE_TABLE(TForumQuitDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TForumQuitDialog::CmOk),
    EV_LBN_SELCHANGE(kList, TForumQuitDialog::EvPick),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TForumQuitDialog::TForumQuitDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateListAndField + 1000) {}

void TForumQuitDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetCaption("フォーラム退会");
  SetText(kPrompt, "退会するフォーラム");
  FillForumList(*this, kList, S());
}

void TForumQuitDialog::EvPick() { PickIntoField(*this); }

// Reserves the withdrawal only; the forum table is not changed here. Each early return leaves the
// dialog open with the typed code still in its field.
void TForumQuitDialog::CmOk() {
  const std::string code = ForumCode(Text(kField));
  if (code.empty()) {
    Error(Texts().GetError(msg::kErrorForumCode), msg::kCaptionCaution);
    return;
  }
  // A code missing from the table is not refused, only asked about, so such a member answers two
  // questions and one with a registered forum just the second.
  if (!IsKnownForum(S(), code) && !Ask(Texts().GetText(msg::kTextForumUnknown), msg::kCaptionProgram)) return;
  if (!Ask(code + "\n" + Texts().GetText(msg::kTextConfirmQuit), msg::kCaptionProgram)) return;
  if (Reserve(serviceblock::ForumQuit(code))) CloseWindow(owl::IDOK);
}

// ---- handle change ----

DEFINE_RESPONSE_TABLE(TChgHandleDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TChgHandleDialog::CmOk),
    EV_LBN_SELCHANGE(kList, TChgHandleDialog::EvPick),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TChgHandleDialog::TChgHandleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateHandle) {}

void TChgHandleDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  FillForumList(*this, kList, S());
  // The field starts with the handle in use, so the member can edit it instead of typing it anew.
  SetText(kField2, HandleInUse(S()));
}

void TChgHandleDialog::EvPick() { PickIntoField(*this); }

void TChgHandleDialog::CmOk() {
  const std::string code = ForumCode(Text(kField));
  if (code.empty()) {
    Error(Texts().GetError(msg::kErrorForumCode), msg::kCaptionCaution);
    return;
  }
  const std::string handle = Text(kField2);
  // Tests for blanks only; the handle itself is passed on as typed, with its inner blanks.
  if (SplitWords(handle).empty()) {
    Error(Texts().GetError(msg::kErrorHandleEmpty), msg::kCaptionCaution);
    return;
  }
  // The handle becomes part of a block in the MOK file, so it must pass both as a field and as a
  // body line before it is reserved.
  if (!mok::IsSafeField(handle) || !mok::IsSafeBodyLine(handle)) {
    Error(Texts().GetError(msg::kErrorUnsafeText), msg::kCaptionCaution);
    return;
  }
  if (!IsKnownForum(S(), code) && !Ask(Texts().GetText(msg::kTextForumUnknown), msg::kCaptionProgram)) return;
  if (Reserve(serviceblock::HandleChange(code, handle))) CloseWindow(owl::IDOK);
}

// ---- announcements ----

DEFINE_RESPONSE_TABLE(TForumAnnDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TForumAnnDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TForumAnnDialog::TForumAnnDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateForumAnn) {}

void TForumAnnDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  FillForumList(*this, kList, S());
}

void TForumAnnDialog::CmOk() {
  owl::TListBox list(this, kList);
  std::string blocks;
  // The blocks of all selected forums are gathered first and reserved in one call. An empty string
  // afterwards means that no row was selected.
  for (int row : list.GetSelIndexes())
    blocks += serviceblock::ForumAnnouncements(S().forums[static_cast<std::size_t>(list.GetItemData(row))].code);
  if (blocks.empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  if (Reserve(blocks)) CloseWindow(owl::IDOK);
}

// ---- divided forum ----

DEFINE_RESPONSE_TABLE(TDividedForumDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TDividedForumDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TDividedForumDialog::TDividedForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateDividedForum) {}

void TDividedForumDialog::CmOk() {
  std::vector<std::string> codes;
  // In this dialog kList is read as text, with the codes separated by blanks. Every word is
  // checked before anything is written, so a single bad one stops the whole registration, and the
  // message names it.
  for (const std::string& word : SplitWords(Text(kList))) {
    const std::string code = ForumCode(word);
    if (code.empty() || CheckForumCode(code) != TForumCodeCheck::Ok) {
      Error(Texts().GetError(msg::kErrorForumCode) + "\n" + word, msg::kCaptionCaution);
      return;
    }
    codes.push_back(code);
  }
  if (codes.empty()) return;
  TInitial& s = S();
  // The joins are reserved first: a forum enters the table only once its join is in the MOK file.
  std::vector<std::string> fresh;
  std::string blocks;
  for (const std::string& code : codes) {
    if (IsKnownForum(s, code)) continue;
    // The table is not filled during this loop, so ScanForum gives the same first free slot for
    // each new code; the codes already gathered must be added. If it answers 10 and two codes are
    // in fresh, this one would take slot 12.
    if (s.ScanForum(code) + static_cast<int>(fresh.size()) >= static_cast<int>(kForumCount)) {
      Error(Texts().GetError(msg::kErrorTableFull), msg::kCaptionError);
      break;
    }
    fresh.push_back(code);
    blocks += serviceblock::NewForum(code, HandleInUse(s));
  }
  // With no new code there is nothing to append, and the dialog goes on to close. After a failed
  // append it returns before any slot has been filled.
  if (!blocks.empty() && TMokWriter(s.mokpath).Append(blocks) != TMokWriteStatus::Written) {
    Error(Texts().GetError(msg::kErrorMokFile), msg::kCaptionError);
    return;
  }
  std::string added;
  for (const std::string& code : fresh) {
    // Asked anew each time: the code stored in the previous round has taken its slot, so the next
    // forum gets the one after it.
    TForum& f = s.forums[static_cast<std::size_t>(s.ScanForum(code))];
    f.Reset();
    f.code = code;
    f.title = Texts().GetCaption(msg::kCaptionNewForumTitle) + code;
    MakeSubdirectory(code, s.logpath);
    // A menu file that cannot be written is only reported; the forum keeps its slot and still
    // appears in the closing notice, as its join is already reserved.
    if (!WritePlaceholderMenu(s, code)) Error(Texts().GetError(msg::kErrorCannotCreate), msg::kCaptionError);
    added += " " + code;
  }
  s.NewTitle();
  if (!added.empty()) Notice(Texts().GetText(msg::kTextForumsRegistered) + added, msg::kCaptionForumRegistration);
  CloseWindow(owl::IDOK);
}
