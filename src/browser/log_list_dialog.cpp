// The log browser list: building and showing the list, its rows and marks, the selection, the
// reports of the readers and the list's end.
#include "browser/log_list_dialog.h"

#include <algorithm>

#include "store/header_lines.h"
#include "browser/caret_follow.h"
#include "browser/title_file_marks.h"
#include "browser/unread_position.h"
#include "dll/request_codes.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/log_list_template.h"
#include "settings/initial.h"

namespace {

// Shows the messages of one log as list rows and keeps their read state while readers report back.
// SetupWindow calls Build, which settles the title file's path, has BuildTitleFile work on index_
// and passes the lines to FillList; there each row is tied to its record through its item data.
// Reports arrive in EvListUserCommand and change the selection, or the flags in index_ together
// with the marks on the rows. CleanupWindow does the closing work once, guarded by finished_.
constexpr std::size_t kMarkSize = 2;  // every list line begins with a two-byte mark
constexpr std::string_view kCurrent = "★";
constexpr std::string_view kRead = "・";
constexpr std::string_view kUnread = "　";

}  // namespace

DEFINE_RESPONSE_TABLE(TBroListDialog, TMokDialog,
    EV_COMMAND(res::kListView, TBroListDialog::ViewSelected),
    EV_LBN_DBLCLK(res::kListBox, TBroListDialog::ViewSelected),
    EV_COMMAND(res::kListQuit, TBroListDialog::CloseList),
    EV_COMMAND(res::kListLatest, TBroListDialog::SelectLatestBatch),
    EV_COMMAND(res::kListTree, TBroListDialog::OpenCommentTree),
    EV_COMMAND(res::kListThreadRoots, TBroListDialog::ShowThreadRoots),
    EV_COMMAND(res::kListShowAll, TBroListDialog::ShowAllAgain),
    EV_COMMAND(res::kListClearSelection, TBroListDialog::ClearAllSelection),
    EV_COMMAND(res::kListFindInBodies, TBroListDialog::FindInBodies),
    EV_COMMAND(res::kListKeep, TBroListDialog::KeepSelectedLines),
    EV_COMMAND(res::kListDelete, TBroListDialog::DeleteSelectedLines),
    EV_COMMAND(res::kListUpdate, TBroListDialog::UpdateLog),
    EV_LBN_SELCHANGE(res::kListBox, TBroListDialog::FollowCaret),
    EV_COMMAND(res::kListFindSenders, TBroListDialog::FindSenders),
    EV_COMMAND(res::kListFindText, TBroListDialog::FindText),
    EV_COMMAND(res::kListCompress, TBroListDialog::CompressLog),
    EV_COMMAND(res::kListTransfer, TBroListDialog::TransferLog),
    EV_COMMAND(res::kListRegister, TBroListDialog::RegisterSenders),
    EV_COMMAND(res::kListCancelOwn, TBroListDialog::ReserveCancellation),
    EV_COMMAND(res::kListMemorise, TBroListDialog::MemoriseSelected),
    EV_COMMAND(res::kListEndMemorise, TBroListDialog::EndMemorise),
    EV_COMMAND(res::kListHelp, TMokDialog::CmHelp),
    EV_WM_RBUTTONDOWN(TBroListDialog::MakeTopCurrent),
    EV_MESSAGE(owl::WM_USER, TBroListDialog::EvListUserCommand));

// roomNumber_ is declared before area_ and so is ready when area_ is initialised: room 21 is "BUL"
// whatever area the opener passed.
TBroListDialog::TBroListDialog(owl::TTemplateRef templateRef, TInitial& settings, TLogListArgs args,
                               TWindowOpener opener)
    : TMokDialog(nullptr, std::move(templateRef), &settings),
      settings_(settings),
      opener_(opener),
      forumIndex_(args.forumIndex),
      roomPath_(args.roomPath),
      roomNumber_(RoomNumberOf(args.roomPath)),
      caption_(std::move(args.caption)),
      bodyPath_(std::move(args.bodyPath)),
      area_(roomNumber_ == 21 ? std::string("BUL") : std::move(args.area)),
      list_(this, res::kListBox) {
  // Each list takes its own number from the shared counter. It goes into the names of the reader
  // file and the temporary title file, so it must be set before either name is made.
  instance_ = settings_.browserCount++;
  readerFile_ = ReaderFileName(WorkDirectory(), instance_, sequence_);
  // Without a matching template idWindow_ stays null.
  if (std::optional<owl::TTemplateRef> ids = DialogVariant(settings_, "DIALOG_40")) {
    idWindow_ = std::make_unique<TIdShowDialog>(this, *ids, &settings_);
  }
  // Set before the window is built, because Build hands index_ to BuildTitleFile.
  index_.lastReadNumber = LastReadNumber(settings_.unread, ForumCode(), roomNumber_);
  treePicks_.assign(static_cast<std::size_t>(kMaxTitleRecords) + 1, 0);
  SetHelpContext(10018);
}

// Destroy is called while the object is still a TBroListDialog; from the base destructor a virtual
// call would no longer reach this class's CleanupWindow.
TBroListDialog::~TBroListDialog() { Destroy(owl::IDCANCEL); }

std::string TBroListDialog::WorkDirectory() const { return settings_.workpath; }

std::string TBroListDialog::ForumCode() const {
  // A slot outside the forum table gives an empty code instead of reading past the array.
  if (forumIndex_ < 0 || forumIndex_ >= static_cast<int>(kForumCount)) return {};
  return settings_.forums[static_cast<std::size_t>(forumIndex_)].code;
}

// The state is read from the check box at each call, not kept in a field. The cast is there
// because the control wrapper takes a non-const parent.
bool TBroListDialog::Memorising() const {
  return owl::TCheckBox(const_cast<TBroListDialog*>(this), res::kListMemorising).GetCheck() == owl::TCheckBox::BF_CHECKED;
}

// ---- set-up ----

void TBroListDialog::SetupWindow() {
  TWaitCursor wait;
  TMokDialog::SetupWindow();
  // The menu has to be in place before ApplyAreaRules, which grays items in it.
  if (owl::TApplication* app = App(); app && app->Resources()) {
    if (std::optional<owl::TMenu> menu = app->Resources()->FindMenu(res::kLogListMenu)) SetMenu(std::move(*menu));
  }
  if (settings_.classIcon != 0) SetIcon(settings_.classIcon);
  SetCaption(caption_);
  Build();
  ApplyAreaRules();
}

void TBroListDialog::Build() {
  // The current log path wins over the general one when it is set.
  const std::string& logDir = settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath;
  location_.area = area_;
  location_.bodyPath = bodyPath_;
  location_.kept = KeepsTitleFile(area_);
  location_.titlePath = location_.kept ? KeptTitlePath(area_, logDir, ForumCode(), roomPath_, bodyPath_)
                                       : TemporaryTitlePath(WorkDirectory(), instance_);
  const TTitleBuild build = BuildTitleFile(location_, index_);
  // A failed build leaves an empty list and one error box, and newestFirst_ keeps its value.
  if (build.status != TTitleStatus::Ok) {
    owl::TListBox(this, res::kListBox).ClearList();
    ErrorBox(ErrorTextOf(build.status));
    return;
  }
  // Only a warning: the messages that were taken in are still listed.
  if (build.overflow) ErrorBox(msg::kErrorTooManyMessages);
  FillList(build.listLines, build.listRecords);
  // InBodyOrder relies on this to know which way the rows run.
  newestFirst_ = !ListsInFileOrder(area_);
}

void TBroListDialog::FillList(const std::vector<std::string>& lines, const std::vector<int>& records) {
  owl::TListBox list(this, res::kListBox);
  list.ClearList();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = list.AddString(lines[i]);
    // The two vectors run in parallel, so records needs an entry for every line. The record is
    // stored under the row AddString returned, and rows can later be found by record whatever
    // their position.
    list.SetItemData(row, records[i]);
  }
  lastSelection_ = 0;
}

void TBroListDialog::ApplyAreaRules() {
  struct TRule {
    std::vector<std::string_view> areas;
    std::vector<int> buttons;
    std::vector<int> items;
  };
  using namespace res;
  // An area missing from the table, such as "MES", keeps all its buttons and menu items. The rules
  // only disable and never enable again, so they suit a window that has just been set up.
  static const TRule kRules[] = {
      {{"MAIL"}, {kListLatest, kListThreadRoots, kListTree}, {kListFindText, kListCompress}},
      {{"NEWS"}, {kListLatest, kListThreadRoots, kListTree}, {kListFindSenders, kListCompress}},
      {{"BUL", "TPB", "PARTY"}, {kListLatest, kListThreadRoots, kListTree}, {}},
      {{"TPC", "NWS"}, {kListLatest, kListThreadRoots, kListTree}, {kListFindSenders}},
      {{"INE"}, {kListThreadRoots, kListTree}, {}},
      {{"CLIP"}, {kListLatest, kListThreadRoots, kListTree}, {kListFindSenders, kListCompress}},
      {{"BILL"}, {kListLatest, kListThreadRoots, kListTree}, {kListFindSenders, kListFindText, kListCompress}},
  };
  for (const TRule& rule : kRules) {
    if (std::find(rule.areas.begin(), rule.areas.end(), area_) == rule.areas.end()) continue;
    for (int id : rule.buttons) owl::TControl(this, id).EnableWindow(false);
    // Without a menu only the buttons are disabled.
    if (owl::TMenu* menu = MutableMenu()) {
      for (int id : rule.items) menu->GrayItem(id, true);
    }
  }
}

// ---- rows ----

int TBroListDialog::RecordOf(int row) const {
  return static_cast<int>(owl::TListBox(const_cast<TBroListDialog*>(this), res::kListBox).GetItemData(row));
}

std::string TBroListDialog::TextOf(int row) const {
  const std::string line = owl::TListBox(const_cast<TBroListDialog*>(this), res::kListBox).GetString(row);
  // A line shorter than the mark gives an empty text, since substr would throw on a start past the
  // end.
  return line.size() >= kMarkSize ? line.substr(kMarkSize) : std::string();
}

std::string TBroListDialog::MarkOf(int row) const {
  const std::string line = owl::TListBox(const_cast<TBroListDialog*>(this), res::kListBox).GetString(row);
  return line.substr(0, std::min(line.size(), kMarkSize));
}

// The mark is changed inside the row's text rather than by removing and adding the row, so item
// data and selection stay. A missing list, a row out of range or a line too short for a mark is
// passed over.
void TBroListDialog::SetMark(int row, std::string_view mark) {
  owl::TControlState* list = MutableControl(res::kListBox);
  if (!list || row < 0 || row >= static_cast<int>(list->items.size())) return;
  std::string& text = list->items[static_cast<std::size_t>(row)].text;
  if (text.size() >= kMarkSize) text.replace(0, kMarkSize, mark);
}

int TBroListDialog::NumberOf(int row) const { return MessageNumberOf(TextOf(row)); }

// Searches row by row, since positions and record numbers need not agree; -1 when no row shows the
// record.
int TBroListDialog::RowOfRecord(int record) const {
  const int rows = owl::TListBox(const_cast<TBroListDialog*>(this), res::kListBox).GetCount();
  for (int row = 0; row < rows; ++row) {
    if (RecordOf(row) == record) return row;
  }
  return -1;
}

std::vector<int> TBroListDialog::InBodyOrder(std::vector<int> rows) const {
  std::sort(rows.begin(), rows.end());
  // Rows 2, 0 and 5 sort to 0, 2, 5; in a newest-first list the oldest is lowest down, so they
  // become 5, 2, 0.
  if (newestFirst_) std::reverse(rows.begin(), rows.end());
  return rows;
}

std::vector<long> TBroListDialog::OffsetsWithEnd() const {
  // One entry more than there are messages, so the last one also has an offset after it: count 3
  // gives four entries. index_.offsets must be at least that long.
  return std::vector<long>(index_.offsets.begin(), index_.offsets.begin() + index_.count + 1);
}

// ---- selection ----

void TBroListDialog::ClearAllSelection() {
  // Row -1 addresses all rows of a multiple-selection list box.
  owl::TListBox(this, res::kListBox).SetSel(-1, false);
  lastSelection_ = 0;
}

void TBroListDialog::FollowCaret() {
  owl::TListBox list(this, res::kListBox);
  FollowSelectionCaret(list, lastSelection_);
}

void TBroListDialog::SelectLatestBatch() {
  owl::TListBox list(this, res::kListBox);
  for (int row = 0; row < list.GetCount(); ++row) {
    // Adds to the selection; rows already selected stay so.
    if (BatchNumberOf(TextOf(row)) == index_.batchNumber) list.SetSel(row, true);
  }
  // A selection set by code sends no LBN_SELCHANGE, so FollowCaret does not run and the count is
  // brought up to date here.
  lastSelection_ = list.GetSelCount();
}

// ---- the readers' reports ----

owl::LRESULT TBroListDialog::EvListUserCommand(owl::WPARAM code, owl::LPARAM value) {
  // The meaning of value depends on the code: a message number for the toggle and current
  // requests, a body offset for the read report, unused for viewing the picks. Unknown codes are
  // ignored.
  switch (code) {
    case request::UM_LIST_TOGGLE: ToggleNumber(static_cast<int>(value)); break;
    case request::UM_LIST_CURRENT: MakeCurrent(static_cast<int>(value)); break;
    case request::UM_LIST_VIEW_PICKED:
      // Set only around this call, so ViewSelected started by its command or a double click runs
      // with it false.
      picksMode_ = true;
      ViewSelected();
      picksMode_ = false;
      break;
    case request::UM_LIST_READ_AT: MarkReadAt(static_cast<long>(value)); break;
    default: break;
  }
  return 0;
}

// The first pass clears the first selected row with this number and ends; only when none is
// selected does the second pass select every row that has it. If rows 2 and 6 share a number and
// both are selected, one call clears row 2, the next clears row 6 and a third selects both.
void TBroListDialog::ToggleNumber(int number) {
  owl::TListBox list(this, res::kListBox);
  const int rows = list.GetCount();
  for (int row = 0; row < rows; ++row) {
    if (list.GetSel(row) == 1 && NumberOf(row) == number) {
      list.SetSel(row, false);
      return;
    }
  }
  for (int row = 0; row < rows; ++row) {
    if (NumberOf(row) == number) list.SetSel(row, true);
  }
}

void TBroListDialog::MakeCurrent(int number) {
  if (!HasMessageNumbers(area_)) return;
  owl::TListBox list(this, res::kListBox);
  const int rows = list.GetCount();
  for (int row = 0; row < rows; ++row) {
    // The old star is taken off first, and its row falls back to the read or unread mark according
    // to its record's flag. The range test on the record guards the access to readFlags.
    if (MarkOf(row) != kCurrent) continue;
    const int record = RecordOf(row);
    const bool read = record >= 0 && record < index_.count && index_.readFlags[static_cast<std::size_t>(record)];
    SetMark(row, read ? kRead : kUnread);
  }
  // Kept even if no row shows the number.
  index_.lastReadNumber = number;
  for (int row = 0; row < rows; ++row) {
    const int record = RecordOf(row);
    if (record < 0 || record >= index_.count || index_.numbers[static_cast<std::size_t>(record)] != number) continue;
    SetMark(row, kCurrent);
    // The current message also counts as read, so its row gets the read mark when the star moves
    // on.
    index_.readFlags[static_cast<std::size_t>(record)] = true;
  }
}

void TBroListDialog::MarkReadAt(long offset) {
  // MAIL is let in besides the areas with message numbers, since this report goes by offset.
  if (!HasMessageNumbers(area_) && area_ != "MAIL") return;
  const auto begin = index_.offsets.begin();
  const auto end = begin + index_.count;
  // The binary search needs the offsets in ascending order. Only an exact start counts: with 0,
  // 400 and 900, offset 400 is record 1, while 500 lands on 900 and is dropped.
  const auto at = std::lower_bound(begin, end, offset);
  if (at == end || *at != offset) return;
  const int record = static_cast<int>(at - begin);
  // The flag is set before the row is looked up, so a record without a row is still remembered as
  // read.
  index_.readFlags[static_cast<std::size_t>(record)] = true;
  const int row = RowOfRecord(record);
  if (row < 0) return;
  const std::string mark = MarkOf(row);
  // The star outranks the read mark and stays.
  if (mark != kCurrent && mark != kRead) SetMark(row, kRead);
}

void TBroListDialog::MakeTopCurrent() {
  // Row 0 is used whichever way the list is ordered; an empty list has no number to take.
  if (owl::TListBox(this, res::kListBox).GetCount() > 0) MakeCurrent(NumberOf(0));
}

// ---- the end ----

void TBroListDialog::CloseList() { CloseWindow(owl::IDCANCEL); }

void TBroListDialog::CleanupWindow() {
  // The destructor calls Destroy even after the window was closed, so the flag keeps the closing
  // work to one run.
  if (!finished_) {
    finished_ = true;
    // The readers, trees and the ID window are owned windows: they have gone already, so no reader
    // file is removed under an open reader.
    if (!location_.kept && !location_.titlePath.empty()) dosfs::Remove(location_.titlePath);
    for (const std::string& file : madeFiles_) dosfs::Remove(file);
    if (!location_.titlePath.empty() && index_.count > 0 &&
        WriteReadMarks(area_, location_.titlePath, index_) != TTitleStatus::Ok) {
      ErrorBox(msg::kErrorTitleFileCreate);
    }
  }
  TMokDialog::CleanupWindow();
}

// ---- boxes ----

int TBroListDialog::Notice(int text, unsigned flags, int caption, std::string_view more) {
  // The extra text is appended with no separator, so the caller supplies any blank or line break.
  // The result is the message box's answer.
  return win::MessageBox(texts_.GetText(text) + std::string(more), texts_.GetCaption(caption), flags);
}

// Works like Notice but takes its text from the error table, so the same number names a different
// message in each.
int TBroListDialog::ErrorBox(int error, unsigned flags, int caption, std::string_view more) {
  return win::MessageBox(texts_.GetError(error) + std::string(more), texts_.GetCaption(caption), flags);
}
