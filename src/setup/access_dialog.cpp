// The per-forum patrol list: room and library rows, the three room sets by mode, and the store.
#include "setup/access_dialog.h"

#include "dll/make_mok_script.h"
#include "dll/mok_message.h"
#include "dll/service_blocks.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_factory.h"
#include "mok/mok_writer.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/patrol_list_template.h"
#include "resources/room_period_template.h"
#include "settings/initial.h"
#include "setup/patrol_list_rows.h"
#include "setup/room_period_dialog.h"
#include "store/log_store.h"

using namespace res;

namespace {

// Edits working copies of one forum's three room sets and puts them into the forum's record only
// when the user stores. SetupWindow loads the copies, and a single list box then shows the rows of
// one mode at a time. Switch therefore saves the selection of the mode being left before it
// refills the list and selects the rows of the new one. CmStore takes over the last selection,
// fills or registers the record, reserves the withdrawal if asked, saves the settings and, in
// first-post mode, writes the posts.
constexpr int kScheduleFamily = 16;  // the forum's schedule dialog, DIALOG_16

}  // namespace

DEFINE_RESPONSE_TABLE(TAccessDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TAccessDialog::CmStore),
    EV_COMMAND(kPatrolListStore, TAccessDialog::CmStore),
    EV_COMMAND(kPatrolListHelp, TMokDialog::CmHelp),
    EV_COMMAND(kPatrolListAll, TAccessDialog::CmSelectAll),
    EV_COMMAND(kPatrolListSchedule, TAccessDialog::CmSchedule),
    EV_COMMAND(kPatrolListRoomPeriods, TAccessDialog::CmRoomPeriods),
    EV_BN_CLICKED(kPatrolListTitles, TAccessDialog::EvTitles),
    EV_BN_CLICKED(kPatrolListBodies, TAccessDialog::EvBodies),
    EV_BN_CLICKED(kPatrolListLibraries, TAccessDialog::EvLibraries),
    EV_BN_CLICKED(kPatrolListFirstPost, TAccessDialog::EvFirstPost));

// A row outside the table leaves code and label empty; Record then finds nothing and CmStore ends
// with its warning.
TAccessDialog::TAccessDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int row,
                             TWindowFactory* factory, TCominit* com)
    : TMokDialog(parent, std::move(templateRef), &settings), row_(row), factory_(factory), com_(com) {
  SetHelpContext(5001);
  if (row >= 0 && row < static_cast<int>(kForumCount)) {
    code_ = settings.accessTitles[static_cast<std::size_t>(row)].code;
    label_ = settings.accessTitles[static_cast<std::size_t>(row)].label;
  }
}

// The first empty code ends the search, so used records must stand without gaps at the front of
// the table. The pointer leads into the settings themselves: a change through it is a change to
// them.
TForum* TAccessDialog::Record() {
  if (code_.empty()) return nullptr;
  for (TForum& f : Settings()->forums) {
    if (f.code.empty()) break;
    if (f.code == code_) return &f;
  }
  return nullptr;
}

void TAccessDialog::SetupWindow() {
  TWaitCursor wait;
  TMokDialog::SetupWindow();
  // A forum without a record starts with all three sets zero, as the members are initialised.
  if (const TForum* f = Record()) {
    titleRooms_ = f->titleRooms;
    libRooms_ = f->libRooms;
    bodyRooms_ = f->bodyRooms;
    // The check box means "off" while the record holds "on", so the value is inverted here and
    // again in CmStore.
    owl::TCheckBox(this, kPatrolListLibraryOff).SetCheck(f->libraryOn == 0 ? 1 : 0);
  }
  SetCaption(label_);
  owl::TRadioButton(this, kPatrolListTitles).Check();
  FillRooms();
  SelectSet(titleRooms_);
}

// Each row carries its room index as item data. The sets are addressed by that index and not by
// the row's position, so the menu may leave rooms out.
void TAccessDialog::FillRooms() {
  owl::TListBox list(this, kPatrolListRows);
  list.ClearList();
  for (const patrollist::TRow& r : patrollist::RoomRows(logstore::MenuPath(Settings()->logpath, code_)))
    list.SetItemData(list.AddString(r.text), r.index);
}

void TAccessDialog::FillLibraries() {
  owl::TListBox list(this, kPatrolListRows);
  list.ClearList();
  for (const patrollist::TRow& r : patrollist::LibraryRows(logstore::LibMenuPath(Settings()->logpath, code_)))
    list.SetItemData(list.AddString(r.text), r.index);
}

// This only adds selections and clears none, so the list must have been refilled just before.
void TAccessDialog::SelectSet(const TRoomSet& set) {
  owl::TListBox list(this, kPatrolListRows);
  for (int row = 0; row < list.GetCount(); ++row) {
    const auto index = static_cast<std::size_t>(list.GetItemData(row));
    if (index < set.size() && set[index] != 0) list.SetSel(row, true);
  }
}

TRoomSet* TAccessDialog::ModeSet() {
  switch (mode_) {
    case TMode::Titles: return &titleRooms_;
    case TMode::Bodies: return &bodyRooms_;
    case TMode::Libraries: return &libRooms_;
    case TMode::FirstPost: return nullptr;
  }
  return nullptr;
}

void TAccessDialog::StoreSelection() {
  TRoomSet* set = ModeSet();
  if (!set) return;
  // Cleared first so that deselected rows drop out; an index that has no row in the list also ends
  // as 0.
  set->fill(0);
  owl::TListBox list(this, kPatrolListRows);
  for (int row : list.GetSelIndexes()) {
    const auto index = static_cast<std::size_t>(list.GetItemData(row));
    if (index < set->size()) (*set)[index] = 1;
  }
}

void TAccessDialog::Switch(TMode mode) {
  // The selection must be stored before mode_ changes, because ModeSet picks the target set by
  // mode_. Going from titles to bodies, the selected rows still belong to titleRooms_.
  if (skipStore_) {
    skipStore_ = false;
  } else {
    StoreSelection();
  }
  mode_ = mode;
  switch (mode) {
    case TMode::Titles:
      FillRooms();
      SelectSet(titleRooms_);
      break;
    case TMode::Bodies:
      FillRooms();
      SelectSet(bodyRooms_);
      break;
    case TMode::Libraries:
      FillLibraries();
      SelectSet(libRooms_);
      break;
    case TMode::FirstPost:
      FillRooms();
      // Rows chosen for first posts belong to no set, so the next switch skips the storing once.
      skipStore_ = true;
      break;
  }
}

void TAccessDialog::EvTitles() { Switch(TMode::Titles); }
void TAccessDialog::EvBodies() { Switch(TMode::Bodies); }
void TAccessDialog::EvLibraries() { Switch(TMode::Libraries); }
void TAccessDialog::EvFirstPost() { Switch(TMode::FirstPost); }

// Row -1 addresses all rows of a multiple-selection list box.
void TAccessDialog::CmSelectAll() { owl::TListBox(this, kPatrolListRows).SetSel(-1, true); }

void TAccessDialog::CmSchedule() {
  std::optional<owl::TTemplateRef> ref = DialogVariant(*Settings(), "DIALOG_" + std::to_string(kScheduleFamily));
  // Without a template, a factory or the connection object the button does nothing.
  if (!ref || !factory_ || !com_) return;
  TWindowRequest request;
  request.kind = TWindowKind::Schedule;
  request.parent = this;
  request.templateRef = *ref;
  request.index = row_;
  if (std::unique_ptr<owl::TDialog> dialog = factory_->Make(request, *Settings(), *com_)) dialog->Execute();
}

void TAccessDialog::CmRoomPeriods() {
  std::optional<owl::TTemplateRef> ref = DialogVariant(*Settings(), kRoomPeriodFamily);
  if (!ref) return;
  TSetMesDialog dialog(this, *ref, *Settings(), row_);
  dialog.Execute();
}

void TAccessDialog::CmStore() {
  // The mode on screen has not passed through Switch yet, so its selection is fetched here.
  if (mode_ != TMode::FirstPost) StoreSelection();
  TInitial& s = *Settings();
  TForum* f = Record();
  if (!f && !code_.empty()) {
    // The forum becomes registered in the first free record.
    const int slot = s.MaxForum();
    // With the table full, f stays null and the warning below follows.
    if (slot < static_cast<int>(kForumCount)) {
      f = &s.forums[static_cast<std::size_t>(slot)];
      f->code = code_;
      f->title = label_;
    }
  }
  if (!f) {
    win::MessageBox("詳細設定事項を記録出来ません", "警告", win::MB_OK | win::MB_ICONSTOP);
    CloseWindow(owl::IDCANCEL);
    return;
  }
  f->titleRooms = titleRooms_;
  f->libRooms = libRooms_;
  f->bodyRooms = bodyRooms_;
  f->libraryOn = owl::TCheckBox(this, kPatrolListLibraryOff).GetCheck() == owl::TCheckBox::BF_CHECKED ? 0 : 1;

  // The question is asked only when the box is checked, since && stops at the first false operand.
  if (owl::TCheckBox(this, kPatrolListQuit).GetCheck() == owl::TCheckBox::BF_CHECKED &&
      win::MessageBox("このフォーラムを退会しますか？", "確認", win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    // The block is appended before the settings are saved. If that fails, the dialog stays open
    // and Save is not reached, though the record in memory already holds the new sets.
    if (TMokWriter(s.mokpath).Append(serviceblock::ForumQuit(code_)) != TMokWriteStatus::Written) {
      win::MessageBox("ＭＯＫファイルが作成できません", "警告", win::MB_OK | win::MB_ICONSTOP);
      return;
    }
  }
  // A failed save is reported but does not stop the rest: first posts are still written and the
  // dialog closes.
  if (!s.Save()) {
    win::MessageBox(s.inipath + texts_.GetError(msg::kErrorSettingsSave), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  // The list box is read for the chosen rooms, so this has to run before the window closes.
  if (mode_ == TMode::FirstPost) WriteFirstPosts();
  CloseWindow(owl::IDOK);
}

void TAccessDialog::WriteFirstPosts() {
  owl::TListBox list(this, kPatrolListRows);
  const std::vector<int> rows = list.GetSelIndexes();
  if (rows.empty()) return;
  for (int row : rows) {
    // The row's room comes from the menu's rows, already checked to be 1-20 or the board.
    const int index = static_cast<int>(list.GetItemData(row));
    // Item data counts from 0 and the writer's room from 1: index 4 is written as room 5.
    TMakeMokScript writer(*Settings(), row_, index + 1);
    const TPostStatus status = index == patrollist::kBoardIndex ? writer.MakeBoard() : writer.MakeMes();
    // The first row that fails ends the loop and the editor is not started; rows before it have
    // already been written. Some statuses have no message and end it silently.
    if (status == TPostStatus::Written) continue;
    if (std::optional<TMokMessage> m = PostMessageOf(status)) ShowMokMessage(*m, texts_);
    return;
  }
  // Reached only after every selected row was written.
  LaunchProgram(Settings()->editpath, dosfs::Join(Settings()->mokpath, "mok."), false);
}
