// The title list: construction, the first fill, the listing's redisplays and its write-back.
#include "lists/title_list_dialog.h"

#include <algorithm>
#include <map>

#include "dll/message_text.h"
#include "helpers/line_reader.h"
#include "lists/list_box_sink.h"
#include "lists/list_window_support.h"
#include "lists/listing_file.h"
#include "lists/title_lines.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "resources/template_registry.h"
#include "resources/title_list_template.h"
#include "settings/initial.h"
#include "store/log_store.h"

// Shows a captured title listing and lets the user narrow it, select in it and write it back. The
// constructor finds the room, SetupWindow fills the list through rooms_, and the later redisplays
// read the listing file again through ReadShown. Two members tie these together: fileOrder_ says
// whether the list runs in the file's order or reversed, and hidden_ holds entries the list could
// not show. WriteTitleList needs both to put the file together again, and until it runs, changes
// affect the list alone.
DEFINE_RESPONSE_TABLE(TTitleDialog, TMokDialog,
    EV_COMMAND(res::kTitleFetch, TTitleDialog::ReserveBodies),
    EV_COMMAND(res::kTitleNewest, TTitleDialog::ShowNewest),
    EV_COMMAND(res::kTitleThread, TTitleDialog::SelectThread),
    EV_COMMAND(res::kTitleRoots, TTitleDialog::SelectRoots),
    EV_COMMAND(res::kTitleFetched, TTitleDialog::SelectFetched),
    EV_COMMAND(res::kTitleKeep, TTitleDialog::KeepSelected),
    EV_COMMAND(res::kTitleDelete, TTitleDialog::DeleteSelected),
    EV_COMMAND(res::kTitleWrite, TTitleDialog::WriteTitleList),
    EV_COMMAND(res::kTitleAgain, TTitleDialog::ShowAgain),
    EV_COMMAND(res::kTitleClearSel, TTitleDialog::ClearSelection),
    EV_COMMAND(res::kTitleLink, TTitleDialog::ReserveLink),
    EV_LBN_SELCHANGE(res::kTitleList, TTitleDialog::EvSelChange),
    EV_COMMAND(res::kTitleSearchId, TTitleDialog::SearchId),
    EV_COMMAND(res::kTitleSearchText, TTitleDialog::SearchText),
    EV_COMMAND(res::kTitleBPlus, TTitleDialog::ReserveBPlus),
    EV_COMMAND(res::kTitleCancel, TTitleDialog::ReserveCancel),
    EV_COMMAND(res::kTitleSelectAll, TTitleDialog::ToggleSelectAll),
    EV_COMMAND(res::kTitleHelp, TMokDialog::CmHelp));

namespace {

constexpr long kHelpContext = 10006;

// The running application's resources come first; the program's own are the fallback when there is
// no application or it has none.
const owl::TResourceSource& Resources() {
  if (owl::TApplication* app = owl::TApplication::Current())
    if (app->Resources()) return *app->Resources();
  return res::ProgramResources();
}

}  // namespace

TTitleDialog::TTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                           const TMesInit& rooms, int forumIndex, int position, std::string label, int kind)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      list_(this, res::kTitleList),
      forumIndex_(forumIndex),
      position_(position),
      kind_(kind),
      label_(std::move(label)),
      code_(lists::ForumCodeOf(settings, forumIndex)) {
  // Just the number and the list position of each slot are copied; the other fields of rooms_ that
  // matter here are set below.
  for (std::size_t i = 0; i < kRoomSlotCount; ++i) {
    rooms_.rooms[i].number = rooms.rooms[i].number;
    rooms_.rooms[i].listPosition = rooms.rooms[i].listPosition;
  }
  rooms_.logBase = lists::CurrentLogDir(settings);
  rooms_.pattern = rooms.pattern;
  rooms_.code = code_;
  for (const TRoomSlot& slot : rooms_.rooms) {
    // A slot number of -1 ends the slots in use. When no slot has this position, room_.number
    // keeps its initial value.
    if (slot.number == -1) break;
    if (slot.listPosition == position) room_.number = slot.number;
  }
  // label_ is tested, not the parameter, which has been moved from by now.
  room_.board = std::string_view(label_).starts_with("掲");
  if (std::optional<owl::TTemplateRef> ids = DialogVariant(settings, "DIALOG_40"))
    idWindow_ = std::make_unique<TIdShowDialog>(this, *ids, &settings);
  SetHelpContext(kHelpContext);
}

TTitleDialog::~TTitleDialog() {
  // The ID window is a child of this one and is closed first, while its parent still exists.
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Close();
  DestroyWithResult(owl::IDCANCEL);
}

void TTitleDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  SetCaption(label_);
  // The menu goes in before ApplyKind, which grays some of its items.
  InstallMenu();
  ApplyKind();
  lists::TListBoxSink sink(list_);
  // LoadTitles runs first, since its status decides whether entries have to be kept aside.
  KeepHiddenEntries(LoadTitles(sink), wait);
}

void TTitleDialog::InstallMenu() {
  // The searches, the B-Plus and cancellation reservations and select-all live in the menu.
  if (std::optional<owl::TMenu> menu = Resources().FindMenu(res::kTitleMenu)) SetMenu(std::move(*menu));
}

void TTitleDialog::ApplyKind() {
  const auto disable = [this](std::initializer_list<int> ids) {
    for (int id : ids) owl::TButton(this, id).EnableWindow(false);
  };
  // Room lists and unknown kinds pass through with everything enabled. The three kinds handled
  // here lose the newest, thread and roots buttons; news also loses menu items, and topic boards
  // the fetched button.
  if (kind_ == lists::kKindNews) {
    disable({res::kTitleNewest, res::kTitleThread, res::kTitleRoots});
    if (owl::TMenu* menu = MutableMenu())
      for (int id : {res::kTitleSearchId, res::kTitleBPlus, res::kTitleCancel}) menu->GrayItem(id, true);
  } else if (kind_ == lists::kKindTopicBoard) {
    disable({res::kTitleNewest, res::kTitleThread, res::kTitleRoots, res::kTitleFetched});
  } else if (kind_ == lists::kKindBoard) {
    disable({res::kTitleNewest, res::kTitleThread, res::kTitleRoots});
  }
}

TMesStatus TTitleDialog::LoadTitles(TListSink& sink) {
  const std::string_view getTitle = lists::AreaWordsOf(kind_).getTitle;
  // Set before the list is filled, because ShowEntries and WriteTitleList rely on it later. It is
  // true for the news, topic and board kinds, whose title word is "bul", and for a room list when
  // the room is the board room or the code is "bbs".
  fileOrder_ = getTitle == "bul" || room_.number == logstore::kBoardRoom || code_ == "bbs";
  return rooms_.GetTitle(sink, position_, getTitle);
}

void TTitleDialog::KeepHiddenEntries(TMesStatus status, TWaitCursor& wait) {
  // With any other status hidden_ is left alone.
  if (status != TMesStatus::TitlesTrimmed) return;
  // The listing holds more than the list: what is not shown stays in the file at 更新.
  if (std::optional<std::vector<std::string>> entries = lists::ReadListingEntries(rooms_.titlePath))
    hidden_ = lists::SplitListing(std::move(*entries)).hidden;
  // The cursor is restored before the message box, which waits for the user.
  wait.Restore();
  const TMesNotice notice = MesStatusText(status);
  win::MessageBox(notice.text, notice.caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}

std::vector<std::string> TTitleDialog::Lines() const {
  std::vector<std::string> lines;
  const owl::TControlState* c = Control(res::kTitleList);
  if (c)
    for (const owl::TListItem& item : c->items) lines.push_back(item.text);
  return lines;
}

std::vector<int> TTitleDialog::SelectedRows() const { return list_.GetSelIndexes(); }

// The numbers identify titles across a redisplay, when row indexes no longer hold.
std::vector<std::uint32_t> TTitleDialog::SelectedNumbers() const {
  std::vector<std::uint32_t> numbers;
  for (int row : SelectedRows()) numbers.push_back(lists::LeadingNumber(list_.GetString(row)));
  return numbers;
}

void TTitleDialog::ShowEntries(const std::vector<std::string>& entries) {
  list_.ClearList();
  // Inserting at 0 reverses the order: entries 101, 102, 103 appear as 103, 102, 101. With
  // fileOrder_ they are appended and keep their order.
  for (const std::string& entry : entries) list_.InsertString(entry, fileOrder_ ? -1 : 0);
}

// Besides returning the entries to show, this renews hidden_ from the same reading, so the two
// parts always belong together. When the listing cannot be read, hidden_ keeps its former content.
std::optional<std::vector<std::string>> TTitleDialog::ReadShown() {
  std::optional<std::vector<std::string>> entries = lists::ReadListingEntries(rooms_.titlePath);
  if (!entries) return std::nullopt;
  lists::TListingSplit split = lists::SplitListing(std::move(*entries));
  hidden_ = std::move(split.hidden);
  return std::move(split.shown);
}

void TTitleDialog::ShowAgain() {
  TWaitCursor wait;
  // The selection is noted before ClearList, which would lose it. If the listing then cannot be
  // read, the list stays empty.
  const std::vector<std::uint32_t> numbers = SelectedNumbers();
  const std::set<std::uint32_t> remembered(numbers.begin(), numbers.end());
  list_.ClearList();
  std::optional<std::vector<std::string>> shown = ReadShown();
  if (!shown) return;
  ShowEntries(*shown);
  const int count = list_.GetCount();
  for (int row = 0; row < count; ++row)
    if (remembered.count(lists::LeadingNumber(list_.GetString(row)))) list_.SetSel(row, true);
}

void TTitleDialog::KeepSelected() {
  TWaitCursor wait;
  // Each selected title comes back once, in the order the listing holds it (whatever order the list
  // showed the listing in).
  std::map<std::uint32_t, int> wanted;
  // Counts selections per number, so repeated numbers are handled: with two entries 105 and one of
  // them selected, one comes back, the first in the listing.
  for (std::uint32_t n : SelectedNumbers()) ++wanted[n];
  list_.ClearList();
  std::optional<std::vector<std::string>> shown = ReadShown();
  if (!shown) return;
  std::vector<std::string> kept;
  for (std::string& entry : *shown) {
    auto it = wanted.find(lists::LeadingNumber(entry));
    if (it == wanted.end() || it->second == 0) continue;
    // Each entry kept uses up one selection of its number, and the test above skips the entry once
    // none is left.
    --it->second;
    kept.push_back(std::move(entry));
  }
  ShowEntries(kept);
}

void TTitleDialog::ShowNewest() {
  TWaitCursor wait;
  const std::vector<std::uint32_t> numbers = SelectedNumbers();
  const std::set<std::uint32_t> remembered(numbers.begin(), numbers.end());
  list_.ClearList();
  std::optional<std::vector<std::string>> shown = ReadShown();
  if (!shown) return;
  // The titles whose bodies are in the log, by the numbers of the title file's headers.
  std::set<std::uint32_t> inLog;
  dosfs::TFile titles = dosfs::TFile::Open(RoomTitleFile(), "rt");
  // When the room has no title file, first-room titles in the "patio" folder are tried. If that is
  // missing too, inLog stays empty and just the remembered titles are selected.
  if (!titles) {
    const std::string& logDir = lists::CurrentLogDir(settings_);
    titles = dosfs::TFile::Open(dosfs::Join(dosfs::Join(logDir, "patio"), code_ + ".T01"), "rt");
  }
  if (titles) {
    std::string header, skip;
    while (ReadLine(titles, header)) {
      // The number is stored before the other two lines are skipped, so a record cut short still
      // counts.
      inLog.insert(lists::LeadingNumber(header));
      if (!ReadLine(titles, skip) || !ReadLine(titles, skip)) break;
    }
  }
  // The last n titles of the listing, n the room's unread count (all of them when n is larger).
  const long total = static_cast<long>(shown->size());
  const long unread = static_cast<long>(lists::ParseParenNumber(label_));
  // With 120 titles and 5 unread, the first 115 go. With 200 unread the difference is negative and
  // max makes it 0, so all stay; with a count of 0 the list ends up empty.
  shown->erase(shown->begin(), shown->begin() + std::max(0L, total - unread));
  ShowEntries(*shown);
  const int count = list_.GetCount();
  for (int row = 0; row < count; ++row) {
    const std::string line = list_.GetString(row);
    const std::uint32_t answered = lists::ParseCommentedNumber(line);
    // Selects a title that was selected before or that comments on a message in the log. A
    // commented number of 0 means none and must not be looked up.
    if (remembered.count(lists::LeadingNumber(line)) || (answered != 0 && inLog.count(answered)))
      list_.SetSel(row, true);
  }
}

std::string TTitleDialog::RoomTitleFile() const {
  return logstore::RoomFilePath(lists::CurrentLogDir(settings_), code_, 'T', room_.number);
}

void TTitleDialog::DeleteSelected() {
  std::vector<int> rows = SelectedRows();
  // Deletes from the highest row down, because each deletion moves the rows below it up. With rows
  // 2 and 5 selected, deleting 2 first would turn 5 into 4.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list_.DeleteString(*it);
}

// Writes the hidden entries and what the list shows now. Titles removed by DeleteSelected,
// KeepSelected or ShowNewest therefore leave the file at this point, unless ShowAgain has brought
// them back.
void TTitleDialog::WriteTitleList() {
  if (lists::ShowText(msg::kTextUpdateFile, msg::kCaptionUpdateTitleList, win::MB_YESNO | win::MB_ICONQUESTION) !=
      win::IDYES)
    return;
  // The listing's own order: oldest first for rooms (the list shows them newest first), as captured
  // for board listings; the entries the list could not show stay in front.
  std::vector<std::string> lines = hidden_;
  std::vector<std::string> shown = Lines();
  // Undoes the reversal made by ShowEntries, so 103, 102, 101 on screen goes out as 101, 102, 103.
  if (!fileOrder_) std::reverse(shown.begin(), shown.end());
  lines.insert(lines.end(), shown.begin(), shown.end());
  const lists::TListingWrite written = lists::WriteListing(rooms_.titlePath, lines);
  if (written == lists::TListingWrite::BackupFailed || written == lists::TListingWrite::WriteFailed)
    lists::ShowError(msg::kErrorCannotWriteFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}

// Row -1 addresses the whole list.
void TTitleDialog::ClearSelection() { list_.SetSel(-1, false); }

void TTitleDialog::ToggleSelectAll() {
  // Follows its own flag and not the actual selection: 1 selects every row and the next call
  // clears them, whatever was picked by hand in between.
  list_.SetSel(-1, selectAll_ == 1);
  selectAll_ = selectAll_ == 1 ? 0 : 1;
}

void TTitleDialog::EvSelChange() {
  const int count = list_.GetSelCount();
  const int caret = list_.GetCaretIndex();
  const int rows = list_.GetCount();
  // Moves the caret one row on after a selection and one row back after a deselection, so repeated
  // key presses walk through the list. If the count goes from 2 to 3 at row 4, the caret goes to
  // row 5; at the last row, or at row 0 going back, it stays.
  if (caret >= 0 && count > lastSelCount_ && caret + 1 < rows) list_.SetCaretIndex(caret + 1);
  if (caret > 0 && count < lastSelCount_) list_.SetCaretIndex(caret - 1);
  // Stored last, since both tests above compare with the count of the previous event.
  lastSelCount_ = count;
}
