// The board notices: the list of boards, the title reservations and the posts.
#include "lists/board_notices_dialog.h"

#include "dll/make_mok_script.h"
#include "dll/mok_message.h"
#include "dll/request_codes.h"
#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "lists/board_menu.h"
#include "lists/list_window_support.h"
#include "mainwindow/main_window.h"
#include "mok/mok_writer.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/board_notices_template.h"
#include "settings/initial.h"

// OK is routed to the reservation, which itself decides whether the window closes.
DEFINE_RESPONSE_TABLE(TBBSDialog, TMokDialog,
    EV_COMMAND(res::kBoardAll, TBBSDialog::SelectAllBoards),
    EV_COMMAND(res::kBoardClear, TBBSDialog::ClearBoardSelection),
    EV_COMMAND(owl::IDOK, TBBSDialog::ReserveBoardTitles),
    EV_COMMAND(res::kBoardPost, TBBSDialog::PostToBoards));

namespace {

// In bytes: a bare " 5." has three and is left out when all boards are selected.
constexpr std::size_t kShortestBoardLine = 4;

}  // namespace

TBBSDialog::TBBSDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), list_(this, res::kBoardList) {}

// Done in the destructor's body because the members, `list_` among them, still exist there; they
// are destroyed only after it.
TBBSDialog::~TBBSDialog() { DestroyWithResult(owl::IDCANCEL); }

void TBBSDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  SetCaption("掲示板");
  dosfs::TFile menu = dosfs::TFile::Open(dosfs::Join(settings_.logpath, "bbs.frm"), "rt");
  if (!menu) {
    wait.Restore();
    lists::ShowText(msg::kTextBoardListFetch, msg::kCaptionConfirm, win::MB_OK | win::MB_ICONEXCLAMATION);
    // Set before the question is asked, so the fetch stays requested when the member answers No
    // and patrols later.
    settings_.bbsListFetch = true;
    if (lists::ShowText(msg::kTextBoardListAgain, msg::kCaptionPatrolNow, win::MB_YESNO | win::MB_ICONQUESTION) ==
            win::IDYES &&
        Parent()) {
      // Posted rather than sent, so the parent handles the request from its message queue and not
      // in the middle of this window's setup.
      Parent()->PostMessage(owl::WM_USER, request::UM_PATROL_NOW, 0);
    }
    return;
  }
  std::vector<std::string> lines;
  for (std::string line; ReadLine(menu, line);) lines.push_back(line);
  for (const lists::TBoardEntry& board : lists::BoardMenuEntries(lines)) {
    const int row = list_.AddString(board.text);
    // The board number travels with the row as item data. Row numbers cannot stand in for it, as a
    // menu line may give two rows and boards numbered 0 are left out.
    list_.SetItemData(row, static_cast<owl::LPARAM>(board.number));
  }
}

void TBBSDialog::SelectAllBoards() {
  for (int row = 0; row < list_.GetCount(); ++row)
    if (list_.GetString(row).size() > kShortestBoardLine) list_.SetSel(row, true);
}

// Row -1 addresses all rows of a multiple-selection list box at once.
void TBBSDialog::ClearBoardSelection() { list_.SetSel(-1, false); }

std::vector<int> TBBSDialog::SelectedBoards() const {
  std::vector<int> boards;
  for (int row : list_.GetSelIndexes()) boards.push_back(static_cast<int>(list_.GetItemData(row)));
  return boards;
}

// Builds the requests for all selected boards first and appends them in one call: boards 3 and 12
// give "*BULTITLE 3" and "*BULTITLE 12" on two lines. When the append fails the window stays open
// with its selection, so the member can try again.
void TBBSDialog::ReserveBoardTitles() {
  const std::vector<int> boards = SelectedBoards();
  if (boards.empty()) {
    lists::ShowText(msg::kTextNothingChosen, msg::kCaptionConfirm, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  MakeSubdirectory("BBS", settings_.logpath);
  std::string lines;
  for (int board : boards) lines += "*BULTITLE " + std::to_string(board) + "\n";
  if (TMokWriter(settings_.mokpath).Append(lines) != TMokWriteStatus::Written) {
    lists::ShowError(msg::kErrorBoardMokOpen, msg::kCaptionConfirm, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  lists::ShowText(msg::kTextBoardMokWritten, msg::kCaptionConfirm, win::MB_OK | win::MB_ICONEXCLAMATION);
  CloseWindow(owl::IDCANCEL);
}

// Finds the forum entry of the board area, which the script maker needs beside the board number,
// then makes one post per selected board. The editor starts once, after the last of them.
void TBBSDialog::PostToBoards() {
  int forum = -1;
  // The search ends at the first entry with an empty code or at the first match, so entries behind
  // a gap are not seen.
  for (std::size_t i = 0; i < kForumCount && !settings_.forums[i].code.empty() && forum < 0; ++i)
    if (cp932::EqualsNoCase(settings_.forums[i].code, "bbs")) forum = static_cast<int>(i);
  if (forum < 0) {
    lists::ShowError(msg::kErrorBoardForumMissing, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const std::vector<int> boards = SelectedBoards();
  if (boards.empty()) {
    lists::ShowText(msg::kTextNothingChosen, msg::kCaptionConfirm, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  for (int board : boards) {
    TMakeMokScript post(settings_, forum, board);
    // A message from the script maker ends the loop: the remaining boards get no post and the
    // editor is not started, while the calls for earlier boards have already run.
    if (std::optional<TMokMessage> box = PostMessageOf(post.MakeBBS())) {
      ShowMokMessage(*box);
      return;
    }
  }
  LaunchProgram(settings_.editpath, dosfs::Join(settings_.mokpath, "mok."), false);
}
