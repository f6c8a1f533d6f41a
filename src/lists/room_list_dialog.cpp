// The room list of a forum: its fill from the forum's files, the new-room test by the stamps, and
// what a picked row opens or reserves.
#include "lists/room_list_dialog.h"

#include "dll/make_mok_script.h"
#include "dll/message_text.h"
#include "dll/mok_message.h"
#include "lists/library_list_dialog.h"
#include "lists/list_window_support.h"
#include "lists/title_lines.h"
#include "lists/title_list_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_factory.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"
#include "resources/room_list_template.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "store/log_store.h"

// Fills one list box from the forum's room files and turns a picked row into a window, a post or
// an outside program. AimReader points rooms_ at a forum, GetMes or GetLib fills its slots, and
// FillRooms notes in each shown slot the row it got; Pick goes from row back to slot by that
// number, so a refill has to renumber. The viewer check box decides which files count and is
// mirrored in settings_.viewer. stamps_ tells new rooms from read ones; marking as read refills
// this list and the main one, then closes the window.
DEFINE_RESPONSE_TABLE(TMesDialog, TMokDialog,
    EV_COMMAND(res::kRoomClose, TMesDialog::CmClose),
    EV_COMMAND(owl::IDCANCEL, TMesDialog::CmClose),
    EV_LBN_SELCHANGE(res::kRoomList, TMesDialog::Pick),
    EV_CHILD_NOTIFY_ALL_CODES(res::kRoomViewer, TMesDialog::ViewerToggled),
    EV_COMMAND(res::kRoomMarkRead, TMesDialog::MarkRead),
    EV_COMMAND(res::kRoomShowAll, TMesDialog::ShowAllRooms),
    EV_COMMAND(res::kRoomShowNew, TMesDialog::ShowNewRooms),
    EV_COMMAND(res::kRoomHelp, TMokDialog::CmHelp));

namespace {

constexpr long kHelpContext = 10001;
constexpr std::string_view kOpeningEntry = "オープニングメッセージ";
constexpr std::string_view kAnnouncementEntry = "お知らせ";
constexpr std::string_view kBoardMark = "掲";

// Tests by opening the file for reading; an empty path counts as no file.
bool IsFile(const std::string& path) { return !path.empty() && dosfs::TFile::Open(path, "rb").IsOpen(); }

}  // namespace

TMesDialog::TMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                       owl::TListBox* mainList, int forumIndex, TWindowFactory* factory, TCominit* com)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      mainList_(mainList),
      list_(this, res::kRoomList),
      childWindows_(std::make_unique<TWindowRegist>()),
      factory_(factory),
      com_(com),
      forumIndex_(forumIndex),
      libraryView_(settings.libraryView) {
  // Has to come before the stamps are loaded, because Code() reads the code that AimReader puts
  // into rooms_.
  AimReader(forumIndex);
  stamps_.Load(settings, Code());
  SetHelpContext(kHelpContext);
}

TMesDialog::~TMesDialog() {
  // The window ends first, while the members still exist; the child windows go next, before any
  // other member is destroyed.
  DestroyWithResult(owl::IDCANCEL);
  childWindows_.reset();
}

void TMesDialog::AimReader(int index) {
  // Moves the whole window to that forum, not just the reader: later calls that use forumIndex_ or
  // Code() follow it.
  forumIndex_ = index;
  rooms_.logBase = lists::CurrentLogDir(settings_);
  rooms_.code = lists::ForumCodeOf(settings_, index);
  rooms_.ownFolder = lists::OwnsRoomFolder(settings_, index);
}

void TMesDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  list_.ClearList();
  if (forumIndex_ >= 0 && forumIndex_ < static_cast<int>(kForumCount))
    SetCaption(settings_.forums[static_cast<std::size_t>(forumIndex_)].title);
  owl::TCheckBox viewer(this, res::kRoomViewer);
  if (libraryView_) {
    viewer.Uncheck();
    viewer.EnableWindow(false);
    // The library view takes its slots from GetLib and returns early, so the room fill and the
    // browser buttons below do not apply to it.
    const TMesStatus status = rooms_.GetLib(0, 0);
    FillLibraries();
    if (status == TMesStatus::NoLibMenu) {
      // The normal cursor comes back before the box waits for an answer.
      wait.Restore();
      const TMesNotice notice = MesStatusText(status);
      win::MessageBox(notice.text, notice.caption, win::MB_OK | win::MB_ICONSTOP);
    }
    return;
  }
  rooms_.GetMes();
  owl::TRadioButton(this, settings_.browser ? res::kRoomBuiltIn : res::kRoomOutside).Check();
  // Must be set before FillRooms, which reads the box and writes its state back to
  // settings_.viewer; otherwise the stored choice would be replaced by whatever the box happened
  // to show.
  viewer.SetCheck(settings_.viewer ? owl::TCheckBox::BF_CHECKED : owl::TCheckBox::BF_UNCHECKED);
  FillRooms(TFill::Viewer);
}

void TMesDialog::FillLibraries() {
  list_.ClearList();
  for (const TRoomSlot& slot : rooms_.rooms) {
    // The slots are filled from the front and number -1 marks the first unused one; the other
    // loops over rooms_.rooms stop the same way.
    if (slot.number == -1) break;
    list_.InsertString(slot.label, -1);
  }
}

bool TMesDialog::IsNewRoom(int slot) const {
  std::string body;
  // The last argument picks the file: 1 for the room's body file, 0 for its title listing.
  rooms_.GetFileName(slot, body, 1);
  return stamps_.IsNew(Code(), rooms_.rooms[static_cast<std::size_t>(slot)].number, body);
}

void TMesDialog::FillRooms(TFill fill) {
  // Old positions go first. A room left out of this fill would otherwise keep its former row, and
  // Pick could open it in place of the room now shown there.
  for (TRoomSlot& slot : rooms_.rooms) slot.listPosition = -1;
  list_.ClearList();
  const bool logs = owl::TCheckBox(this, res::kRoomViewer).GetCheck() == owl::TCheckBox::BF_CHECKED;
  settings_.viewer = logs;
  owl::TButton(this, res::kRoomMarkRead).EnableWindow(logs);
  owl::TButton(this, res::kRoomShowNew).EnableWindow(logs && settings_.listflag);
  owl::TButton(this, res::kRoomShowAll).EnableWindow(logs && settings_.listflag);
  // NewOnly filters in any case, Viewer only when listflag is set, and AllLogs not at all.
  const bool newOnly = fill == TFill::NewOnly || (fill == TFill::Viewer && settings_.listflag);

  // Counts shown rows, not slots: if slots 0 and 2 have files and slot 1 has none, they get rows 0
  // and 1 and slot 1 stays at -1.
  std::int16_t row = 0;
  for (int i = 0; i < static_cast<int>(kRoomSlotCount); ++i) {
    TRoomSlot& slot = rooms_.rooms[static_cast<std::size_t>(i)];
    if (slot.number == -1) break;
    std::string file;
    rooms_.GetFileName(i, file, logs ? 1 : 0);
    if (!IsFile(file)) continue;
    if (logs && newOnly && !IsNewRoom(i)) continue;
    list_.InsertString(slot.label, -1);
    slot.listPosition = row++;  // also for title listings: the title list finds its room by it
  }
  // The extra entries belong to the title view. They follow the rooms and have no slot, so Pick
  // knows them by their text.
  if (logs) return;
  if (Code() == "bbs" || logstore::IsTopicForum(rooms_.logBase, Code())) return;
  const std::string folder = logstore::ForumFolder(rooms_.logBase, Code());
  if (IsFile(dosfs::Join(folder, Code() + ".ann"))) list_.InsertString(kAnnouncementEntry, -1);
  list_.InsertString(kOpeningEntry, -1);
}

void TMesDialog::ViewerToggled(unsigned) { FillRooms(TFill::Viewer); }
void TMesDialog::ShowNewRooms() { FillRooms(TFill::NewOnly); }
void TMesDialog::ShowAllRooms() { FillRooms(TFill::AllLogs); }

// With neither button checked the setting stays as it is; SetupWindow checks neither in the
// library view.
void TMesDialog::StoreBrowserChoice() {
  if (owl::TRadioButton(this, res::kRoomBuiltIn).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    settings_.browser = true;
  } else if (owl::TRadioButton(this, res::kRoomOutside).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    settings_.browser = false;
  }
}

void TMesDialog::Pick() {
  const std::vector<int> rows = list_.GetSelIndexes();
  if (rows.empty()) return;
  const int row = rows.front();
  const std::string line = list_.GetString(row);
  list_.SetSel(row, false);  // picked: the next click picks again
  StoreBrowserChoice();
  // The order of these tests matters. The library view comes first because its rows are not rooms,
  // and the post box comes before the extra entries, so that picking one of those with the box
  // checked opens nothing.
  if (libraryView_) {
    OpenLibrary(row, line);
  } else if (owl::TCheckBox(this, res::kRoomPost).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    ReservePost(row, line);
  } else if (line == kOpeningEntry) {
    OpenReaderView(std::string(kOpeningEntry), dosfs::Join(rooms_.logBase, Code() + ".FRM"));
  } else if (line == kAnnouncementEntry) {
    OpenReaderView(std::string(kAnnouncementEntry),
                   dosfs::Join(logstore::ForumFolder(rooms_.logBase, Code()), Code() + ".ann"));
  } else if (settings_.viewer) {
    // The row is not a slot index once rooms have been left out, so the slot is found by the
    // position FillRooms stored.
    for (int i = 0; i < static_cast<int>(kRoomSlotCount); ++i) {
      const TRoomSlot& slot = rooms_.rooms[static_cast<std::size_t>(i)];
      if (slot.number == -1) break;
      if (slot.listPosition == row) return OpenRoomLog(i, line);
    }
    // No room stands at that row (the list changed meanwhile): nothing opens.
  } else {
    OpenTitleList(row, line);
  }
}

void TMesDialog::ReservePost(int row, const std::string& line) {
  int room = 0;
  // The board is known by the first character of its label and needs no slot; other rows get their
  // room from the slot at that position.
  if (std::string_view(line).starts_with(kBoardMark)) {
    room = logstore::kBoardRoom;
  } else {
    for (const TRoomSlot& slot : rooms_.rooms) {
      if (slot.number == -1) break;
      if (slot.listPosition == row) room = slot.number;
    }
    if (room == 0) return;  // an extra entry, or a row no room stands at: no post
    // Posts to numbered rooms take 1 to 20. The board's number gets here only from a slot whose
    // label lacks the board mark, and is refused too.
    if (room < 1 || room > 20) {
      lists::ShowError(msg::kErrorRoomNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
      return;
    }
  }
  // The post goes to the forum this window shows, found by its code among the patrol entries.
  TMakeMokScript post(settings_, TMakeMokScript::EntryOf(settings_, Code()), room);
  // The board has its own script; any other room is posted as a forum message when the forum has
  // its own folder, and as a patio message when it has not.
  const TPostStatus status =
      room == logstore::kBoardRoom ? post.MakeBoard() : (rooms_.ownFolder ? post.MakeMes() : post.MakePatio());
  // A status with a message shows it and leaves the list open, without starting the editor.
  if (std::optional<TMokMessage> box = PostMessageOf(status)) {
    ShowMokMessage(*box);
    return;
  }
  LaunchProgram(settings_.editpath, dosfs::Join(settings_.mokpath, "mok."), false);
  CloseWindow(owl::IDCANCEL);
}

void TMesDialog::OpenRoomLog(int slot, const std::string& line) {
  std::string body;
  rooms_.GetFileName(slot, body, 1);
  // With the outside viewer chosen, the body file goes to that program and neither the factory nor
  // a template is needed.
  if (!settings_.browser) {
    LaunchProgram(settings_.viewpath, body, true);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_28");
  if (!variant || !factory_ || !com_) return;
  bool patio = false;
  // The forum counts as a patio when its code stands in the patio table; blank entries are passed
  // over so that they cannot match an empty code.
  for (const TAreaEntry& area : settings_.patio) patio = patio || (!area.code.empty() && area.code == Code());
  TWindowRequest request;
  request.kind = TWindowKind::LogList;
  request.templateRef = *variant;
  request.index = forumIndex_;
  request.roomPath = {rooms_.rooms[static_cast<std::size_t>(slot)].number, 0, 0, 0, 0};
  request.title = line;
  request.path = body;
  request.area = patio ? "PATIO" : "MES";
  childWindows_->Open(factory_->Make(request, settings_, *com_));
}

void TMesDialog::OpenReaderView(const std::string& title, const std::string& path) {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_25");
  if (!variant || !factory_ || !com_) return;
  TWindowRequest request;
  request.kind = TWindowKind::Reader;
  request.templateRef = *variant;
  request.index = forumIndex_;
  request.title = title;
  request.path = path;
  request.area = "EDIT";
  childWindows_->Open(factory_->Make(request, settings_, *com_));
}

void TMesDialog::OpenTitleList(int row, const std::string& line) {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_2");
  if (!variant) return;
  // The registry takes over the new window. It gets both the row and rooms_, since the row means
  // something only together with the positions stored there.
  childWindows_->Open(
      std::make_unique<TTitleDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, row, line, lists::kKindRoom));
}

void TMesDialog::OpenLibrary(int row, const std::string& line) {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_11");
  if (!variant) return;
  childWindows_->Open(
      std::make_unique<TLibDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, row, line, factory_, com_));
}

// The wildcard covers the extensions that begin with M, so one call marks the body files of many
// rooms.
void TMesDialog::MarkRead() { MarkReadBy(rooms_.pattern + ".M??"); }

void TMesDialog::MarkReadBy(const std::string& pattern) {
  TWaitCursor wait;
  // On failure neither list is refilled and the window stays open.
  if (!stamps_.Record(settings_, pattern)) {
    wait.Restore();
    lists::ShowError(msg::kErrorTooManyRooms, msg::kCaptionError, win::MB_OK | win::MB_ICONHAND);
    return;
  }
  // Has to run before CloseWindow, because it reads the check box and fills the list.
  FillRooms(TFill::Viewer);
  RebuildUnreadMainList();
  CloseWindow(owl::IDCANCEL);
}

void TMesDialog::RebuildUnreadMainList() {
  // Without a main list the forums keep their positions too, since nothing is refilled.
  if (!mainList_) return;
  for (TForum& f : settings_.forums) f.listPosition = -1;
  mainList_->ClearList();
  std::int16_t row = 0;
  for (int i = 0; i < static_cast<int>(kForumCount); ++i) {
    TForum& f = settings_.forums[static_cast<std::size_t>(i)];
    if (f.code.empty()) break;
    // A forum with result 0 is left out and uses up no row: if slot 1 of slots 0 to 2 is left out,
    // slot 2 gets row 1.
    if (upkeep::CheckMesTimeStamp(settings_, i) == 0) continue;
    mainList_->InsertString(f.title, -1);
    f.listPosition = row++;
  }
}

void TMesDialog::CmClose() {
  // Reads the radio buttons, so it must come before the window closes.
  StoreBrowserChoice();
  stamps_.WriteBack(settings_);
  CloseWindow(owl::IDCANCEL);
}

// Changes the settings in memory only. A slot with an empty code loses the loaded stamps but keeps
// its flags; otherwise `forumIndex` must lie within the forum table.
void TMesDialog::ResetForumStamps(int forumIndex) {
  AimReader(forumIndex);
  stamps_.Clear();
  if (Code().empty()) return;
  TForum& forum = settings_.forums[static_cast<std::size_t>(forumIndex)];
  const std::string folder = logstore::ForumFolder(rooms_.logBase, Code());
  if (rooms_.ownFolder) stamps_.Record(settings_, dosfs::Join(folder, Code() + ".m??"));
  // Both sets start from zero, so a room or library that is no longer found loses its flag.
  forum.titleRooms.fill(0);
  forum.libRooms.fill(0);
  // Room and library numbers come from file names: only 1-21 name a flag.
  const auto flag = [](TRoomSet& set, int number) {
    // Flags are stored from 0: room 1 sets entry 0 and room 21 sets entry 20.
    if (logstore::IsValidRoom(number)) set[static_cast<std::size_t>(number - 1)] = 1;
  };
  if (rooms_.ownFolder) {
    // Libraries and rooms are both read into rooms_.rooms, so the library flags must be taken
    // before GetMes below fills it again.
    rooms_.GetLib(0, 0);
    for (const TRoomSlot& slot : rooms_.rooms) {
      if (slot.number == -1) break;
      flag(forum.libRooms, slot.number);
    }
  }
  rooms_.GetMes();
  for (const TRoomSlot& slot : rooms_.rooms) {
    if (slot.number == -1) break;
    flag(forum.titleRooms, slot.number);
  }
}
