// The comment tree window: building it from the title file, and the picks it hands to the list.
#include "browser/tree_dialog.h"

#include "browser/caret_follow.h"
#include "browser/title_file.h"
#include "dll/request_codes.h"
#include "patrol/wait_cursor.h"
#include "platform/win/message_box.h"
#include "resources/comment_tree_template.h"
#include "store/header_lines.h"

namespace {
// Shows the comment threads of a title file in a list box and turns its selected rows into message
// numbers for the log list. Row i of the box and lines_[i] describe the same line, so rows must be
// added in the order of lines_ and not sorted. ViewPicks writes the numbers into the list's own
// vector and posts it a message, while MarkInList selects rows in the list's box directly. Both
// skip lines whose number is 0.
constexpr std::size_t kMarkSize = 2;       // the list's lines begin with a two-byte mark
constexpr std::size_t kSeparatorMax = 4;   // 全部 selects the lines longer than this
}  // namespace

DEFINE_RESPONSE_TABLE(TTreeDialog, TMokDialog,
    EV_COMMAND(res::kTreeView, TTreeDialog::ViewPicks),
    EV_LBN_DBLCLK(res::kTreeList, TTreeDialog::ViewPicks),
    EV_COMMAND(res::kTreeMark, TTreeDialog::MarkInList),
    EV_COMMAND(res::kTreeAll, TTreeDialog::SelectAll),
    EV_COMMAND(res::kTreeNone, TTreeDialog::DeselectAll),
    EV_LBN_SELCHANGE(res::kTreeList, TTreeDialog::FollowCaret));

TTreeDialog::TTreeDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, TTreeArgs args,
                         owl::TListBox listBox, std::vector<int>& picks)
    : TMokDialog(parent, std::move(templateRef), &settings), args_(std::move(args)), listBox_(listBox), picks_(picks) {}

void TTreeDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  BuildTree();
}

void TTreeDialog::BuildTree() {
  TWaitCursor wait;
  // Cleared together with the box before the file is read, so after a failed read both are empty
  // and no row refers to an old line.
  lines_.clear();
  owl::TListBox tree(this, res::kTreeList);
  tree.ClearList();
  const std::optional<std::vector<TTreeRecord>> records = ReadTreeRecords(args_.titlePath);
  if (!records) {
    win::MessageBox("テンポラリファイルが見つかりません", "警告", win::MB_OK | win::MB_ICONHAND);
    return;
  }
  TCommentTree built = BuildCommentTree(*records, args_.roots, args_.lastRead, args_.batch);
  // This is only a warning: the lines that were built are still shown below.
  if (built.tooBig) win::MessageBox("ツリーが大きすぎます", "警告", win::MB_OK | win::MB_ICONHAND);
  for (const TTreeLine& line : built.lines) {
    const int row = tree.AddString(line.text);
    if (line.selected) tree.SetSel(row, true);
  }
  // Moved only after the loop, which still reads the texts and selection flags from built.lines.
  lines_ = std::move(built.lines);
  lastSelection_ = 0;
}

void TTreeDialog::ViewPicks() {
  const std::vector<int> selected = owl::TListBox(this, res::kTreeList).GetSelIndexes();
  if (selected.empty()) {
    win::MessageBox("閲覧するタイトルを選んでください", "確認", win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // 800 numbers at most (the tree's lines) and the 0 that ends them.
  picks_.assign(static_cast<std::size_t>(kMaxTitleRecords) + 1, 0);
  std::size_t n = 0;
  for (int row : selected) {
    if (row < 0 || row >= static_cast<int>(lines_.size())) continue;
    const std::uint32_t number = lines_[static_cast<std::size_t>(row)].number;
    // The limit leaves the last entry untouched, so a 0 follows the numbers even when 800 are
    // picked. Skipped rows leave no gap, because n advances only when a number is stored.
    if (number == 0 || n >= static_cast<std::size_t>(kMaxTitleRecords)) continue;
    picks_[n++] = static_cast<int>(number);
  }
  // Posted after picks_ is filled; the list handles it from its message queue, not inside this
  // call.
  if (owl::TWindow* list = Parent()) list->PostMessage(owl::WM_USER, request::UM_LIST_VIEW_PICKED, 0);
}

void TTreeDialog::MarkInList() {
  const std::vector<int> selected = owl::TListBox(this, res::kTreeList).GetSelIndexes();
  const int rows = listBox_.GetCount();
  for (int line : selected) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) continue;
    const std::uint32_t number = lines_[static_cast<std::size_t>(line)].number;
    if (number == 0) continue;
    for (int row = 0; row < rows; ++row) {
      const std::string text = listBox_.GetString(row);
      // Rows with nothing useful after the two-byte mark are passed over; the check also keeps
      // substr within the text.
      if (text.size() <= kMarkSize + 1) continue;
      // Rows are matched by message number, not by position, because the tree orders messages by
      // thread and the list has its own order.
      if (static_cast<std::uint32_t>(MessageNumberOf(std::string_view(text).substr(kMarkSize))) == number) {
        listBox_.SetSel(row, true);
        // The first row with the number is enough. A number the list does not show is passed over
        // silently, and rows already selected there stay selected.
        break;
      }
    }
  }
}

void TTreeDialog::SelectAll() {
  owl::TListBox tree(this, res::kTreeList);
  for (int row = 0; row < tree.GetCount(); ++row) {
    // Separator lines of up to four bytes stay unselected, so they are not counted as picks.
    if (tree.GetString(row).size() > kSeparatorMax) tree.SetSel(row, true);
  }
  // The count is read back from the box, since the separators make it smaller than the number of
  // rows.
  lastSelection_ = tree.GetSelCount();
}

void TTreeDialog::DeselectAll() {
  // Index -1 addresses all rows at once.
  owl::TListBox(this, res::kTreeList).SetSel(-1, false);
  lastSelection_ = 0;
}

void TTreeDialog::FollowCaret() {
  owl::TListBox tree(this, res::kTreeList);
  FollowSelectionCaret(tree, lastSelection_);
}
