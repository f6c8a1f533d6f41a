// The address book: loading and saving the group file, the entries and the group's own buttons.
#include "lists/mail_dialog.h"

#include <algorithm>
#include <map>

#include "dll/mail_group_dialogs.h"
#include "helpers/help_topic.h"
#include "helpers/line_reader.h"
#include "lists/group_dialog.h"
#include "mainwindow/main_window.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/mail_group_templates.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"
#include "store/mail_group_table.h"
#include "store/mail_senders.h"

namespace {

// Runs the address book window of one mail group: it fills the controls from the group's file,
// lets the user change the entries and writes them back. LoadGroupFile also keeps what the
// controls cannot hold, the full signature and the entries past the list's limit, and a copy of
// the entries as read. SaveGroupFile relies on all of these, so the load has to come first. Rows
// deleted here leave only the list box until that save, while MoveEntries appends to the target
// group at once and DeleteGroup changes the file and the settings at once.
constexpr long kHelpContext = 6000;
constexpr std::size_t kSignatureMax = 2047;
constexpr std::size_t kSubjectMax = 38;
// A new group's signature: the handle, the member ID, the date and time, moved to the right.
const std::string kDefaultSignature = std::string(36, ' ') + "%H／%I (%D %T)";

bool Checked(owl::TWindow* w, int id) { return owl::TCheckBox(w, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

void SetCheck(owl::TWindow* w, int id, bool on) {
  owl::TCheckBox(w, id).SetCheck(on ? owl::TCheckBox::BF_CHECKED : owl::TCheckBox::BF_UNCHECKED);
}

}  // namespace

// IDCANCEL is bound to Quit, so leaving the window that way saves first and can be refused.
DEFINE_RESPONSE_TABLE(TMailDialog, TMokDialog,
    EV_LBN_SELCHANGE(res::kMailEntries, TMailDialog::FollowCaret),
    EV_COMMAND(res::kMailSelectAll, TMailDialog::SelectAll),
    EV_COMMAND(res::kMailClearSelection, TMailDialog::ClearSelection),
    EV_COMMAND(res::kMailNewId, TMailDialog::NewEntry),
    EV_COMMAND(res::kMailEditId, TMailDialog::EditEntries),
    EV_COMMAND(res::kMailExtract, TMailDialog::ExtractSenders),
    EV_COMMAND(res::kMailMove, TMailDialog::MoveEntries),
    EV_COMMAND(res::kMailDeleteIds, TMailDialog::DeleteEntries),
    EV_COMMAND(res::kMailDeleteGroup, TMailDialog::DeleteGroup),
    EV_COMMAND(res::kMailWrite, TMailDialog::WriteText),
    EV_COMMAND(res::kMailBrowse, TMailDialog::ChooseFile),
    EV_COMMAND(owl::IDOK, TMailDialog::WriteMailBlocks),
    EV_COMMAND(res::kMailProfile, TMailDialog::WriteProfileRequests),
    EV_COMMAND(res::kMailCancel, TMailDialog::WriteMailCancels),
    EV_COMMAND(owl::IDCANCEL, TMailDialog::Quit),
    EV_COMMAND(res::kMailHelp, TMailDialog::CmHelpTopic));

TMailDialog::TMailDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int group)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), group_(group) {}

// An empty path stands for "no group": DeleteGroup sets `group_` to -1, and SaveGroupFile refuses
// to write to an empty path.
std::string TMailDialog::GroupPath() const {
  if (group_ < 0 || group_ >= static_cast<int>(kMailGroupCount)) return {};
  return settings_.mailGroups[static_cast<std::size_t>(group_)].path;
}

void TMailDialog::ShowError(int error, int caption, unsigned icon) const {
  win::MessageBox(texts_.GetError(error), texts_.GetCaption(caption), win::MB_OK | icon);
}

void TMailDialog::ShowCount(int text, int count) const {
  win::MessageBox(texts_.GetText(text) + std::to_string(count), texts_.GetCaption(msg::kCaptionProgram),
                  win::MB_OK | win::MB_ICONEXCLAMATION);
}

// The limits are set before the load, but they bind only what the user types. Text that
// LoadGroupFile puts into the fields is not cut by them, so the load limits the signature itself
// and the save cuts the handle and the path.
void TMailDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, res::kMailSubject).LimitText(kSubjectMax);
  owl::TEdit(this, res::kMailFilePath).LimitText(kHostPathMax);
  owl::TEdit(this, res::kMailHandle).LimitText(mailgroup::kHandleMax);
  owl::TEdit(this, res::kMailSignature).LimitText(kSignatureMax);
  LoadGroupFile();
}

void TMailDialog::LoadGroupFile() {
  TWaitCursor wait;
  owl::TListBox list(this, res::kMailEntries);
  list.ClearList();
  // Everything remembered from an earlier load is dropped before the file is read, so that a
  // failed read cannot leave old hidden entries or an old signature for the next save to write.
  selectionCount_ = 0;
  hiddenEntries_.clear();
  fullSignature_.clear();
  shownSignature_.clear();
  fileEntries_.clear();
  if (group_ >= 0 && group_ < static_cast<int>(kMailGroupCount))
    SetCaption(settings_.mailGroups[static_cast<std::size_t>(group_)].name);
  const std::optional<mailgroup::TGroupFile> file = mailgroup::ReadGroupFile(GroupPath());
  if (!file) {
    // With no readable group file the window starts with the default signature and an empty list,
    // and `fileEntries_` stays empty: whatever the file holds at the save then counts as new.
    owl::TEdit(this, res::kMailSignature).SetText(kDefaultSignature);
    return;
  }
  std::string signature;
  bool cut = false;
  for (const std::string& line : file->signature) {
    // The 2 is for the CR LF added to each line. With 2000 bytes gathered, a line of 45 still fits
    // (2047) and one of 46 does not (2048). The signature is cut between lines, never inside one.
    if (signature.size() + line.size() + 2 > kSignatureMax) {
      cut = true;
      break;
    }
    signature += line + "\r\n";
  }
  if (cut) {
    // Both texts are kept so that the save can tell whether the user touched the shortened
    // signature; if not, it writes the full one back.
    fullSignature_ = file->signature;
    shownSignature_ = signature;
  }
  owl::TEdit(this, res::kMailSignature).SetText(signature);
  owl::TEdit(this, res::kMailHandle).SetText(file->handle);
  owl::TEdit(this, res::kMailFilePath).SetText(file->insertPath);
  SetCheck(this, res::kMailInsertFile, file->insertFile);
  SetCheck(this, res::kMailOwnHandle, file->writeFrom);
  SetCheck(this, res::kMailSignatureOn, file->appendSignature);
  const std::size_t shown = std::min(file->entries.size(), mailgroup::kMaxEntries);
  for (std::size_t i = 0; i < shown; ++i) list.InsertString(file->entries[i], -1);
  // The entries the list has no room for are held here and written back by the save, so opening
  // and closing a large group does not shorten it.
  hiddenEntries_.assign(file->entries.begin() + static_cast<std::ptrdiff_t>(shown), file->entries.end());
  // This is the state of the file as this window knows it, hidden entries included. SaveGroupFile
  // compares the file with it to find entries that others added.
  fileEntries_ = file->entries;
  // The normal cursor comes back before the message boxes, which wait for the user.
  wait.Restore();
  if (cut) ShowError(msg::kErrorSignatureTooLong, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  if (!hiddenEntries_.empty()) ShowError(msg::kErrorEntriesCapped, msg::kCaptionError, win::MB_ICONSTOP);
}

// Splits the edit's text at LF and drops one CR before it. Empty lines in the middle are kept, but
// a closing line end adds none: "a\r\n\r\nb\r\n" gives {"a", "", "b"}.
std::vector<std::string> TMailDialog::SignatureLines() const {
  std::vector<std::string> lines;
  const std::string text = owl::TEdit(const_cast<TMailDialog*>(this), res::kMailSignature).GetText();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// Tells the user and returns true when a line of the signature equals the mark that ends the
// signature in the group file. Only a whole line counts; the mark inside a longer line passes.
bool TMailDialog::SignatureRefused() const {
  const std::vector<std::string> lines = SignatureLines();
  if (std::find(lines.begin(), lines.end(), mailgroup::kSignatureEnd) == lines.end()) return false;
  // The next load would end the signature there and read the handle from the wrong line.
  ShowError(msg::kErrorSignatureMark, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  return true;
}

bool TMailDialog::SaveGroupFile() {
  // This check comes before anything is gathered or written, so a refused signature leaves the
  // file and the list as they were.
  if (SignatureRefused()) return false;
  const std::vector<std::string> lines = SignatureLines();
  TWaitCursor wait;
  const std::string path = GroupPath();
  owl::TListBox list(this, res::kMailEntries);
  mailgroup::TGroupFile group;
  // Any edit to a shortened signature makes the texts differ, and then the edit's text replaces
  // the whole signature, including the lines that were not shown.
  const bool signatureKept =
      !fullSignature_.empty() && owl::TEdit(this, res::kMailSignature).GetText() == shownSignature_;
  group.signature = signatureKept ? fullSignature_ : lines;
  group.handle = std::string(cp932::SafeCut(owl::TEdit(this, res::kMailHandle).GetText(), mailgroup::kHandleMax));
  group.insertPath = std::string(cp932::SafeCut(owl::TEdit(this, res::kMailFilePath).GetText(), kHostPathMax));
  group.insertFile = Checked(this, res::kMailInsertFile);
  group.writeFrom = Checked(this, res::kMailOwnHandle);
  group.appendSignature = Checked(this, res::kMailSignatureOn);
  for (int i = 0; i < list.GetCount(); ++i) group.entries.push_back(list.GetString(i));
  // The hidden entries follow the rows of the list, as they did in the file. Leaving them out
  // would delete them from the group.
  group.entries.insert(group.entries.end(), hiddenEntries_.begin(), hiddenEntries_.end());
  // Entries that reached the file since this window read it (a move from another group, the log
  // list's registration) stay: they are added here too.
  if (const std::optional<mailgroup::TGroupFile> now = mailgroup::ReadGroupFile(path)) {
    // Entries are counted, not just looked up, so that repeats come out right: with {A, B} read at
    // the load and {A, A, B} in the file now, the first A and the B are used up and the second A
    // is added as new. An entry the user deleted here is still known from the load, so it does not
    // come back.
    std::map<std::string, int> known;
    for (const std::string& e : fileEntries_) ++known[e];
    for (const std::string& e : now->entries) {
      if (known[e] > 0) {
        --known[e];
        continue;
      }
      group.entries.push_back(e);
      // The newcomers also go into the list, or to the hidden entries when it is full. Otherwise
      // the next save, which starts from those two, would drop them.
      if (list.GetCount() < static_cast<int>(mailgroup::kMaxEntries)) {
        list.InsertString(e, -1);
      } else {
        hiddenEntries_.push_back(e);
      }
    }
  }
  if (path.empty() || !mailgroup::WriteGroupFile(path, group)) {
    wait.Restore();
    ShowError(msg::kErrorGroupFileWrite, msg::kCaptionError, win::MB_ICONSTOP);
    return false;
  }
  // The file now holds exactly these entries. Without this update the next save would take the
  // entries written here for someone else's and add them twice.
  fileEntries_ = group.entries;
  return true;
}

// Moves the caret one row on after a row was selected and one row back after one was deselected,
// so that repeated key presses walk through the list. The direction comes from comparing the
// number of selected rows with the last known one; at either end of the list the caret stays.
void TMailDialog::FollowCaret() {
  owl::TListBox list(this, res::kMailEntries);
  const int count = list.GetSelCount();
  const int caret = list.GetCaretIndex();
  if (count > selectionCount_ && caret + 1 < list.GetCount()) {
    list.SetCaretIndex(caret + 1);
  } else if (count < selectionCount_ && caret > 0) {
    list.SetCaretIndex(caret - 1);
  }
  selectionCount_ = count;
}

void TMailDialog::SelectAll() {
  owl::TListBox list(this, res::kMailEntries);
  list.SetSel(-1, true);
  // A selection set by the program sends no selection-change message, so the count is brought up
  // to date here; with a stale count FollowCaret would misread the next change.
  selectionCount_ = list.GetSelCount();
}

void TMailDialog::ClearSelection() {
  owl::TListBox(this, res::kMailEntries).SetSel(-1, false);
  selectionCount_ = 0;
}

std::vector<int> TMailDialog::SelectedRows() { return owl::TListBox(this, res::kMailEntries).GetSelIndexes(); }

// Returns the IDs of the selected rows that pass as addresses, in row order. `skipped` is reset
// first and counts the rows left out, so the caller can report them.
std::vector<std::string> TMailDialog::SelectedIds(int& skipped) {
  owl::TListBox list(this, res::kMailEntries);
  std::vector<std::string> ids;
  skipped = 0;
  for (int row : SelectedRows()) {
    std::string id = mailgroup::EntryId(list.GetString(row));
    if (mailgroup::IsAddressId(id)) {
      ids.push_back(std::move(id));
    } else {
      ++skipped;
    }
  }
  return ids;
}

void TMailDialog::NewEntry() {
  const std::optional<owl::TTemplateRef> t = DialogVariant(settings_, "DIALOG_10");
  if (!t) return;
  // The row -1 stands for a new entry; EditEntries passes the index of an existing one.
  TEnterDialog(this, *t, &settings_, owl::TListBox(this, res::kMailEntries), -1, "ＩＤ登録").Execute();
}

void TMailDialog::EditEntries() {
  const std::optional<owl::TTemplateRef> t = DialogVariant(settings_, "DIALOG_10");
  if (!t) return;
  // The selected rows are fetched once, before the first dialog opens, so the later indexes hold
  // only as long as the dialog leaves the number and order of the rows alone.
  for (int row : SelectedRows()) {
    TEnterDialog(this, *t, &settings_, owl::TListBox(this, res::kMailEntries), row, "ＩＤ編集").Execute();
  }
}

// Adds the senders found in the viewed log directory's "mail" file to the list. Without that file
// it ends quietly. The new rows reach the group file only with the next save.
void TMailDialog::ExtractSenders() {
  TWaitCursor wait;
  const std::string folder = settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath;
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(folder, "mail"), "rt");
  if (!in.IsOpen()) return;
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(in, line)) lines.push_back(line);
  owl::TListBox list(this, res::kMailEntries);
  std::vector<std::string> known;
  for (int i = 0; i < list.GetCount(); ++i) known.push_back(mailgroup::EntryId(list.GetString(i)));
  // The sizes are unsigned, so the count is capped before the subtraction: a list at or over the
  // limit gives a room of 0, not a huge number.
  const std::size_t room = mailgroup::kMaxEntries - std::min<std::size_t>(mailgroup::kMaxEntries, known.size());
  const mailgroup::TSenderScan scan = mailgroup::ExtractSenders(lines, known, room);
  for (const std::string& entry : scan.entries) list.InsertString(entry, -1);
  wait.Restore();
  if (scan.refused > 0) ShowCount(msg::kTextSendersRefusedCount, scan.refused);
}

void TMailDialog::MoveEntries() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return ShowError(msg::kErrorChooseId, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  std::string target;
  if (std::optional<owl::TTemplateRef> t = DialogVariant(settings_, "DIALOG_7")) {
    TIdSetDialog(this, *t, settings_, &target).Execute();
  }
  owl::TListBox list(this, res::kMailEntries);
  if (!target.empty()) {
    // Entries moved into their own group would be appended and then removed here: gone.
    if (mailgroup::SameFile(target, GroupPath()))
      return ShowError(msg::kErrorMoveIntoOwnGroup, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
    if (win::MessageBox(texts_.GetText(msg::kTextGoOn), texts_.GetCaption(msg::kCaptionProgram),
                        win::MB_YESNO | win::MB_ICONQUESTION) != owl::IDYES)
      return;
    std::vector<std::string> entries;
    for (int row : rows) entries.push_back(list.GetString(row));
    // The entries are appended to the other group before any row is deleted here, and each failure
    // returns at once, so an entry that did not arrive there keeps its row.
    switch (mailgroup::AppendEntries(settings_.logpath, target, entries)) {
      case mailgroup::TAppendStatus::Appended: break;
      case mailgroup::TAppendStatus::SwapFailed:
        return ShowError(msg::kErrorTempFile, msg::kCaptionError, win::MB_ICONSTOP);
      case mailgroup::TAppendStatus::GroupOpenFailed:
        return ShowError(msg::kErrorCannotOpenFolder, msg::kCaptionError, win::MB_ICONSTOP);
      case mailgroup::TAppendStatus::BadAddress:
      case mailgroup::TAppendStatus::RenameFailed:
        return ShowError(msg::kErrorGroupMoveFailed, msg::kCaptionError, win::MB_ICONSTOP);
    }
  }
  // Answering no at this point keeps the rows, although the entries may already have been appended
  // to the chosen group: they are then in both.
  if (win::MessageBox(texts_.GetText(msg::kTextExecute), texts_.GetCaption(msg::kCaptionDelete),
                      win::MB_YESNO | win::MB_ICONQUESTION) != owl::IDYES)
    return;
  // Rows go from the last to the first, because a deletion moves the later ones up. For rows 2 and
  // 5, deleting 2 first would make index 5 hit the old row 6.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
  selectionCount_ = 0;
}

void TMailDialog::DeleteEntries() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  if (win::MessageBox("選択されたＩＤを消去します", "確認", win::MB_YESNO | win::MB_ICONQUESTION) != owl::IDYES) return;
  owl::TListBox list(this, res::kMailEntries);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
  // Deleting the selected rows leaves none selected, and FollowCaret compares with this count.
  selectionCount_ = 0;
}

void TMailDialog::DeleteGroup() {
  // The groups after this one move up: an open address book of one of them would save over another
  // group's file.
  if (owl::TApplication* app = App()) {
    for (owl::TWindow* w : app->Desktop()) {
      auto* other = dynamic_cast<TMailDialog*>(w);
      if (other && other != this && other->IsWindow())
        return ShowError(msg::kErrorOtherAddressBooksOpen, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
    }
  }
  if (win::MessageBox(texts_.GetText(msg::kTextExecute), texts_.GetCaption(msg::kCaptionDelete),
                      win::MB_YESNO | win::MB_ICONQUESTION) != owl::IDYES)
    return;
  // The file is dealt with before the settings change: if that fails, the group keeps its slot and
  // its path.
  if (!mailgroup::RetireGroupFile(settings_.logpath, GroupPath()))
    return ShowError(msg::kErrorGroupDeleteFailed, msg::kCaptionError, win::MB_ICONSTOP);
  mailgroup::CloseGroupGap(settings_, group_);
  // After the gap is closed this slot can belong to the next group. Without the -1 a later save
  // from this window would write the deleted group's contents into that group's file.
  group_ = -1;
  SaveSettingsOrTell(settings_);
  owl::TWindow* list = Parent();
  if (owl::TApplication* app = App()) {
    for (owl::TWindow* w : app->Desktop()) {
      auto* groups = dynamic_cast<TGroupDialog*>(w);
      // Other open group lists still show the old order and are refilled. The parent list is left
      // out because it is closed just below.
      if (groups && groups != list && groups->IsWindow()) groups->Refill();
    }
  }
  // When a group list opened this window, that list is closed; opened from elsewhere, the window
  // closes only itself. Both go through CloseWindow and not through Quit, so nothing is saved for
  // the deleted group.
  if (list && dynamic_cast<TGroupDialog*>(list)) {
    list->CloseWindow(owl::IDCANCEL);
  } else {
    CloseWindow(owl::IDCANCEL);
  }
}

void TMailDialog::WriteText() {
  TWaitCursor wait;
  // The editor gets the path as it stands in the field, whether or not it has been saved to the
  // group yet.
  LaunchProgram(settings_.editpath, owl::TEdit(this, res::kMailFilePath).GetText(), false);
}

void TMailDialog::ChooseFile() {
  owl::TApplication* app = App();
  // Without an application there is no file dialog to show, and the field keeps its path.
  if (!app) return;
  owl::TOpenSaveRequest request;
  request.title = "送信テキストの選択";
  request.filter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|";
  request.defaultExt = "log";
  request.initialDir = settings_.logpath;
  request.mustExist = true;
  const std::optional<std::string> chosen = app->FileDialog(request);
  owl::TEdit(this, res::kMailFilePath).SetText(chosen.value_or(std::string()));
}

void TMailDialog::Quit() {
  // The window closes only after a successful save. A refused signature or a failed write keeps it
  // open, with the user's changes still in the controls.
  if (SaveGroupFile()) CloseWindow(owl::IDCANCEL);
}

void TMailDialog::CmHelpTopic() { ShowHelpTopic(kHelpContext); }
