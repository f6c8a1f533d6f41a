// The route search window: the route found at set-up, and the readers on chosen route lines.
#include "browser/route_dialog.h"

#include <algorithm>

#include "browser/caret_follow.h"
#include "browser/reader_dialog.h"
#include "browser/reader_files.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/comment_tree_template.h"
#include "settings/initial.h"

// Shows a message's route as list lines and opens a reader on the lines chosen there. Set-up fills
// the list from the log trees; viewing turns the selected lines back into message numbers, copies
// those messages to a reader file and hands its offsets to a new TBrowseDialog. Each opened reader
// keeps its own file, so the name moves on after every successful view. The files are remembered
// in madeFiles_ and removed when the window is cleaned up.
DEFINE_RESPONSE_TABLE(TBroRootDialog, TMokDialog,
    EV_COMMAND(res::kTreeView, TBroRootDialog::ViewRoute),
    EV_LBN_DBLCLK(res::kTreeList, TBroRootDialog::ViewRoute),
    EV_COMMAND(res::kTreeAll, TBroRootDialog::SelectAll),
    EV_COMMAND(res::kTreeNone, TBroRootDialog::DeselectAll),
    EV_LBN_SELCHANGE(res::kTreeList, TBroRootDialog::FollowCaret));

TBroRootDialog::TBroRootDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                               TRouteArgs args, TWindowOpener opener)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      args_(std::move(args)),
      opener_(opener) {
  // Taking the shared counter and raising it in one step keeps this window's file names apart from
  // those of other windows counting on the same settings.
  instance_ = settings_.browserCount++;
  readerFile_ = ReaderFileName(settings_.workpath, instance_, sequence_);
}

// The window goes while the members its clean-up uses still exist.
TBroRootDialog::~TBroRootDialog() { Destroy(owl::IDCANCEL); }

void TBroRootDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("ルート探査");
  // The response table above has no entry for this control, so it is disabled.
  owl::TControl(this, res::kTreeMark).EnableWindow(false);
  BuildRoute();
}

void TBroRootDialog::CleanupWindow() {
  for (const std::string& file : madeFiles_) dosfs::Remove(file);
  madeFiles_.clear();
  TMokDialog::CleanupWindow();
}

// A forum index out of range leaves forumCode empty instead of reading outside the forums array.
TRouteRoom TBroRootDialog::Room() const {
  TRouteRoom room;
  room.area = args_.area;
  room.path = args_.roomPath;
  if (args_.forumIndex >= 0 && args_.forumIndex < static_cast<int>(kForumCount)) {
    room.forumCode = settings_.forums[static_cast<std::size_t>(args_.forumIndex)].code;
  }
  return room;
}

// The order matters: the search visits each tree once and takes the first match. logpath stands in
// when curLogPath is empty, and blank month slots are skipped.
std::vector<std::string> TBroRootDialog::Trees() const {
  std::vector<std::string> trees;
  trees.push_back(settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath);
  for (const std::string& month : settings_.oldlogpath) {
    if (!month.empty()) trees.push_back(month);
  }
  return trees;
}

void TBroRootDialog::BuildRoute() {
  TWaitCursor wait;
  owl::TListBox list(this, res::kTreeList);
  list.ClearList();
  for (const std::string& line : FindRoute(Room(), Trees(), args_.start)) list.AddString(line);
  lastSelection_ = 0;
}

// Copies the selected messages and opens a reader on them. It stops early when nothing is
// selected, the file cannot be written or no message is found; exceeding the limit only brings a
// notice, and the reader still opens on what was copied.
void TBroRootDialog::ViewRoute() {
  owl::TListBox list(this, res::kTreeList);
  const std::vector<int> selected = list.GetSelIndexes();
  if (selected.empty()) {
    win::MessageBox("閲覧するタイトルを選んでください", "確認", win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  std::vector<std::uint32_t> numbers;
  for (int row : selected) numbers.push_back(RouteNumberOf(list.GetString(row)));
  TWaitCursor wait;
  // Noted before the copy, so a file left by a failed copy is removed too. The search prevents a
  // second entry, because the name is reused after a view that opened no reader.
  if (std::find(madeFiles_.begin(), madeFiles_.end(), readerFile_) == madeFiles_.end()) madeFiles_.push_back(readerFile_);
  TRouteCopy copy = CopyRouteMessages(Room(), Trees(), numbers, readerFile_, static_cast<std::size_t>(kMaxTitleRecords));
  if (!copy.created) {
    win::MessageBox(texts_.GetError(msg::kErrorCannotCreate), texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONHAND);
    return;
  }
  // Cleared only once the file is written; after a failed copy the selection stays for another
  // try.
  list.SetSel(-1, false);
  lastSelection_ = 0;
  if (copy.overLimit) {
    win::MessageBox(texts_.GetText(msg::kTextReaderFirst800), texts_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  if (copy.offsets.empty()) {
    win::MessageBox(texts_.GetError(msg::kErrorMessageNotFound), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  TReaderArgs reader;
  reader.forumIndex = args_.forumIndex;
  reader.roomPath = args_.roomPath;
  reader.caption = std::move(copy.firstHeader);
  reader.area = args_.area;
  reader.offsets = std::move(copy.offsets);
  reader.readerFile = readerFile_;
  const owl::TTemplateRef variant = *DialogVariant(settings_, "DIALOG_25", owl::TTemplateRef("DIALOG_25"));
  children_.Open(std::make_unique<TBrowseDialog>(this, variant, settings_, std::move(reader), opener_));
  // The open reader still uses the old file, so the next view must not overwrite it: sequence 0 is
  // followed by 1, changing the ending from ".000" to ".001".
  readerFile_ = ReaderFileName(settings_.workpath, instance_, ++sequence_);
}

void TBroRootDialog::SelectAll() {
  owl::TListBox list(this, res::kTreeList);
  list.SetSel(-1, true);
  // Windows sends no selection notice for a change made by SetSel, so the count FollowCaret starts
  // from is updated here.
  lastSelection_ = list.GetSelCount();
}

void TBroRootDialog::DeselectAll() {
  owl::TListBox(this, res::kTreeList).SetSel(-1, false);
  lastSelection_ = 0;
}

void TBroRootDialog::FollowCaret() {
  owl::TListBox list(this, res::kTreeList);
  FollowSelectionCaret(list, lastSelection_);
}
