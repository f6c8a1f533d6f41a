// The order dialog: both lists, the moves between them, and the new forum table or course.
#include "setup/forum_order_dialog.h"

#include <algorithm>
#include <array>
#include <memory>

#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/forum_order_templates.h"
#include "settings/initial.h"
#include "store/log_store.h"

using namespace res;

// Rows move between two list boxes while entries_ stays as it was filled: SetupWindow appends one
// entry for each row it adds to the upper list, and the row's item data is the index of that
// entry. The index travels with the row, so Move can shift rows either way without losing what
// they stand for. CmRegister walks the lower list from the top, resolves each row through EntryOf
// and builds a new forum table or course from the result. Until then the moves touch only the
// lists, not the settings.
DEFINE_RESPONSE_TABLE(TOrderDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TOrderDialog::CmRegister),
    EV_COMMAND(kOrderDown, TOrderDialog::CmDown),
    EV_COMMAND(kOrderUp, TOrderDialog::CmUp),
    EV_LBN_SELCHANGE(kOrderBefore, TOrderDialog::EvBeforeChanged),
    EV_LBN_SELCHANGE(kOrderAfter, TOrderDialog::EvAfterChanged));

TOrderDialog::TOrderDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int mode)
    : TMokDialog(parent, std::move(templateRef), &settings), mode_(mode) {}

void TOrderDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  const TInitial& s = *Settings();
  static constexpr std::array<const char*, 4> kCourseCaptions = {"巡回１　順序変更", "巡回２　順序変更",
                                                                  "巡回３　順序変更", "巡回４　順序変更"};
  // Modes count from 1 and the arrays from 0, so mode 3 reads caption and course 2.
  const bool course = mode_ >= 1 && mode_ <= 4;
  SetCaption(course ? kCourseCaptions[static_cast<std::size_t>(mode_ - 1)] : "フォーラムリスト順序変更");
  owl::TListBox before(this, kOrderBefore);
  owl::TListBox after(this, kOrderAfter);
  before.ClearList();
  after.ClearList();
  // The size is read before push_back, so it is the index of the entry about to be added: the
  // first row gets 0, the second 1.
  const auto add = [&](const std::string& text, int slot, const std::string& code) {
    before.SetItemData(before.AddString(text), static_cast<owl::LPARAM>(entries_.size()));
    entries_.push_back({slot, code});
  };
  if (!course) {
    // The table ends at its first empty code (a record may have a code and no title yet).
    for (std::size_t i = 0; i < kForumCount && !s.forums[i].code.empty(); ++i)
      add(s.forums[i].title, static_cast<int>(i), s.forums[i].code);
    return;
  }
  for (const std::string& code : s.accessList.courses[static_cast<std::size_t>(mode_ - 1)]) {
    if (code.empty()) break;
    // A course stores codes only, so the text comes from the access titles; a code without a match
    // there gets no row.
    for (std::size_t i = 0; i < kForumCount; ++i) {
      if (!s.accessTitles[i].code.empty() && s.accessTitles[i].code == code) {
        add(s.accessTitles[i].label, static_cast<int>(i), code);
        break;
      }
    }
  }
}

void TOrderDialog::Move(int fromId, int toId) {
  owl::TListBox from(this, fromId);
  owl::TListBox to(this, toId);
  const std::vector<int> rows = from.GetSelIndexes();
  // AddString returns the new row's index, which is where the item data has to be attached again.
  for (int row : rows) to.SetItemData(to.AddString(from.GetString(row)), from.GetItemData(row));
  // Deletion runs from the highest row down because it shifts the rows behind it: with rows 1 and
  // 3 chosen, deleting 1 first would turn row 3 into row 2.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) from.DeleteString(*it);
  // Moving rows changes the selection counts. With a stale count of 2, the next single selection
  // would look like a deselection to FollowCaret.
  beforeCount_ = owl::TListBox(this, kOrderBefore).GetSelCount();
  afterCount_ = owl::TListBox(this, kOrderAfter).GetSelCount();
}

void TOrderDialog::CmDown() { Move(kOrderBefore, kOrderAfter); }
void TOrderDialog::CmUp() { Move(kOrderAfter, kOrderBefore); }

void TOrderDialog::FollowCaret(int id, int& lastCount) {
  owl::TListBox list(this, id);
  const int count = list.GetSelCount();
  const int caret = list.GetCaretIndex();
  // One more selected row than before moves the caret down, one fewer moves it up, so repeated key
  // presses walk the list; at either end it stays put.
  if (count > lastCount && caret + 1 < list.GetCount()) list.SetCaretIndex(caret + 1);
  if (count < lastCount && caret > 0) list.SetCaretIndex(caret - 1);
  lastCount = count;
}

void TOrderDialog::EvBeforeChanged() { FollowCaret(kOrderBefore, beforeCount_); }
void TOrderDialog::EvAfterChanged() { FollowCaret(kOrderAfter, afterCount_); }

const TOrderDialog::TEntry* TOrderDialog::EntryOf(int listId, int row) {
  const auto index = static_cast<std::size_t>(owl::TListBox(this, listId).GetItemData(row));
  if (index >= entries_.size()) return nullptr;
  const TEntry& e = entries_[index];
  const TInitial& s = *Settings();
  if (e.slot < 0 || e.slot >= static_cast<int>(kForumCount)) return nullptr;
  const std::string& now = mode_ == 0 ? s.forums[static_cast<std::size_t>(e.slot)].code
                                      : s.accessTitles[static_cast<std::size_t>(e.slot)].code;
  // The settings can change while the dialog is open, so a slot that now holds another code no
  // longer counts as this row's entry.
  return now == e.code ? &e : nullptr;
}

bool TOrderDialog::RegisterForums() {
  TInitial& s = *Settings();
  owl::TListBox before(this, kOrderBefore);
  owl::TListBox after(this, kOrderAfter);
  if (before.GetCount() > 0) {
    // Yes takes the leftovers over, No followed by Yes drops them, and a second No returns false,
    // which keeps the dialog open.
    if (win::MessageBox("残されたリストを追加しますか？", "確認", win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
      // Index -1 selects every row, so CmDown appends all leftovers behind the rows already
      // chosen.
      before.SetSel(-1, true);
      CmDown();
    } else if (win::MessageBox("残されたリストは破棄されますが宜しいですか？", "確認",
                               win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
      TWaitCursor wait;
      // The forum leaves the table with its menu and library files; its folder of logs stays.
      for (int row = 0; row < before.GetCount(); ++row) {
        // A stale row gives null here, so no files are deleted on the strength of an outdated
        // code.
        if (const TEntry* e = EntryOf(kOrderBefore, row)) {
          dosfs::Remove(logstore::MenuPath(s.logpath, e->code));
          dosfs::Remove(logstore::LibMenuPath(s.logpath, e->code));
        }
      }
    } else {
      return false;
    }
  }
  TWaitCursor wait;
  // Slots behind the last one keep a fresh record's defaults.
  auto table = std::make_unique<std::array<TForum, kForumCount>>();
  // next advances only for rows that resolve, so the new table has no gap, and SetupWindow would
  // stop reading at one.
  std::size_t next = 0;
  for (int row = 0; row < after.GetCount() && next < kForumCount; ++row) {
    if (const TEntry* e = EntryOf(kOrderAfter, row)) (*table)[next++] = s.forums[static_cast<std::size_t>(e->slot)];
  }
  // The old table is the source of the copies above, so it is replaced only once the new one is
  // complete.
  s.forums = std::move(*table);
  return true;
}

bool TOrderDialog::RegisterCourse() {
  TInitial& s = *Settings();
  owl::TListBox after(this, kOrderAfter);
  if (owl::TListBox(this, kOrderBefore).GetCount() > 0 &&
      win::MessageBox("残されたリストは破棄されますが宜しいですか？", "確認", win::MB_YESNO | win::MB_ICONQUESTION) !=
          win::IDYES)
    return false;
  TWaitCursor wait;
  // Unfilled places stay empty strings, and an empty code is what ends a course in SetupWindow.
  TAccessList::TCourse course{};
  std::size_t next = 0;
  for (int row = 0; row < after.GetCount() && next < kCourseLength; ++row) {
    if (const TEntry* e = EntryOf(kOrderAfter, row)) course[next++] = e->code;
  }
  s.accessList.courses[static_cast<std::size_t>(mode_ - 1)] = std::move(course);
  return true;
}

void TOrderDialog::CmRegister() {
  const bool course = mode_ >= 1 && mode_ <= 4;
  if (!(course ? RegisterCourse() : RegisterForums())) return;
  TInitial& s = *Settings();
  // A failed save is only reported: the new order stays in memory, and the refresh and the closing
  // still follow.
  if (!s.Save()) {
    const Message texts;
    win::MessageBox(s.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  if (App() && Parent()) App()->PostMessage(Parent()->Handle(), owl::WM_USER, request::UM_REFRESH_LIST, 0);
  CloseWindow(owl::IDOK);
}
