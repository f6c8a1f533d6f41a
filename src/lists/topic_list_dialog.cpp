// The topic navigator: the walk down and up the captured menu pages, what each page lists, and the
// windows a picked room, board or library opens. Each window opened gets its own copy of the room
// table, so the navigator's table stays the list it shows.
#include "lists/topic_list_dialog.h"

#include <cstdio>

#include "lists/list_window_support.h"
#include "lists/title_list_dialog.h"
#include "lists/topic_library_list_dialog.h"
#include "lists/topic_title_list_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_factory.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"
#include "resources/room_list_template.h"
#include "settings/initial.h"
#include "store/log_store.h"

// Walks a forum's topic areas inside a single list window. A click arrives in PickEntry, which
// either pushes a level on stack_ and lets ShowPage read that level's page, or opens a window for
// the room, library or listing found there. Back pops a level and shows the page above it. The
// page paths come from stack_, so a level has to be pushed before its page is read, and dropped
// again when the navigator does not stay on it. Every fill records in rooms_ which list row a slot
// got, and SlotAtRow relies on that to turn a click back into a slot.
DEFINE_RESPONSE_TABLE(TTopicListDialog, TMesDialog,
    EV_COMMAND(res::kRoomClose, TTopicListDialog::Back),
    EV_COMMAND(owl::IDCANCEL, TTopicListDialog::Back),
    EV_LBN_SELCHANGE(res::kRoomList, TTopicListDialog::PickEntry),
    EV_CHILD_NOTIFY_ALL_CODES(res::kRoomViewer, TTopicListDialog::ToggleViewer),
    EV_COMMAND(res::kRoomMarkRead, TTopicListDialog::MarkEntriesRead),
    EV_COMMAND(res::kRoomShowAll, TTopicListDialog::ShowAllEntries),
    EV_COMMAND(res::kRoomShowNew, TTopicListDialog::ShowNewEntries));

namespace {

// The test is a real open for reading, so a file that exists but cannot be opened counts as absent
// and its entry is not listed. An empty path gives false without touching the disk.
bool IsFile(const std::string& path) { return !path.empty() && dosfs::TFile::Open(path, "rb").IsOpen(); }

// Blanks the deepest entry in place, and Depth() follows because it is read from Count(). On an
// empty stack nothing happens.
void DropLevel(Layer& stack) {
  const std::size_t n = stack.Count();
  if (n > 0) stack.entries[n - 1] = TLayerEntry{};
}

std::array<std::int16_t, 5> RoomPathOf(const Layer& stack) {
  std::array<std::int16_t, 5> path{};
  for (std::size_t i = 0; i < kLayerDepth; ++i) path[i] = stack.entries[i].number;
  return path;
}

}  // namespace

TTopicListDialog::TTopicListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                   owl::TListBox* mainList, int forumIndex, TWindowFactory* factory, TCominit* com)
    : TMesDialog(parent, std::move(templateRef), settings, mainList, forumIndex, factory, com),
      prompts_(lists::PagePromptsFromTexts()) {}

std::string TTopicListDialog::ForumTitle() const {
  if (forumIndex_ < 0 || forumIndex_ >= static_cast<int>(kForumCount)) return {};
  return settings_.forums[static_cast<std::size_t>(forumIndex_)].title;
}

// The call names TMokDialog and not the direct base TMesDialog, so set-up code placed in
// TMesDialog::SetupWindow does not run for this window. FillTopics does the first fill instead.
void TTopicListDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  SetCaption(ForumTitle());
  FillTopics();
}

// Returns every piece of walk state to the top level. The table has to be read again with GetTopic
// because ShowPage overwrites the same rooms_ slots with the entries of deeper pages.
void TTopicListDialog::FillTopics() {
  stack_ = Layer{};
  inTopic_ = false;
  netNews_ = false;
  pageKind_ = lists::kPageMenu;
  list_.ClearList();
  rooms_.GetTopic();
  owl::TCheckBox viewer(this, res::kRoomViewer);
  if (libraryView_) {
    // The topics that have a library list.
    viewer.Uncheck();
    viewer.EnableWindow(false);
    // Rows count only the topics listed. If slots 0 and 2 have a library and slot 1 has none, slot
    // 2 gets row 1 and slot 1 keeps -1.
    std::int16_t row = 0;
    for (TRoomSlot& slot : rooms_.rooms) {
      if (slot.number == -1) break;
      slot.listPosition = -1;
      if (!rooms_.IsLib(lists::EntryNumberOf(slot.label))) continue;
      list_.InsertString(slot.label, -1);
      slot.listPosition = row++;
    }
    return;
  }
  viewer.EnableWindow(true);
  viewer.SetCheck(settings_.viewer ? owl::TCheckBox::BF_CHECKED : owl::TCheckBox::BF_UNCHECKED);
  FillRooms(TFill::Viewer);
}

// Uses all levels of the stack, the last included, so it names the folder holding the files of the
// entries now shown. TopicPagePath leaves the last level out, because there it names the page file
// itself.
std::string TTopicListDialog::CurrentFolder() const {
  std::vector<int> folders;
  for (std::size_t i = 0; i < stack_.Count(); ++i) folders.push_back(stack_.entries[i].number);
  return logstore::SubFolder(rooms_.logBase, Code(), folders);
}

// Row and slot differ as soon as a fill skips an entry, so a row must not be used as an index into
// rooms_. Skipped slots hold -1, which no selected row equals.
int TTopicListDialog::SlotAtRow(int row) const {
  for (int i = 0; i < static_cast<int>(kRoomSlotCount); ++i) {
    const TRoomSlot& slot = rooms_.rooms[static_cast<std::size_t>(i)];
    if (slot.number == -1) break;
    if (slot.listPosition == row) return i;
  }
  return -1;
}

// The library view builds the name itself, for example ".l07" for number 7, while the other view
// asks the room reader for the listing name. A number outside 1-99 has no next page in the library
// view.
bool TTopicListDialog::HasNextPage(int slot) const {
  const int number = rooms_.rooms[static_cast<std::size_t>(slot)].number;
  if (libraryView_) {
    if (number < 1 || number > 99 || !stack_.IsValid()) return false;
    char name[16];
    std::snprintf(name, sizeof name, ".l%02d", number);
    return IsFile(dosfs::Join(CurrentFolder(), Code() + name));
  }
  std::string listing;
  rooms_.GetSubFileName(stack_, slot, listing, 0);
  return IsFile(listing);
}

// Missing, Leaf and PlainText return before the table, the list or the flags are touched.
// PickEntry depends on this: it drops the level again and the page still on screen matches rooms_.
// `leafKind` is written for Leaf alone.
TTopicListDialog::TPageShown TTopicListDialog::ShowPage(const std::string& caption, int& leafKind) {
  const std::string path = lists::TopicPagePath(settings_.logpath, Code(), stack_, libraryView_);
  std::optional<lists::TTopicPage> page = lists::ReadTopicPage(path, prompts_, netNews_);
  if (!page) return TPageShown::Missing;
  if (lists::IsLeafPage(page->kind)) {
    leafKind = page->kind;
    return TPageShown::Leaf;
  }
  if (page->kind == lists::kPageMenu && page->entries.empty()) return TPageShown::PlainText;

  // The page is shown: its entries become the room table. A number that cannot name a file is kept
  // as 0, so that nothing opens it.
  for (TRoomSlot& slot : rooms_.rooms) slot = TRoomSlot{};
  for (std::size_t i = 0; i < page->entries.size() && i < kRoomSlotCount; ++i) {
    const lists::TPageEntry& e = page->entries[i];
    // An entry numbered 120 is stored as 0 and keeps its place in the table, since the loops stop
    // at -1 and not at 0. OpenRoom then refuses it with an error box.
    rooms_.rooms[i] = {static_cast<std::int16_t>(e.number <= 99 ? e.number : 0), -1, e.text};
  }
  // Passed to the next ReadTopicPage as its starting state, so pages below a NetNews page are
  // parsed as NetNews too. FillTopics clears it at the top.
  netNews_ = page->netNews;
  pageKind_ = page->kind;
  // Tells PickEntry what a click means: on a menu it goes one level down, on a room or library
  // page it opens the entry.
  inTopic_ = page->kind != lists::kPageMenu;
  SetCaption(caption);
  list_.ClearList();
  if (page->kind == lists::kPageRooms || page->kind == lists::kPageNetNewsRooms) {
    FillPageRooms(settings_.viewer && settings_.listflag);
  } else if (page->kind == lists::kPageLibraries) {
    for (int id : {res::kRoomMarkRead, res::kRoomShowAll, res::kRoomShowNew})
      owl::TButton(this, id).EnableWindow(false);
    // Libraries are listed without a file check, so here row and slot index are equal.
    for (std::size_t i = 0; i < kRoomSlotCount && rooms_.rooms[i].number != -1; ++i) {
      list_.InsertString(rooms_.rooms[i].label, -1);
      rooms_.rooms[i].listPosition = static_cast<std::int16_t>(i);
    }
  } else {
    std::int16_t row = 0;
    for (int i = 0; i < static_cast<int>(kRoomSlotCount); ++i) {
      TRoomSlot& slot = rooms_.rooms[static_cast<std::size_t>(i)];
      if (slot.number == -1) break;
      // A menu entry whose next page was not captured is left out, and `row` then falls behind
      // `i`.
      if (!HasNextPage(i)) continue;
      list_.InsertString(slot.label, -1);
      slot.listPosition = row++;
    }
  }
  return TPageShown::Shown;
}

void TTopicListDialog::FillPageRooms(bool newOnly) {
  owl::TCheckBox viewer(this, res::kRoomViewer);
  if (!libraryView_) viewer.EnableWindow(true);
  for (TRoomSlot& slot : rooms_.rooms) slot.listPosition = -1;
  list_.ClearList();
  const bool logs = !libraryView_ && viewer.GetCheck() == owl::TCheckBox::BF_CHECKED;
  // OpenRoom and OpenLeaf choose between log and title list by this setting, so it has to follow
  // the box that decided what the list shows.
  if (!libraryView_) settings_.viewer = logs;
  owl::TButton(this, res::kRoomMarkRead).EnableWindow(logs);
  owl::TButton(this, res::kRoomShowNew).EnableWindow(logs && settings_.listflag);
  owl::TButton(this, res::kRoomShowAll).EnableWindow(logs && settings_.listflag);

  std::int16_t row = 0;
  for (int i = 0; i < static_cast<int>(kRoomSlotCount); ++i) {
    TRoomSlot& slot = rooms_.rooms[static_cast<std::size_t>(i)];
    if (slot.number == -1) break;
    std::string file;
    if (libraryView_) {
      if (!HasNextPage(i)) continue;  // a library is listed by its file list
    } else {
      rooms_.GetSubFileName(stack_, i, file, logs ? 1 : 0);
      if (!IsFile(file)) continue;
      // Only logs are compared with the stamps. With the viewer off, `newOnly` has no effect and
      // all rooms with a listing appear.
      if (logs && newOnly && !stamps_.IsNew(Code(), slot.number, file)) continue;
    }
    list_.InsertString(slot.label, -1);
    slot.listPosition = row++;
  }
}

void TTopicListDialog::PickEntry() {
  const std::vector<int> rows = list_.GetSelIndexes();
  if (rows.empty()) return;
  const int row = rows.front();
  const std::string text = list_.GetString(row);
  list_.SetSel(row, false);  // picked: the next click picks again
  if (Depth() >= static_cast<int>(kLayerDepth)) {
    lists::ShowError(msg::kErrorTooDeep, msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const int slot = SlotAtRow(row);
  if (slot < 0) return;  // no entry stands at that row (the list changed meanwhile)
  if (inTopic_) {
    OpenRoom(slot, text);
    return;
  }
  // A topic or menu entry: one level down, named by the number its text begins with.
  const int number = lists::EntryNumberOf(text);
  if (number == 0) {
    lists::ShowError(msg::kErrorTopicNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  std::string body;
  // The log's name is taken before the push, while stack_ still matches the folder of this slot,
  // and before ShowPage can replace the table.
  rooms_.GetSubFileName(stack_, slot, body, 1);
  stack_.Push(static_cast<std::int16_t>(number), text);
  int leafKind = lists::kPageMenu;
  switch (ShowPage(text, leafKind)) {
    case TPageShown::Shown: return;  // the navigator stays one level deeper
    case TPageShown::Missing:
      lists::ShowError(msg::kErrorNoMenuPage, msg::kCaptionError, win::MB_OK | win::MB_ICONHAND);
      break;
    case TPageShown::PlainText:
      OpenReaderView(text, lists::TopicPagePath(settings_.logpath, Code(), stack_, libraryView_));
      break;
    case TPageShown::Leaf: OpenLeaf(leafKind, body, text); break;
  }
  // Reached in all cases but Shown. The windows above have by now received the path with the
  // picked level on it.
  DropLevel(stack_);
}

// Opens a library list, a title list or a log, in that order of precedence, and leaves the
// navigator on the page it was on.
void TTopicListDialog::OpenRoom(int slot, const std::string& text) {
  const int number = rooms_.rooms[static_cast<std::size_t>(slot)].number;
  if (number < 1 || number > 99) {
    lists::ShowError(msg::kErrorTopicNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  std::string body;
  rooms_.GetSubFileName(stack_, slot, body, 1);
  // The opened window expects its own number as the last level of the path. The push is undone at
  // the end, so a return added in between would leave the navigator one level too deep.
  stack_.Push(static_cast<std::int16_t>(number), text);
  if (libraryView_) {
    if (std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_11"))
      childWindows_->Open(std::make_unique<TSubLibDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, stack_,
                                                          text, factory_, com_));
  } else if (!settings_.viewer) {
    if (std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_2"))
      childWindows_->Open(std::make_unique<TSubTitleDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, stack_,
                                                            text, pageKind_));
  } else {
    OpenLog(body, text, pageKind_);
  }
  DropLevel(stack_);
}

void TTopicListDialog::OpenLeaf(int kind, const std::string& body, const std::string& text) {
  if (settings_.viewer) {
    OpenLog(body, text, kind);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_2");
  if (!variant) return;
  // The picked level is already on the stack, so a depth of 1 means a topic from the forum's top
  // list.
  if (Depth() > 1) {
    childWindows_->Open(
        std::make_unique<TSubTitleDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, stack_, text, kind));
    return;
  }
  // A topic that is itself a listing: its title list gets a table of that one topic.
  TMesInit topic;
  topic.code = rooms_.code;
  topic.logBase = rooms_.logBase;
  topic.pattern = rooms_.pattern;
  topic.rooms[0] = {stack_.entries[0].number, 0, text};
  childWindows_->Open(std::make_unique<TTitleDialog>(nullptr, *variant, settings_, topic, forumIndex_, 0, text, kind));
}

// With the browser setting off, the log goes to the program at viewpath. Otherwise the log window
// needs both factory_ and com_, and without either nothing opens. Callers must still have the
// room's level on stack_, since roomPath is copied from it.
void TTopicListDialog::OpenLog(const std::string& body, const std::string& text, int kind) {
  if (body.empty()) return;
  if (!settings_.browser) {
    LaunchProgram(settings_.viewpath, body, true);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_28");
  if (!variant || !factory_ || !com_) return;
  TWindowRequest request;
  request.kind = TWindowKind::LogList;
  request.templateRef = *variant;
  request.index = forumIndex_;
  request.roomPath = RoomPathOf(stack_);
  request.title = text;
  request.path = body;
  request.area = std::string(lists::AreaCodeOfPage(kind));
  childWindows_->Open(factory_->Make(request, settings_, *com_));
}

// At the top the read stamps are written back before the window closes. Deeper, the page above is
// read from its file again, because its entries were overwritten in rooms_ on the way down.
void TTopicListDialog::Back() {
  if (Depth() == 0) {
    stamps_.WriteBack(settings_);
    CloseWindow(owl::IDCANCEL);
    return;
  }
  inTopic_ = false;
  list_.ClearList();
  const int depth = Depth();
  // At depth 3 the page above is level 2, whose name is in entries[1]. At depth 1 it is the
  // forum's own list.
  const std::string caption = depth > 1 ? stack_.entries[static_cast<std::size_t>(depth - 2)].name : ForumTitle();
  DropLevel(stack_);
  SetCaption(caption);
  if (Depth() == 0) {
    FillTopics();
    return;
  }
  int leafKind = lists::kPageMenu;
  // A page gone meanwhile leaves the list empty; 終了 goes on up.
  if (ShowPage(caption, leafKind) == TPageShown::Missing)
    lists::ShowError(msg::kErrorNoMenuPage, msg::kCaptionError, win::MB_OK | win::MB_ICONHAND);
}

void TTopicListDialog::ToggleViewer(unsigned) {
  if (Depth() == 0) {
    FillRooms(TFill::Viewer);
  } else {
    FillPageRooms(settings_.listflag);
  }
}

void TTopicListDialog::ShowNewEntries() {
  if (Depth() == 0) {
    FillRooms(TFill::NewOnly);
  } else {
    FillPageRooms(true);
  }
}

void TTopicListDialog::ShowAllEntries() {
  if (Depth() == 0) {
    FillRooms(TFill::AllLogs);
  } else {
    FillPageRooms(false);
  }
}

void TTopicListDialog::MarkEntriesRead() {
  if (Depth() == 0) {
    MarkRead();
  } else {
    // For levels 3 and 12 the pattern covers the logs directly in SUB12 under SUB03, not those of
    // other levels.
    MarkReadBy(dosfs::Join(CurrentFolder(), Code()) + ".M??");
  }
}
