// The new-title list: set-up from the new-title log, the selection rules and the reservations.
#include "lists/new_title_dialog.h"

#include <algorithm>

#include "resources/message_ids.h"
#include "dll/mok_message.h"
#include "helpers/help_topic.h"
#include "helpers/text_routines.h"
#include "lists/id_entry_dialog.h"
#include "lists/new_title_blocks.h"
#include "mok/mok_writer.h"
#include "mok/new_title_log.h"
#include "mok/whole_file.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/title_list_template.h"
#include "settings/initial.h"
#include "store/log_store.h"
#include "dll/scan_dialog.h"

using newtitles::TRowKind;

namespace {

// Shows the titles of the new-title log in a multiple-selection list box and carries out
// reservations, searches and selection commands on them. SetupWindow fills rows_ and the list box
// in step, so a list index is also an index into rows_, and the methods rely on that. Reservations
// go from the selected rows through newtitles::SelectedRooms to a block function and then to the
// MOK or link file. Commands that change the selection from code also refresh lastCount_, against
// which EvSelChange measures the next click.
constexpr long kHelpContext = 10027;
constexpr int kFirstTitleRow = 2;  // below the first forum and room rows
// Greyed when the window is set up; the response table below has no entries for them.
constexpr int kDisabledButtons[] = {res::kTitleNewest, res::kTitleRoots, res::kTitleFetched,
                                    res::kTitleKeep, res::kTitleWrite, res::kTitleAgain};

}  // namespace

DEFINE_RESPONSE_TABLE(TNewTitleDialog, TMokDialog,
    EV_COMMAND(res::kTitleFetch, TNewTitleDialog::ReserveBodies),
    EV_COMMAND(res::kTitleThread, TNewTitleDialog::SelectChain),
    EV_COMMAND(res::kTitleDelete, TNewTitleDialog::PutAsideNewTitles),
    EV_COMMAND(res::kTitleClearSel, TNewTitleDialog::ClearSelection),
    EV_COMMAND(res::kTitleLink, TNewTitleDialog::ReserveLink),
    EV_LBN_SELCHANGE(res::kTitleList, TNewTitleDialog::EvSelChange),
    EV_COMMAND(res::kTitleSearchId, TNewTitleDialog::SearchId),
    EV_COMMAND(res::kTitleSearchText, TNewTitleDialog::SearchText),
    EV_COMMAND(res::kTitleBPlus, TNewTitleDialog::ReserveBPlus),
    EV_COMMAND(res::kTitleCancel, TNewTitleDialog::ReserveCancel),
    EV_COMMAND(res::kTitleSelectAll, TNewTitleDialog::ToggleSelectAll),
    EV_COMMAND(res::kTitleHelp, TNewTitleDialog::CmHelpTopic));

TNewTitleDialog::TNewTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {
  // If no template is found, idWindow_ stays null, so its users test it first. The object is made
  // here, but its window is not created until ShowAddressLines has a line to show.
  if (std::optional<owl::TTemplateRef> ids = DialogVariant(settings, "DIALOG_40"))
    idWindow_ = std::make_unique<TIdShowDialog>(this, *ids, &settings);
}

TNewTitleDialog::~TNewTitleDialog() {
  // The window and the ID window go while the objects they use still exist.
  DestroyWithResult(owl::IDCANCEL);
}

// The base class goes first so that the controls exist before they are used. If the log cannot be
// read, the dialog stays open with an empty list and empty rows_, and the commands then find no
// titles.
void TNewTitleDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  // The 9-point variant has no menu.
  const owl::TDialogTemplate* loaded = LoadedTemplate();
  if (App() && App()->Resources() && (!loaded || loaded->pointSize != 9)) {
    if (std::optional<owl::TMenu> menu = App()->Resources()->FindMenu(res::kTitleMenu)) SetMenu(*menu);
  }
  for (int id : kDisabledButtons) owl::TButton(this, id).EnableWindow(false);
  SetCaption("未処理タイトルリスト");
  owl::TListBox list(this, res::kTitleList);
  list.ClearList();
  const std::optional<std::string> log = titleagent::ReadWholeFile(titleagent::kNewTitleLog);
  if (!log) {
    // The normal cursor has to be back before the message box waits for the user.
    wait.Restore();
    win::MessageBox(messages_.GetError(msg::kErrorCannotOpenFile), messages_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const std::string& logDirectory = settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath;
  rows_ = newtitles::BuildNewTitleRows(*log, settings_, logDirectory);
  // The strings must stay in the order they are added; a sorted list box would break the match
  // between list index and rows_.
  for (const newtitles::TNewTitleRow& row : rows_) list.AddString(row.text);
}

// Accepts any number, including -1 and one past the end, so callers can step off either end of the
// list without testing first.
bool TNewTitleDialog::IsTitleRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(row)].kind == TRowKind::Title;
}

// The result has one flag for each element of rows_, with headings left false even if the list box
// has them selected. The const_cast is needed because the control wrapper takes a non-const
// window.
std::vector<bool> TNewTitleDialog::SelectedRows() const {
  owl::TListBox list(const_cast<TNewTitleDialog*>(this), res::kTitleList);
  std::vector<bool> selected(rows_.size(), false);
  for (int row : list.GetSelIndexes())
    if (IsTitleRow(row)) selected[static_cast<std::size_t>(row)] = true;
  return selected;
}

// Keeps headings unselected and moves the caret to a title. The change in the number of selected
// rows tells what the user did: more means a title was added and the caret goes down, fewer means
// one was removed and it goes up, the same number means the caret merely moved.
void TNewTitleDialog::EvSelChange() {
  owl::TListBox list(this, res::kTitleList);
  for (int row : list.GetSelIndexes())
    if (!IsTitleRow(row)) list.SetSel(row, false);
  // Counted after the headings were deselected, so a click on a heading does not pass for an added
  // title.
  const int count = list.GetSelCount();
  const int caret = list.GetCaretIndex();
  const int rows = static_cast<int>(rows_.size());
  // The first title row from `from` on in the direction `step`, never above the first title row.
  auto titleFrom = [&](int from, int step) {
    if (step > 0) from = std::max(from, kFirstTitleRow);
    for (int r = from; r >= kFirstTitleRow && r < rows; r += step)
      if (IsTitleRow(r)) return r;
    return -1;
  };
  int target = -1;
  if (count > lastCount_) {
    // If row 5 was just selected and rows 6 and 7 are headings, the caret lands on row 8. After
    // the last title the search down finds nothing, and the search up from the caret stays on that
    // title.
    target = titleFrom(caret + 1, 1);  // on to the next title, ready for the next one
    if (target < 0) target = titleFrom(caret, -1);
  } else if (count < lastCount_) {
    target = titleFrom(caret - 1, -1);
    if (target < 0) target = titleFrom(caret, 1);
  } else if (!IsTitleRow(caret)) {
    // Goes on in the direction the caret was travelling: coming up from row 8 onto headings 7 and
    // 6, it ends on row 5. If there is no title that way, the search turns round.
    const int step = caret < lastCaret_ ? -1 : 1;
    target = titleFrom(std::max(caret, kFirstTitleRow), step);
    if (target < 0) target = titleFrom(caret, -step);
  } else {
    target = caret;
  }
  if (target >= 0) list.SetCaretIndex(target);
  lastCaret_ = target >= 0 ? target : caret;
  lastCount_ = count;
}

// Counts the selected title rows before any without a message number are dropped, so the limit
// applies to what the user marked. Just TooMany stops here, with `rooms` left as it was. An empty
// selection passes and yields empty text, for which the append methods do nothing.
bool TNewTitleDialog::TakeSelection(std::vector<newtitles::TSelectedRoom>& rooms) {
  const std::vector<bool> selected = SelectedRows();
  const std::size_t count = static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true));
  const TMokWriteStatus check = TMokWriter::CheckSelection(count);
  if (check == TMokWriteStatus::TooMany) {
    ShowMokMessage(*MokWriteMessage(check), messages_);
    return false;
  }
  rooms = newtitles::SelectedRooms(rows_, selected, settings_);
  return true;
}

void TNewTitleDialog::AppendToMok(const std::string& text) {
  if (text.empty()) return;
  TMokWriter writer(settings_.mokpath);
  const TMokWriteStatus status = writer.Append(text);
  if (std::optional<TMokMessage> message = MokWriteMessage(status)) ShowMokMessage(*message, messages_);
}

void TNewTitleDialog::AppendToLink(const std::string& text) {
  if (text.empty()) return;
  dosfs::TFile out = dosfs::TFile::Open(logstore::LinkFilePath(settings_.logpath), "at");
  // The chain stops at the first failure. Close is part of the test because buffered text may fail
  // to reach the disk until then.
  const bool written = out.IsOpen() && out.Write(text) && out.Close();
  if (!written) {
    win::MessageBox(messages_.GetError(msg::kErrorLinkFile), messages_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  win::MessageBox(messages_.GetText(msg::kTextLinkWritten), messages_.GetCaption(msg::kCaptionProgram),
                  win::MB_OK | win::MB_ICONEXCLAMATION);
}

void TNewTitleDialog::ReserveBodies() {
  std::vector<newtitles::TSelectedRoom> rooms;
  if (TakeSelection(rooms)) AppendToMok(newtitles::BodyBlocks(rooms));
}

void TNewTitleDialog::ReserveBPlus() {
  std::vector<newtitles::TSelectedRoom> rooms;
  if (TakeSelection(rooms)) AppendToMok(newtitles::BPlusBlocks(rooms));
}

void TNewTitleDialog::ReserveLink() {
  std::vector<newtitles::TSelectedRoom> rooms;
  if (TakeSelection(rooms)) AppendToLink(newtitles::LinkBlocks(rooms));
}

// Asks first, then applies its own limit: 799 selected titles pass, 800 are refused. The dialog
// closes at the end, but stays open with its selection after a refusal or a failed write.
void TNewTitleDialog::ReserveCancel() {
  if (win::MessageBox(messages_.GetText(msg::kTextCancelOwnMessages), messages_.GetCaption(msg::kCaptionProgram),
                      win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  const std::vector<bool> selected = SelectedRows();
  if (std::count(selected.begin(), selected.end(), true) >= 800) {
    ShowMokMessage(*MokWriteMessage(TMokWriteStatus::TooMany), messages_);
    return;
  }
  const std::vector<newtitles::TSelectedRoom> rooms = newtitles::SelectedRooms(rows_, selected, settings_);
  // A nonzero idsel makes the second user ID the one whose messages count as the member's own.
  const std::string& memberId = settings_.idsel != 0 ? settings_.user_id2 : settings_.user_id;
  bool skipped = false;
  const std::string blocks = newtitles::CancelBlocks(rooms, rows_, memberId, skipped);
  if (!blocks.empty()) {
    TMokWriter writer(settings_.mokpath);
    const TMokWriteStatus status = writer.Append(blocks);
    if (status != TMokWriteStatus::Written) {
      ShowMokMessage(*MokWriteMessage(status), messages_);
      return;
    }
  }
  // Tested before the empty case, so if all the selected titles belong to others the user learns
  // that reason and not merely that there is nothing to cancel.
  if (skipped) {
    win::MessageBox(messages_.GetError(msg::kErrorOthersNotCancelled), messages_.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  } else if (blocks.empty()) {
    win::MessageBox(messages_.GetText(msg::kTextNothingToCancel), messages_.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  CloseWindow(owl::IDCANCEL);
}

// Extends the selection to whole chains. Answers stand above the message they answer and start
// with kAnswerMark. With answers in rows 4 and 5 and their message in row 6, selecting any of the
// three selects them all.
void TNewTitleDialog::SelectChain() {
  TWaitCursor wait;
  owl::TListBox list(this, res::kTitleList);
  const auto answers = [&](int row) {
    return IsTitleRow(row) && rows_[static_cast<std::size_t>(row)].text.starts_with(newtitles::kAnswerMark);
  };
  std::vector<int> chosen;
  for (int s : list.GetSelIndexes()) {
    if (!IsTitleRow(s)) continue;
    // The run ends at a heading, at a title without the mark or at the top of the list, since
    // IsTitleRow rejects them or the mark is absent.
    for (int up = s - 1; answers(up); --up) chosen.push_back(up);
    // A title without the mark is itself the answered message, so nothing below it belongs to the
    // chain.
    if (!answers(s)) continue;
    int down = s + 1;
    for (; answers(down); ++down) chosen.push_back(down);
    if (IsTitleRow(down)) chosen.push_back(down);  // the answered message
  }
  for (int row : chosen) list.SetSel(row, true);
  // Selecting rows from code sends no selection-change notification, so the count is brought up to
  // date by hand; otherwise the next click would be compared with an old number.
  lastCount_ = list.GetSelCount();
}

void TNewTitleDialog::PutAsideNewTitles() {
  if (win::MessageBox(messages_.GetText(msg::kTextPutAsideNewTitles), messages_.GetCaption(msg::kCaptionProgram),
                      win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  // The previous backup goes first to free its name, so one earlier log is kept at most.
  dosfs::Remove(titleagent::kNewTitleBackup);
  dosfs::Rename(titleagent::kNewTitleLog, titleagent::kNewTitleBackup);
  CloseWindow(owl::IDCANCEL);
}

void TNewTitleDialog::ClearSelection() {
  // Index -1 addresses all rows of the list box at once.
  owl::TListBox(this, res::kTitleList).SetSel(-1, false);
  lastCount_ = 0;
}

void TNewTitleDialog::ToggleSelectAll() {
  owl::TListBox list(this, res::kTitleList);
  list.SetSel(-1, false);
  if (selectAllNext_) {
    // Rows are selected one by one because index -1 would take the headings too.
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
      if (IsTitleRow(row)) list.SetSel(row, true);
  }
  selectAllNext_ = !selectAllNext_;
  lastCount_ = list.GetSelCount();
}

// With senders found in the selected titles, selects the other titles by the same people as well
// and looks each of them up in the address books. With none, whether nothing is selected or no ID
// could be read, it asks for an ID in a dialog that works on the same list.
void TNewTitleDialog::SearchId() {
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Clear();
  owl::TListBox list(this, res::kTitleList);
  std::vector<std::string> ids;
  for (int row : list.GetSelIndexes()) {
    if (!IsTitleRow(row)) continue;
    std::string id = ExtractSenderId(newtitles::TitleOf(rows_[static_cast<std::size_t>(row)]), "MES");
    // Several titles by one sender give a single search and a single address line; the IDs keep
    // the order of the list.
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  if (ids.empty()) {
    if (std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_13")) {
      TEntIDDialog entry(this, *variant, list, "MES");
      entry.Execute();
      lastCount_ = list.GetSelCount();
    }
    return;
  }
  TWaitCursor wait;
  for (const std::string& id : ids) {
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
      if (IsTitleRow(row) && ExtractSenderId(newtitles::TitleOf(rows_[static_cast<std::size_t>(row)]), "MES") == id)
        list.SetSel(row, true);
    ShowAddressLines(id);
  }
  lastCount_ = list.GetSelCount();
}

// Looks through the mail groups in table order and shows the first entry whose ID matches, so a
// call adds at most one line. The first group without a path ends the table; a file that cannot be
// read or has no "!@#" line is passed over.
void TNewTitleDialog::ShowAddressLines(const std::string& id) {
  for (const TMailGroup& group : settings_.mailGroups) {
    if (group.path.empty()) break;
    const std::optional<std::string> book = titleagent::ReadWholeFile(group.path);
    if (!book) continue;
    const std::vector<std::string_view> lines = titleagent::SplitLines(*book);
    auto mark = std::find(lines.begin(), lines.end(), std::string_view("!@#"));
    if (mark == lines.end()) continue;
    // With the mark at index 3 the entries start at index 9, that is 3 + 1 + 5.
    const std::size_t first = static_cast<std::size_t>(mark - lines.begin()) + 1 + 5;  // five lines after the mark
    for (std::size_t i = first; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      // The ID starts at byte 21 and runs to the next space or the end of the line. Lines of 21
      // bytes or fewer hold no ID, and skipping them keeps empty text out of the comparison.
      if (line.size() <= 21) continue;
      const std::string_view rest = line.substr(21);
      if (rest.substr(0, rest.find(' ')) != id) continue;
      if (!idWindow_) return;
      // The user may have closed the window since the last search, so it is created again when
      // needed.
      if (!idWindow_->IsWindow()) idWindow_->Create();
      idWindow_->AddLine(line);
      return;
    }
  }
}

void TNewTitleDialog::SearchText() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_12");
  if (!variant) return;
  TScanDialog scan(this, *variant, &settings_, owl::TListBox(this, res::kTitleList), "RTN");
  scan.Execute();
}

void TNewTitleDialog::CmHelpTopic() { ShowHelpTopic(kHelpContext); }
