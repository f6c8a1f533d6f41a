// The board list: the boards of the board menu, and what a picked board opens.
#include "lists/board_list_dialog.h"

#include "lists/title_lines.h"
#include "lists/title_list_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_factory.h"
#include "patrol/wait_cursor.h"
#include "resources/room_list_template.h"
#include "settings/initial.h"

DEFINE_RESPONSE_TABLE(TBBSListDialog, TMesDialog,
    EV_LBN_SELCHANGE(res::kRoomList, TBBSListDialog::PickBoard));

namespace {
constexpr int kEditedBoard = 1;  // board 1 opens in the editor
}  // namespace

TBBSListDialog::TBBSListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                               owl::TListBox* mainList, int forumIndex, TWindowFactory* factory, TCominit* com)
    : TMesDialog(parent, std::move(templateRef), settings, mainList, forumIndex, factory, com) {
  libraryView_ = false;  // the board area has no libraries
}

void TBBSListDialog::SetupWindow() {
  // Calls the setup of TMokDialog, not that of the direct base TMesDialog, so the room list's own
  // setup does not run here. The steps below do the work for boards, and a change to the room
  // list's setup does not reach this window.
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  list_.ClearList();
  if (forumIndex_ >= 0 && forumIndex_ < static_cast<int>(kForumCount))
    SetCaption(settings_.forums[static_cast<std::size_t>(forumIndex_)].title);
  rooms_.GetBBS();
  owl::TCheckBox(this, res::kRoomViewer)
      .SetCheck(settings_.viewer ? owl::TCheckBox::BF_CHECKED : owl::TCheckBox::BF_UNCHECKED);
  FillRooms(TFill::Viewer);
}

// Turns the picked row into a room slot, then opens either the board's log (viewer option on) or
// its title list. The row's text is read up front and handed on as the title.
void TBBSListDialog::PickBoard() {
  const std::vector<int> rows = list_.GetSelIndexes();
  if (rows.empty()) return;
  const int row = rows.front();
  const std::string text = list_.GetString(row);
  list_.SetSel(row, false);  // picked: the next click picks again
  // The row is looked up through `listPosition`, since a row number need not equal the slot
  // number. Used slots stand at the front: the first one numbered -1 ends the search.
  int slot = -1;
  for (int i = 0; i < static_cast<int>(kRoomSlotCount) && rooms_.rooms[static_cast<std::size_t>(i)].number != -1; ++i)
    if (rooms_.rooms[static_cast<std::size_t>(i)].listPosition == row) slot = i;
  if (slot < 0) return;  // no board stands at that row: nothing opens
  if (settings_.viewer) {
    OpenBoardLog(slot, text);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_2");
  if (!variant) return;
  // The title list gets the list row, not the slot found above, and has no parent window;
  // `childWindows_` takes it over.
  childWindows_->Open(
      std::make_unique<TTitleDialog>(nullptr, *variant, settings_, rooms_, forumIndex_, row, text, lists::kKindBoard));
}

// The order of the tests matters: board 1 goes to the editor whatever the browser option says,
// other boards go to the external viewer when that option is off, and only the rest reach the log
// list. A slot without a file name opens nothing.
void TBBSListDialog::OpenBoardLog(int slot, const std::string& text) {
  const int board = rooms_.rooms[static_cast<std::size_t>(slot)].number;
  std::string body;
  rooms_.GetFileName(slot, body, 1);
  if (body.empty()) return;
  if (board == kEditedBoard) {
    LaunchProgram(settings_.editpath, body, false);
    return;
  }
  if (!settings_.browser) {
    LaunchProgram(settings_.viewpath, body, true);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_28");
  // The constructor lets factory and `com_` be null; such a dialog can still start the editor and
  // the viewer, but opens no log list.
  if (!variant || !factory_ || !com_) return;
  TWindowRequest request;
  request.kind = TWindowKind::LogList;
  request.templateRef = *variant;
  request.index = forumIndex_;
  // The board number fills the first level of the room path; the deeper levels stay 0.
  request.roomPath = {static_cast<std::int16_t>(board), 0, 0, 0, 0};
  request.title = text;
  request.path = body;
  request.area = "BUL";
  childWindows_->Open(factory_->Make(request, settings_, *com_));
}
